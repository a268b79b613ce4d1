// The board input: traces built from pointer events and judged on release.
#include <optional>

#include "core/trace_colors.hpp"
#include "line_marking_fixture.hpp"

namespace line_marking_test {
namespace {

using engine::color32;
using engine::colorf;

const color32 rest_tint = tile_input::resting_tint;
const colorf white_letter{218, 218, 218, 1};

std::string mark(const char* kind, std::size_t position) { return kind + std::to_string(position + 1); }

TEST_F(line_marking_level, traces_that_are_not_a_listed_word_miss_and_give_their_tiles_the_resting_tint) {
    struct miss_case {
        const char* what;
        const char* cells;
    };
    // Level 1's first word is "1-8-15".
    const miss_case cases[] = {
        {"a word cut short, traced from its end", "15-8"},
        {"a press and release on one tile", "1"},
        {"a word cut short", "1-8"},
        {"an extra tile at the end", "1-8-15-22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        drag(c.cells);
        past_the_wrong_move();
        EXPECT_EQ(level_controller::state.words_left, 6);
        EXPECT_FALSE(tile_input::trace.active());
        EXPECT_EQ(tile_input::trace.path(), "");
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_FALSE(mark_on(mark("line", k))) << k;
            EXPECT_FALSE(mark_on(mark("img", k))) << k;
        }
        for (const auto& cell : core::split_path(c.cells)) {
            EXPECT_EQ(tint(cell), rest_tint) << cell;
            EXPECT_EQ(face_tint(cell), rest_tint) << cell;
            EXPECT_TRUE(live(cell)) << cell;
            EXPECT_EQ(letter(cell), white_letter) << cell;  // letters stay as traced
        }
    }
}

TEST_F(line_marking_level, a_found_word_switches_on_its_own_marks_and_retires_its_tiles_in_its_color) {
    struct found_case {
        const char* what;
        int level;
        std::size_t position;  // in the list, from 0
        bool from_its_end = false;
    };
    const found_case cases[] = {
        {"the third word of level 1", 1, 2},
        {"the third word of level 1, traced from its last letter to its first", 1, 2, true},
        {"a bending word of level 3, from its end", 3, 1, true},
        {"a bending word of level 3", 3, 1},
        {"a word through the sixth row", 22, 3},
        {"the last of level 28's ten words", 28, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        const auto words = modes::line_marking::level_words(c.level);
        const int n = int(words.size());
        level_controller::state.hint_position = 2;
        drag(c.from_its_end ? core::reversed_path(words[c.position]) : std::string(words[c.position]));
        for (std::size_t k = 0; k < words.size(); ++k) {
            EXPECT_EQ(mark_on(mark("line", k)), k == c.position) << k;
            EXPECT_EQ(mark_on(mark("img", k)), k == c.position) << k;
        }
        EXPECT_EQ(level_controller::state.words_left, n - 1);
        EXPECT_EQ(level_controller::state.hint_position, 0);
        EXPECT_EQ(level_controller::state.hint_order.size(), std::size_t(n - 1));
        EXPECT_EQ(std::count(level_controller::state.hint_order.begin(), level_controller::state.hint_order.end(),
                             std::string(words[c.position])),
                  0);
        // The word keeps the color for the words left when it was traced.
        const color32 kept = core::trace_color(n);
        for (const auto& cell : core::split_path(words[c.position])) {
            EXPECT_FALSE(live(cell)) << cell;
            EXPECT_EQ(tint(cell), kept) << cell;
            EXPECT_EQ(face_tint(cell), kept) << cell;
        }
        EXPECT_FALSE(tile_input::trace.active());
    }
}

TEST_F(line_marking_level, words_are_found_in_all_eight_directions_and_through_the_sixth_row) {
    struct direction_case {
        const char* what;
        int level;
        const char* path;
    };
    const direction_case cases[] = {
        {"along a row, cell numbers rising", 2, "29-30-31-32-33-34-35"},
        {"along a row, falling", 1, "35-34-33-32-31-30-29"},
        {"down a column", 1, "1-8-15"},
        {"up a column", 5, "35-28-21-14"},
        {"diagonal, steps of 8", 8, "1-9-17-25-33"},
        {"diagonal, steps of -8", 6, "32-24-16-8"},
        {"diagonal, steps of 6", 6, "7-13-19-25-31"},
        {"diagonal, steps of -6", 4, "29-23-17-11-5"},
        {"diagonal into the sixth row", 22, "22-16-10-4-40"},
        {"down from the sixth row", 23, "36-1-8-15-22"},
        {"up into the sixth row", 22, "15-8-1-36"},
        {"along the sixth row", 24, "42-41-40-39-38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        const auto words = modes::line_marking::level_words(c.level);
        const auto position = std::size_t(std::find(words.begin(), words.end(), c.path) - words.begin());
        ASSERT_LT(position, words.size());
        const auto cells = core::split_path(c.path);
        // Mid-drag the trace holds exactly the tiles passed, no neighbour caught at a corner.
        touch.press(centre(cells.front()));
        touch.slide(centre(cells.back()), 2);
        EXPECT_EQ(tile_input::trace.path(), c.path);
        touch.release();
        EXPECT_TRUE(mark_on(mark("line", position)));
        EXPECT_EQ(level_controller::state.words_left, int(words.size()) - 1);
    }
}

TEST_F(line_marking_level, a_drag_over_a_retired_tile_leaves_it_out_and_a_press_on_one_starts_nothing) {
    open(2);
    drag("16-17-18-19-20-21");
    ASSERT_EQ(level_controller::state.words_left, 4);
    // From "9" down over the retired "16" to "23".
    touch.press(centre("9"));
    touch.slide(centre("16"), 2);
    touch.slide(centre("23"), 2);
    EXPECT_EQ(tile_input::trace.path(), "9-23");
    touch.release();
    past_the_wrong_move();
    EXPECT_EQ(tint("9"), rest_tint);
    EXPECT_EQ(tint("23"), rest_tint);
    EXPECT_EQ(tint("16"), core::trace_color(5));  // still its found color

    audio.clear();
    touch.press(centre("17"));
    touch.slide(centre("10"), 2);
    EXPECT_FALSE(tile_input::trace.active());
    EXPECT_EQ(tint("10"), rest_tint);
    EXPECT_EQ(audio.plays_of("move"), 0);
    touch.release();
    EXPECT_EQ(level_controller::state.words_left, 4);
}

TEST_F(line_marking_level, a_word_is_found_once_however_often_it_is_traced) {
    open(1);
    for (int i = 0; i < 3; ++i) drag("1-8-15");
    EXPECT_EQ(level_controller::state.words_left, 5);
    EXPECT_EQ(level_controller::state.hint_order.size(), 5u);
    EXPECT_TRUE(mark_on("line1"));
}

TEST_F(line_marking_level, the_trace_color_follows_the_words_left_and_every_count_has_one) {
    struct tint_case {
        int level;
        color32 first, second;  // while tracing the first two words
    };
    const tint_case cases[] = {
        {1, core::trace_color(6), core::trace_color(5)},
        {3, core::trace_color(4), core::trace_color(3)},
        {28, core::trace_color(10), core::trace_color(9)},  // ten words: the first is lit too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        const auto words = modes::line_marking::level_words(c.level);
        for (std::size_t w = 0; w < 2; ++w) {
            const auto cells = core::split_path(words[w]);
            const auto expected = w == 0 ? c.first : c.second;
            touch.press(centre(cells[0]));
            touch.slide(centre(cells[1]), 2);
            for (const auto& cell : {cells[0], cells[1]}) {
                EXPECT_EQ(tint(cell), expected) << "word " << w + 1 << " cell " << cell;
                EXPECT_EQ(face_tint(cell), expected) << "word " << w + 1 << " cell " << cell;
                EXPECT_EQ(letter(cell), white_letter);
            }
            for (std::size_t i = 2; i < cells.size(); ++i) touch.slide(centre(cells[i]), 4);
            touch.release();
            for (const auto& cell : cells) EXPECT_EQ(tint(cell), expected) << "kept, cell " << cell;
        }
    }
}

TEST_F(line_marking_level, the_move_sound_plays_on_each_entered_tile_and_stops_on_leaving) {
    open(1);
    touch.press(centre("1"));
    EXPECT_EQ(audio.plays_of("move"), 0);  // no sound on a press
    touch.slide(centre("8"), 4);
    touch.slide(centre("15"), 4);
    EXPECT_EQ(audio.plays_of("move"), 2);
    EXPECT_EQ(std::count(audio.events.begin(), audio.events.end(), "stop move"), 1);  // leaving "8"
    touch.release();

    // Leaving a tile with no trace in progress stops the sound and changes nothing else.
    obj("move").require<engine::audio_source>().play();
    audio.clear();
    rt.queue_input({engine::input_event::pointer_move, centre("5")});
    frames();
    rt.queue_input({engine::input_event::pointer_move, {540, 1880}});
    frames();
    EXPECT_EQ(audio.events, (std::vector<std::string>{"stop move"}));
    EXPECT_EQ(tint("5"), rest_tint);
    EXPECT_FALSE(tile_input::trace.active());
}

TEST_F(line_marking_level, without_the_move_object_a_trace_grows_only_while_sounds_are_off) {
    expected_warnings = {"no object move"};
    for (int music_play : {1, 0}) {
        SCOPED_TRACE("music_play " + std::to_string(music_play));
        prefs().set_int(core::keys::music_play, music_play);
        open(1);
        rt.destroy(obj("move"), engine::when::now);
        drag("1-8-15");
        EXPECT_EQ(mark_on("line1"), music_play != 1);
        EXPECT_EQ(level_controller::state.words_left, music_play == 1 ? 6 : 5);
        EXPECT_FALSE(tile_input::trace.active());
    }
}

TEST_F(line_marking_level, a_missing_mark_ends_its_release_but_never_poisons_the_next_trace) {
    expected_warnings = {"line2"};
    open(1);
    rt.destroy(obj("line2"), engine::when::now);
    drag("35-34-33-32-31-30-29");
    EXPECT_EQ(level_controller::state.words_left, 6);
    EXPECT_FALSE(tile_input::trace.active());
    EXPECT_EQ(tile_input::trace.path(), "");
    // The next trace is judged on its own.
    drag("1-8-15");
    EXPECT_TRUE(mark_on("line1"));
    EXPECT_EQ(level_controller::state.words_left, 5);
}

TEST_F(line_marking_level, a_release_that_never_came_gives_the_lost_trace_its_resting_tint) {
    open(1);
    touch.press(centre("1"));
    touch.slide(centre("8"), 2);
    rt.queue_input({engine::input_event::pointer_lost, centre("30")});
    frames();
    for (const char* cell : {"1", "8"}) {
        EXPECT_EQ(tint(cell), rest_tint) << cell;
        EXPECT_EQ(face_tint(cell), rest_tint) << cell;
    }
    EXPECT_FALSE(tile_input::trace.active());
    drag("1-8-15");
    EXPECT_EQ(level_controller::state.words_left, 5);
}

}  // namespace
}  // namespace line_marking_test
