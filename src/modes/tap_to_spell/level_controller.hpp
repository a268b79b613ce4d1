#pragma once
#include <string>
#include <vector>

#include "core/found_words.hpp"
#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace modes::tap_to_spell {

// The level controller of a tap-to-spell level, on the object holding the level's canvas: it loads
// the level's words, keeps the coin balance on screen, sells letter hints, clears the player's
// entry and ends the level once no word is left.
//
// The level state is class-wide and shared with the board input (tile_input); only the next
// level start of this mode replaces it. The hint position returns to 0 when a word is found or
// the entry is cleared, so otherwise it carries into the next level.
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
    // Bound to "help_button": reveals the next letter of the first hidden word for 10 coins.
    void buy_hint();
    // Bound to "clear_button": greys the entry's tiles and empties the entry and the display line.
    void clear_entry();

    std::string_view type_name() const override { return "level_controller"; }

    static constexpr int hint_price = 10;
    static constexpr engine::color32 cleared_tint{114, 114, 114, 255};

private:
    // Whether this scene's start reached the level's words. A start cut short (a missing coin
    // label) leaves the last level's count in place; a level that never loaded never ends on it.
    bool loaded_ = false;
};

}  // namespace modes::tap_to_spell
