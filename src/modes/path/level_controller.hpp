#pragma once
#include <string>
#include <vector>

#include "core/found_words.hpp"
#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::path {

// The level controller of a path-search level, on the object holding the level's canvas: it
// loads the level's words, keeps the coin balance on screen, sells letter hints and ends the
// level once no word is left.
//
// The level state is class-wide and shared with the board input (tile_input); only the next
// level start of this mode replaces it, and the hint position returns to 0 only when a word is
// found, so it carries into the next level.
class level_controller : public engine::component {
public:
    // Class-wide: the level's words, those left, and where the next hint starts.
    static core::found_words state;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    // Set by the scene.
    int level = 0;
    engine::object_ref end_panel;

    core::level_end_state end;

    void start() override;
    void update() override;
    // Bound to the hint button: reveals the next letter for 10 coins.
    void buy_hint();

    std::string_view type_name() const override { return "level_controller"; }

    static constexpr int hint_price = 10;
};

}  // namespace modes::path
