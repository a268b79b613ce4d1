#pragma once
// One letter-placement level, built headless from the game's own level file (or from a small
// level of a test's own) and driven through the engine's pointer routing.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "core/letter_tile.hpp"
#include "core/preference_keys.hpp"
#include "core/wrong_move.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/letter_placement/content.hpp"
#include "modes/letter_placement/level_controller.hpp"
#include "modes/letter_placement/mode.hpp"
#include "modes/letter_placement/placement_scene.hpp"
#include "modes/letter_placement/tile_flight.hpp"
#include "support/level_fixture.hpp"

namespace placement_test {

using modes::letter_placement::level_controller;
using modes::letter_placement::tile_flight;

// Scene 0 holds the persistent "ads" object; scenes 1 to 20 are the levels of the game's file,
// and any levels a test adds come after them.
struct placement_level : test::level_fixture {
    placement_level() : level_fixture(modes::letter_placement::mode) {}

    // Adds a scene built from one level of the test's own and returns its index.
    int add_level(const modes::letter_placement::level_content& level) {
        auto list = rt.scene_list();
        modes::letter_placement::placement_content content;
        content.levels.push_back(level);
        list.push_back({"custom", [content](engine::scene& scene) {
                            modes::letter_placement::build_level_scene(scene, 1, content);
                        }});
        rt.set_scene_list(list);
        return int(list.size()) - 1;
    }

    void open(int index) { open_scene(index); }
    level_controller& controller() { return obj("Canvas").require<level_controller>(); }
    tile_flight& flight(int tile) { return obj("tile" + std::to_string(tile)).require<tile_flight>(); }
    engine::ui_color background() { return tint("Canvas"); }
    std::string slot_hint(int slot) {
        return obj("slot" + std::to_string(slot)).children().front()->require<engine::text>().content;
    }

    // A finger's tap on a tile: a press and a release over it, one frame each.
    void tap_tile(int tile) { touch.tap(centre("tile" + std::to_string(tile))); }
    // Frames until no tile has flown for two frames (a flight across the board takes a handful; a
    // hint may send a tile home and then on to its slot).
    // Until no tile flies, nor shakes for a row read wrong.
    void settle() {
        int calm = any_moving() ? 0 : 1;
        for (int i = 0; i < 240 && calm < 2; ++i) {
            frames();
            calm = any_moving() ? 0 : calm + 1;
        }
        ASSERT_EQ(calm, 2) << "a tile is still moving after 240 frames";
    }
    bool any_moving() {
        for (const auto& ref : controller().tiles)
            if (auto* t = ref.get(rt))
                if (auto* shake = t->get<core::wrong_move_effect>(); shake && shake->playing()) return true;
        return any_flying();
    }
    bool any_flying() {
        for (const auto& ref : controller().tiles)
            if (auto* t = ref.get(rt); t && t->require<tile_flight>().flying()) return true;
        return false;
    }
    void place_and_settle(std::initializer_list<int> tiles) {
        for (int t : tiles) {
            tap_tile(t);
            settle();
        }
    }
};

// The first level of the game: "قمر" in three slots from tiles ر ق ف م.
inline constexpr int moon_level = 1;
inline constexpr int tile_r = 0, tile_q = 1, tile_f = 2, tile_m = 3;

}  // namespace placement_test
