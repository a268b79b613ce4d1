// The board input: taps build the entry, shown on the display line, and a matching entry finds a
// word; colors follow what the player did.
#include "tap_fixture.hpp"

namespace tap_test {
namespace {

using engine::color32;
using engine::colorf;

const colorf white_letter{218, 218, 218, 1};
const color32 rest_tint{255, 255, 255, 255};
const color32 red{255, 0, 0, 255};

// Level 1's words: زر on 5-12, كم on 8-16, ثوب on 14-6-18, نعل on 2-20-11, خف on 13-4,
// حذاء on 17-10-3-7.
TEST_F(tap_level, taps_build_the_entry_and_only_the_tiles_of_a_word_in_order_find_it) {
    struct tap_case {
        const char* what;
        std::vector<std::string> taps;
        std::string entry_after;
        std::string display_after;
        bool finds_first_word;
    };
    const tap_case cases[] = {
        {"the word's tiles in order", {"5", "12"}, "", "", true},
        {"the same tiles the other way", {"12", "5"}, "12-5", "ز-ر", false},
        {"one tile twice", {"5", "5"}, "5-5", "ز-ز", false},
        {"a wrong tile first, then the word", {"8", "5", "12"}, "8-5-12", "ر-ز-ك", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        open(1);
        taps(c.taps);
        EXPECT_EQ(tile_input::entry, c.entry_after);
        EXPECT_EQ(display(), c.display_after);
        EXPECT_EQ(shown("text1"), !c.finds_first_word);
        EXPECT_EQ(level_controller::state.words_left, c.finds_first_word ? 5 : 6);
        EXPECT_EQ(live("5"), !c.finds_first_word);
        EXPECT_EQ(live("12"), !c.finds_first_word);
        EXPECT_EQ(interactable("clear_button"), !c.finds_first_word);
        EXPECT_TRUE(interactable("help_button"));
    }
    // A tile of a found word has no board input left: tapping it does nothing.
    reset_mode();
    open(1);
    spell("5-12");
    tap("12");
    EXPECT_EQ(tile_input::entry, "");
    EXPECT_EQ(display(), "");
    EXPECT_EQ(level_controller::state.words_left, 5);
}

TEST_F(tap_level, a_press_on_one_tile_and_a_release_over_another_adds_the_pressed_tile) {
    open(1);
    const auto from = centre("5");
    touch.press(from);
    touch.slide(centre("8"), 12);  // a slow slide across the board
    touch.slide(centre("12"), 12);
    touch.release();
    EXPECT_EQ(tile_input::entry, "5");
    EXPECT_EQ(display(), "ز");
    // Tiles the finger crossed are colored, not added.
    for (const char* t : {"8", "12"}) {
        EXPECT_EQ(tint(t), tile_input::press_color(6)) << t;
        EXPECT_EQ(letter(t), white_letter) << t;
    }
    EXPECT_FALSE(tile_input::pressed);
    // A finger that lifts off the board: the release still comes to the pressed tile.
    touch.press(centre("12"));
    touch.slide({540, 1880}, 20);
    touch.release();
    EXPECT_EQ(tile_input::entry, "");  // "5-12": the first word, found
    EXPECT_FALSE(shown("text1"));
}

TEST_F(tap_level, the_display_line_reads_from_the_right_and_a_long_entry_draws_its_latest_letters) {
    open(1);
    taps({"14", "6", "2"});         // ث و ن
    EXPECT_EQ(display(), "ن-و-ث");  // drawn left to right, the first tap stands at the right end
    std::vector<std::string> many;
    for (int k = 0; k < 20; ++k) many.push_back(k % 2 ? "19" : "1");  // two fillers, over and over
    taps(many);
    const auto line = display();
    EXPECT_EQ(core::split_path(tile_input::entry).size(), 23u);
    // Only what fits: the latest letters from the left, the rest cut at the right.
    EXPECT_EQ(line.rfind("-…"), line.size() - std::string("-…").size());
    EXPECT_EQ(core::split_path(line).size(), tile_input::display_capacity + 1);
    EXPECT_EQ(core::split_path(line).front(), letter_text("19"));
    EXPECT_EQ(tile_input::display_line({"أ", "ب"}, 14), "ب-أ");
    EXPECT_EQ(tile_input::display_line({}, 14), "");
    EXPECT_EQ(tile_input::display_line({"أ", "ب", "ج"}, 2), "ج-ب-…");
}

TEST_F(tap_level, colors_follow_presses_found_words_clears_and_the_words_left) {
    open(1);
    // At rest.
    EXPECT_EQ(tint("5"), rest_tint);
    // A press colors by the words left: 6 here.
    touch.press(centre("5"));
    EXPECT_EQ(tint("5"), (color32{100, 176, 64, 255}));
    EXPECT_EQ(letter("5"), white_letter);
    touch.release();
    tap("12");
    // Found: red and retired.
    EXPECT_EQ(tint("5"), red);
    EXPECT_EQ(tint("12"), red);
    // Clear greys the entry's tiles, keeps their white letters and empties the line.
    taps({"14", "1"});
    clear();
    for (const char* t : {"14", "1"}) {
        EXPECT_EQ(tint(t), level_controller::cleared_tint) << t;
        EXPECT_EQ(letter(t), white_letter) << t;
        EXPECT_TRUE(live(t)) << t;
    }
    EXPECT_EQ(tile_input::entry, "");
    EXPECT_EQ(display(), "");
    EXPECT_FALSE(interactable("clear_button"));
    // Four more words found: one left, and the press color changes with it.
    for (const char* w : {"8-16", "14-6-18", "2-20-11", "13-4"}) spell(w);
    ASSERT_EQ(level_controller::state.words_left, 1);
    touch.press(centre("17"));
    EXPECT_EQ(tint("17"), (color32{176, 64, 176, 255}));
    touch.release();

    struct clamp_case {
        int words_left;
        color32 expected;
    };
    const clamp_case clamps[] = {
        {0, tile_input::press_colors[0]},
        {9, tile_input::press_colors[9]},
        {12, tile_input::press_colors[9]},  // beyond the table: its last entry
        {-2, tile_input::press_colors[0]},
    };
    for (const auto& c : clamps) EXPECT_EQ(tile_input::press_color(c.words_left), c.expected) << c.words_left;
}

TEST_F(tap_level, the_tap_sound_plays_on_a_press_when_music_is_on_and_stops_when_the_finger_leaves) {
    struct sound_case {
        int music_play;
        int plays;
    };
    // A second long, so a leave finds it playing.
    auto clip = std::make_shared<engine::audio_clip>();
    clip->name = "move";
    clip->samples.assign(44100, 0.f);
    clips.add(clip);
    for (const sound_case c : {sound_case{1, 1}, sound_case{0, 0}, sound_case{-1, 0}}) {
        SCOPED_TRACE(c.music_play);
        prefs().set_int(core::keys::music_play, c.music_play);
        open(2);
        const int before = audio.plays_of("move");
        touch.press(centre("1"));
        EXPECT_EQ(audio.plays_of("move") - before, c.plays);
        audio.events.clear();
        touch.slide(centre("9"), 30);
        EXPECT_EQ(std::count(audio.events.begin(), audio.events.end(), "stop move"), c.plays);
        touch.release();
    }
}

TEST_F(tap_level, an_entry_left_half_spelt_carries_into_the_next_level_of_the_mode) {
    open(1);
    tap("7");
    open(2);
    EXPECT_EQ(tile_input::entry, "7");
    EXPECT_EQ(display(), "");  // the new scene's line starts empty
    // Level 2's first word is 12-5-19-6: the carried "7" spoils it until the player clears.
    spell("12-5-19-6");
    EXPECT_TRUE(shown("text1"));
    EXPECT_EQ(core::split_path(display()).back(), letter_text("7"));
    clear();
    spell("12-5-19-6");
    EXPECT_FALSE(shown("text1"));
}

}  // namespace
}  // namespace tap_test
