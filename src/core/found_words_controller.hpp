#pragma once
#include <string_view>

#include "core/found_words.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace core {

// The level controller of a word mode (path-search, line-marking, tap-to-spell), on the object
// holding the level's canvas: it loads the level's words from the mode's table into the mode's
// class-wide state, keeps the coin balance on screen, sells letter hints and ends the level once
// no word is left. A mode derives its own controller to name its state and table, and adds what
// is only its own (tap-to-spell's clear).
//
// Only the next level start of the mode replaces the words: a number outside the table keeps the
// last level's. A start cut short before the words (a missing coin label) never ends the level on
// the last level's count.
class found_words_controller : public engine::component {
public:
    // Set by the scene.
    int level = 0;
    engine::object_ref end_panel;

    level_end_state end;

    void start() override;
    void update() override;
    // Bound to the hint button: the next letter of the first word of the hint order turns red for
    // 10 coins (core::buy_letter_hint).
    void buy_hint();

    std::string_view type_name() const override { return "level_controller"; }

    static constexpr int hint_price = 10;

protected:
    found_words_controller(word_mode_state& state, const word_table& table) : state_(state), table_(table) {}

private:
    word_mode_state& state_;
    const word_table& table_;
    bool loaded_ = false;  // this scene's start reached the level's words
};

// Puts a word mode's controller on the level frame's canvas for level `level`, with the end panel,
// the board's "move" and "win" sounds, and the hint button bound to it.
template <class Controller>
Controller& add_found_words_controller(const level_frame& frame, int level) {
    auto& controller = frame.canvas.add<Controller>();
    controller.level = level;
    controller.end_panel = &frame.end_panel;
    add_board_sounds(frame.canvas, frame.canvas.rt());
    engine::bind_click(frame.hint_button, controller, &Controller::buy_hint);
    return controller;
}

}  // namespace core
