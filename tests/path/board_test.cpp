// The board input: traces built from pointer events and judged on release.
#include "core/trace_colors.hpp"
#include "path_fixture.hpp"

namespace path_test {
namespace {

using engine::color32;
using engine::colorf;

const color32 rest_tint{255, 255, 255, 255};
const colorf white_letter{218, 218, 218, 1};

TEST_F(path_level, traces_that_are_not_a_listed_word_miss_and_give_their_tiles_the_resting_tint) {
    struct miss_case {
        const char* what;
        std::vector<std::string> cells;
    };
    const miss_case cases[] = {
        {"a word traced backwards", {"29", "22", "15", "8", "1"}},
        {"backed off the last letter", {"1", "8", "15", "22", "29", "22"}},
        {"an extra tile at the end", {"1", "8", "15", "22", "29", "30"}},
        {"a word cut short", {"1", "8", "15", "22"}},
        {"a press and release on one tile", {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        trace(c.cells);
        EXPECT_EQ(level_controller::state.words_left, 6);
        EXPECT_EQ(tile_input::trace.path(), "");
        EXPECT_FALSE(tile_input::trace.active());
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(shown("text" + std::to_string(k)));
        // A traced word that misses is a wrong move: its tiles shake and flash red; a lone tile
        // pressed and let go spells nothing and stays still.
        auto* shake = obj(c.cells.front()).get<core::wrong_move_effect>();
        EXPECT_EQ(shake && shake->playing(), c.cells.size() > 1);
        past_the_wrong_move();
        for (const auto& cell : c.cells) {
            EXPECT_EQ(tint(cell), rest_tint) << cell;
            EXPECT_TRUE(live(cell)) << cell;
            EXPECT_EQ(size(cell), (engine::vec2{100, 100})) << cell;
            // Letters keep the traced color after a miss.
            EXPECT_EQ(letter(cell), white_letter) << cell;
        }
    }
}

TEST_F(path_level, a_tile_joins_the_trace_once_and_going_back_onto_the_one_before_undoes_the_last_step) {
    struct back_case {
        const char* what;
        std::vector<std::string> cells;  // tile centres the finger passes, in order
        std::string path;                // the trace just before the release
    };
    const back_case cases[] = {
        {"back over a letter and on again", {"1", "8", "15", "8", "15", "22", "29"}, "1-8-15-22-29"},
        {"back to the start and on again", {"1", "8", "15", "8", "1", "8", "15", "22", "29"}, "1-8-15-22-29"},
        {"round onto an earlier tile: it does not join again", {"1", "8", "9", "2", "1"}, "1-8-9-2"},
        {"backed off the last letter", {"1", "8", "15", "22", "29", "22"}, "1-8-15-22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        touch.press(centre(c.cells.front()));
        for (std::size_t i = 1; i < c.cells.size(); ++i) touch.slide(centre(c.cells[i]), 6);
        EXPECT_EQ(tile_input::trace.path(), c.path);
        // A tile the finger backed off has its resting look again; the trace keeps its colour.
        const auto traced = core::split_path(c.path);
        for (const auto& cell : c.cells) {
            const bool in = std::find(traced.begin(), traced.end(), cell) != traced.end();
            EXPECT_EQ(tint(cell), in ? engine::ui_color(core::trace_color(6)) : engine::ui_color(rest_tint)) << cell;
        }
        touch.release();
        EXPECT_EQ(level_controller::state.words_left, c.path == "1-8-15-22-29" ? 5 : 6);
    }
}

TEST_F(path_level, a_found_word_hides_its_marker_retires_its_tiles_and_keeps_its_trace_color) {
    open(1);
    level_controller::state.hint_position = 3;
    trace("7-6-5-4-11-18");  // the third word of the list
    EXPECT_FALSE(shown("text3"));
    for (int k : {1, 2, 4, 5, 6}) EXPECT_TRUE(shown("text" + std::to_string(k))) << k;
    EXPECT_EQ(level_controller::state.words_left, 5);
    EXPECT_EQ(level_controller::state.hint_position, 0);
    EXPECT_EQ(std::count(level_controller::state.hint_order.begin(), level_controller::state.hint_order.end(),
                         "7-6-5-4-11-18"),
              0);
    EXPECT_EQ(level_controller::state.hint_order.size(), 5u);
    for (const char* cell : {"7", "6", "5", "4", "11", "18"}) {
        EXPECT_FALSE(live(cell)) << cell;
        EXPECT_EQ(tint(cell), core::trace_color(6)) << cell;
        EXPECT_EQ(letter(cell), white_letter) << cell;
        EXPECT_EQ(size(cell), (engine::vec2{100, 100})) << cell;
    }
    EXPECT_EQ(tile_input::trace.path(), "");
}

TEST_F(path_level, markers_follow_the_list_position_whatever_the_order_of_finding) {
    struct marker_case {
        int level;
        std::size_t position;  // from 0
    };
    // Level 19 hints in its own order, but its markers still follow the list.
    const marker_case cases[] = {{1, 2}, {1, 5}, {19, 0}, {19, 2}, {2, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " word " + std::to_string(c.position + 1));
        open(c.level);
        const auto words = modes::path::level_words(c.level);
        trace(words[c.position]);
        for (std::size_t k = 0; k < words.size(); ++k)
            EXPECT_EQ(shown("text" + std::to_string(k + 1)), k != c.position) << "text" << k + 1;
    }
}

TEST_F(path_level, after_a_release_every_traced_tile_is_back_at_its_size_under_a_mouse_or_a_finger) {
    using device = test::finger::device;
    struct release_case {
        const char* what;
        device hand;
        std::vector<std::string> cells;
    };
    const release_case cases[] = {
        {"a missed trace, mouse", device::mouse, {"1", "8", "15"}},
        {"a found word, mouse", device::mouse, {"1", "8", "15", "22", "29"}},
        {"a missed trace, finger", device::touch, {"1", "8", "15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        test::finger hand{rt, 1.0 / 60, c.hand};
        hand.press(centre(c.cells.front()));
        for (std::size_t i = 1; i < c.cells.size(); ++i) hand.slide(centre(c.cells[i]), 6);
        ASSERT_EQ(size(c.cells.back()), (engine::vec2{90, 90}));
        hand.release();
        frames(40);  // past any wrong-move shake
        for (const auto& cell : c.cells) EXPECT_EQ(size(cell), (engine::vec2{100, 100})) << cell;
    }
}

TEST_F(path_level, trace_colors_follow_the_number_of_words_left) {
    struct color_case {
        int level;
        color32 first, second;  // of the first two words found
    };
    const color_case cases[] = {
        {1, core::trace_color(6), core::trace_color(5)},
        {3, core::trace_color(2), core::trace_color(1)},
        {2, core::trace_color(8), core::trace_color(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        const auto words = modes::path::level_words(c.level);
        const auto first = core::split_path(words[0]);
        // Mid-trace, the tiles already show the color.
        touch.press(centre(first[0]));
        touch.move(centre(first[1]));
        EXPECT_EQ(tint(first[0]), c.first);
        EXPECT_EQ(tint(first[1]), c.first);
        EXPECT_EQ(size(first[1]), (engine::vec2{90, 90}));
        touch.release(centre(first[1]));
        trace(words[0]);
        trace(words[1]);
        for (const auto& cell : first) EXPECT_EQ(tint(cell), c.first) << cell;
        for (const auto& cell : core::split_path(words[1])) EXPECT_EQ(tint(cell), c.second) << cell;
    }
}

TEST_F(path_level, retired_tiles_take_no_part_in_traces) {
    open(1);
    trace("1-8-15-22-29");
    // The drag to "9" passes over the retired "1" and "8": they are left out of the path.
    trace({"10", "3", "2", "1", "8", "9", "16", "23", "30"});
    EXPECT_FALSE(shown("text2"));
    EXPECT_EQ(level_controller::state.words_left, 4);

    // A press on a retired tile starts nothing, and the drag that follows adds nothing.
    audio.clear();
    trace({"29", "30", "31", "24"});
    EXPECT_EQ(tile_input::trace.path(), "");
    EXPECT_FALSE(tile_input::trace.active());
    for (const char* cell : {"31", "24"}) {
        EXPECT_EQ(tint(cell), rest_tint) << cell;
        EXPECT_EQ(size(cell), (engine::vec2{100, 100})) << cell;
        EXPECT_EQ(core::letter_of(obj(cell)).color, core::letter_of(obj("25")).color) << cell;
    }
    EXPECT_EQ(audio.plays_of("move"), 0);
    EXPECT_EQ(level_controller::state.words_left, 4);

    // Live tiles still work afterwards.
    trace("25-32-31-24-17");
    EXPECT_FALSE(shown("text4"));
}

TEST_F(path_level, a_release_away_from_the_board_still_judges_the_trace) {
    const engine::vec2 off_board{540, 1880};
    open(1);
    ASSERT_EQ(rt.hit_test(off_board), nullptr);
    touch.press(centre("7"));
    for (const char* cell : {"6", "5", "4", "11", "18"}) touch.move(centre(cell));
    touch.move(off_board);
    touch.release(off_board);
    EXPECT_FALSE(shown("text3"));
    EXPECT_EQ(level_controller::state.words_left, 5);

    touch.press(centre("10"));
    touch.move(centre("3"));
    touch.move(off_board);
    touch.release(off_board);
    past_the_wrong_move();
    EXPECT_EQ(tint("10"), rest_tint);
    EXPECT_EQ(tint("3"), rest_tint);
    EXPECT_EQ(tile_input::trace.path(), "");
}

TEST_F(path_level, tiles_shrink_under_the_trace_and_the_move_sound_follows_each_entered_tile) {
    open(1);
    touch.press(centre("1"));
    EXPECT_EQ(size("1"), (engine::vec2{90, 90}));
    EXPECT_EQ(audio.plays_of("move"), 0);  // no sound on a press
    touch.move(centre("8"));
    EXPECT_EQ(size("1"), (engine::vec2{100, 100}));  // left
    EXPECT_EQ(size("8"), (engine::vec2{90, 90}));
    EXPECT_EQ(tile_input::trace.path(), "1-8");
    touch.move(centre("15"));
    EXPECT_EQ(audio.plays_of("move"), 2);
    EXPECT_EQ(std::count(audio.events.begin(), audio.events.end(), "stop move"), 1);  // leaving "8"
    touch.release(centre("15"));
    EXPECT_EQ(size("15"), (engine::vec2{100, 100}));

    // Leaving a tile with no trace in progress still rests it and stops the sound.
    obj("move").require<engine::audio_source>().play();
    audio.clear();
    rt.queue_input({engine::input_event::pointer_move, centre("5")});
    frames();
    obj("5").transform().size = {90, 90};
    rt.queue_input({engine::input_event::pointer_move, {540, 1880}});
    frames();
    EXPECT_EQ(size("5"), (engine::vec2{100, 100}));
    EXPECT_EQ(audio.events, (std::vector<std::string>{"stop move"}));
}

TEST_F(path_level, without_the_move_object_a_trace_grows_only_while_sounds_are_off) {
    expected_warnings = {"no object move"};
    struct sound_case {
        int music_play;
        bool found;
    };
    for (const auto& c : {sound_case{1, false}, sound_case{0, true}, sound_case{-1, true}}) {
        SCOPED_TRACE("music_play " + std::to_string(c.music_play));
        prefs().set_int(core::keys::music_play, c.music_play);
        open(1);
        rt.destroy(obj("move"), engine::when::now);
        trace("1-8-15-22-29");
        EXPECT_EQ(!shown("text1"), c.found);
        EXPECT_EQ(level_controller::state.words_left, c.found ? 5 : 6);
        EXPECT_EQ(tile_input::trace.path(), "");
    }
}

TEST_F(path_level, a_bought_letter_stays_red_through_traces_and_misses_until_its_word_is_found) {
    const colorf red{255, 0, 0, 1};
    open(1);
    hint();
    hint();  // "1" and "8"
    EXPECT_EQ(letter("1"), red);
    // Traced, and missed: the letter the player paid for is still shown.
    touch.press(centre("1"));
    EXPECT_EQ(letter("1"), red);
    touch.slide(centre("2"), 6);
    touch.release();
    past_the_wrong_move();
    EXPECT_EQ(letter("1"), red);
    EXPECT_EQ(letter("2"), white_letter);
    EXPECT_EQ(tint("1"), rest_tint);
    // Backed off during a trace: still shown.
    touch.press(centre("1"));
    touch.slide(centre("8"), 6);
    touch.slide(centre("15"), 6);
    touch.slide(centre("8"), 6);
    touch.release();
    EXPECT_EQ(letter("8"), red);
    // Found: the word's found look, every letter white.
    trace("1-8-15-22-29");
    for (const char* cell : {"1", "8", "15", "22", "29"}) EXPECT_EQ(letter(cell), white_letter) << cell;
    EXPECT_TRUE(level_controller::state.hinted.empty());
}

TEST_F(path_level, the_word_strip_spells_the_trace_as_it_grows_and_backs_up_and_goes_at_the_release) {
    open(1);
    auto strip = [&]() -> std::string {
        auto* shown_strip = rt.find("trace_strip");
        return shown_strip ? shown_strip->get_in_children<engine::text>()->content : "(hidden)";
    };
    auto letters = [&](std::initializer_list<const char*> cells) {
        std::string word;
        for (const char* cell : cells) word += core::letter_of(obj(cell)).content;
        return word;
    };
    EXPECT_EQ(strip(), "(hidden)");
    touch.press(centre("1"));
    EXPECT_EQ(strip(), letters({"1"}));
    touch.slide(centre("8"), 6);
    touch.slide(centre("15"), 6);
    EXPECT_EQ(strip(), letters({"1", "8", "15"}));
    touch.slide(centre("8"), 6);  // backing up undoes the last letter
    EXPECT_EQ(strip(), letters({"1", "8"}));
    touch.release();
    EXPECT_EQ(strip(), "(hidden)");
}

}  // namespace
}  // namespace path_test
