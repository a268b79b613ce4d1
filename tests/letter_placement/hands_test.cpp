// Tiles under real fingers: taps that wobble, fingers that slide off or across, double taps and
// taps on a tile whose neighbour is flying over it.
#include "placement_fixture.hpp"

namespace placement_test {
namespace {

using engine::vec2;

TEST_F(placement_level, a_tile_moves_only_for_a_press_and_release_on_it) {
    struct touch_case {
        const char* what;
        std::function<void(placement_level&)> hand;
        int slot_of_q;  // where ق ends up
    };
    const touch_case cases[] = {
        {"a tap that wobbles inside the tile",
         [](placement_level& fixture) {
             const vec2 c = fixture.centre("tile1");
             fixture.touch.press(c);
             for (int i = 0; i < 8; ++i) fixture.touch.move(c + vec2{i % 2 ? 6.f : -6.f, float(i)});
             fixture.touch.release();
         },
         0},
        {"a finger that slides off the board before it lifts",
         [](placement_level& fixture) {
             fixture.touch.press(fixture.centre("tile1"));
             fixture.touch.slide(fixture.centre("tile1") + vec2{0, 700}, 4);
             fixture.touch.release();
         },
         level_controller::not_placed},
        {"a slow slide from one tile to the next",
         [](placement_level& fixture) {
             fixture.touch.drag({fixture.centre("tile0"), fixture.centre("tile1")}, 2);
         },
         level_controller::not_placed},
        {"a slide that comes back to the tile it started on",
         [](placement_level& fixture) {
             fixture.touch.drag(
                 {fixture.centre("tile1"), fixture.centre("tile1") + vec2{90, 0}, fixture.centre("tile1")}, 3);
         },
         0},
        {"a quick double tap: the second finds the tray, not the flying tile",
         [](placement_level& fixture) {
             const vec2 c = fixture.centre("tile1");
             fixture.touch.tap(c);
             fixture.touch.tap(c);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(moon_level);
        c.hand(*this);
        settle();
        EXPECT_EQ(controller().tile_slot[tile_q], c.slot_of_q);
        EXPECT_EQ(controller().tile_slot[tile_r], level_controller::not_placed);
    }
}

TEST_F(placement_level, a_tile_a_neighbour_flies_over_still_takes_its_tap) {
    // Level 6: ي (tile 6) below ف (tile 2) passes over it on the way to its slot.
    open(6);
    for (int t : {4, 1, 6}) tap_tile(t);  // خ ر ي, the last still in the air over ف
    ASSERT_TRUE(flight(6).flying());
    tap_tile(2);
    settle();
    EXPECT_EQ(controller().tile_slot[2], 3);
    frames();
    EXPECT_TRUE(shown("end_panel"));
}

}  // namespace
}  // namespace placement_test
