#pragma once
#include <array>
#include <string>
#include <string_view>
#include "core/board_sounds.hpp"
#include "core/board_trace.hpp"
#include "core/board_trace_input.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::fill_in {

// The board input, one on every tile of a fill-in level (the shared trace input): the release
// judges the trace. A trace equal to the level's word selects the word for filling: its
// selection mark lights, its tiles keep the trace color and its letters turn green. Any other
// trace gives its tiles the resting tint back, their letters green too. Tiles are never retired,
// so the word can be traced again at any time.
//
// The trace and its blank record are class-wide: every tile of the board writes the same ones.
class tile_input : public core::board_trace_input {
public:
    tile_input() : board_trace_input(trace, sounds, false) {}

    // Class-wide: the "move" and "win" objects of the current level (weak: empty once gone), the
    // trace, and for each traced tile its name, or "T" when it was blank as the trace reached it.
    static core::board_sounds sounds;
    static core::board_trace trace;
    static std::string blank_record;
    static constexpr engine::color32 resting_tint{96, 148, 109, 255};
    // The letters of a selected word, of a completed one and of a missed trace.
    static constexpr engine::colorf chosen_letter{0, 255, 0, 1};
    // The word buttons: the hint and the clear.
    static constexpr const char* hint_button_name = "10. (2)";
    static constexpr const char* clear_button_name = "10. (1)";
    // The selection marks "img1" to "img7": word i of a level lights mark i + 1.
    static constexpr int mark_count = 7;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    // Switches off the images of every selection mark (the marks stay active).
    void switch_off_marks() const;

    std::string_view type_name() const override { return "tile_input"; }

private:
    // Also notes the tile in the blank record, as the trace reaches it.
    void show_traced() override;
    void show_resting(engine::game_object& tile) override;
    void trace_started() override;
    void step_undone(engine::game_object& dropped) override;
    void left() override;
    void released() override;
    void judge(std::string_view traced, const engine::pointer_event& e) override;
    void record_blank();
    // Selects word `i` of the level: its mark, the controller's selection, the word buttons and
    // the green letters.
    void select_word(std::size_t i);
};

}  // namespace modes::fill_in
