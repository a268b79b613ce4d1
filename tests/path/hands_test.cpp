// Tracing as hands do it: continuous slides in small steps, edges crossed slowly, releases that
// never come.
#include "path_fixture.hpp"
#include "support/wobbly_hand.hpp"

namespace path_test {
namespace {

using engine::input_event;

// Every word of the level, each dragged as one continuous slide from tile centre to tile centre
// in steps of `step` canvas units.
void drag_every_word(path_level& fixture, int level, float step) {
    for (auto word : modes::path::level_words(level))
        fixture.touch.drag(test::centres(fixture.rt, core::split_path(word)), step);
}

TEST_F(path_level, slow_continuous_drags_find_every_word_diagonals_included) {
    // Levels 2 and 5 hold the two diagonal steps ("11" to "19", "9" to "3").
    for (int level : {1, 2, 5, 13}) {
        for (float step : {1.f, 2.f}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", steps of " + std::to_string(step));
            open(level);
            drag_every_word(*this, level, step);
            EXPECT_EQ(level_controller::state.words_left, 0);
            frames();
            EXPECT_TRUE(shown("end_panel"));
        }
    }
}

TEST_F(path_level, a_slide_that_wobbles_across_a_tile_edge_enters_the_tile_once) {
    open(1);
    // Along the first word's column, creeping back and forth over the edge between "1" and "8".
    const engine::vec2 a = centre("1"), b = centre("8");
    const engine::vec2 edge = (a + b) * 0.5f;
    touch.press(a);
    touch.slide(edge, 1);
    for (int i = 0; i < 6; ++i) {
        touch.move(edge + engine::vec2{0, i % 2 ? -3.f : 3.f});
    }
    touch.slide(b, 1);
    EXPECT_EQ(tile_input::trace.path(), "1-8");
    for (const char* cell : {"15", "22", "29"}) touch.slide(centre(cell), 2);
    touch.release();
    EXPECT_EQ(level_controller::state.words_left, 5);
}

TEST_F(path_level, a_release_that_never_came_leaves_no_trace_behind) {
    struct lost_case {
        const char* what;
        input_event::kind_t lose;  // what happens instead of the release
    };
    const lost_case cases[] = {
        {"a second press with the first still held", input_event::touch_down},
        {"the window losing the pointer", input_event::pointer_lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        touch.press(centre("1"));
        touch.slide(centre("8"), 2);
        rt.queue_input({c.lose, centre("30")});
        frames();
        if (c.lose == input_event::touch_down) touch.release();
        // The lost trace was a miss: its tiles rest again and nothing of it is left.
        EXPECT_EQ(tint("1"), tile_input::resting_tint);
        EXPECT_EQ(tint("8"), tile_input::resting_tint);
        EXPECT_FALSE(tile_input::trace.active());
        EXPECT_EQ(tile_input::trace.path(), "");
        // And the next trace is judged on its own.
        trace("1-8-15-22-29");
        EXPECT_EQ(level_controller::state.words_left, 5);
        EXPECT_FALSE(shown("text1"));
    }
}

TEST_F(path_level, a_traced_tile_shown_shrunk_keeps_its_rest_size_hit_area) {
    open(1);
    touch.press(centre("1"));
    EXPECT_EQ(size("1"), (engine::vec2{90, 90}));
    // A point inside the rest-size area but outside the shrunk rect still hits the tile.
    const engine::vec2 near_edge = centre("1") + engine::vec2{0, 62};  // 65 is the edge at rest (x1.3)
    EXPECT_EQ(rt.hit_test(near_edge), &obj("1"));
    touch.release();
}

TEST_F(path_level, every_word_survives_a_thumb_that_wobbles_dips_into_the_gaps_and_slips_back) {
    // Twice the wobble of 8 still finds every word; the first misses come at 30.
    test::expect_every_word_survives_the_thumbs(*this, modes::path::level_count, modes::path::level_words,
                                                [] { return level_controller::state.words_left; });
}

}  // namespace
}  // namespace path_test
