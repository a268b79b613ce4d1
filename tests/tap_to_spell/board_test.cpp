// The board input: taps build the entry, shown on the display line, and a matching entry finds a
// word; colors follow what the player did.
#include "core/trace_colors.hpp"
#include "core/wrong_move.hpp"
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
        {"the same tiles the other way", {"12", "5"}, "12-5", "رز", false},
        {"one tile twice: the second tap is ignored", {"5", "5"}, "5", "ز", false},
        {"a double tap on the first letter, then the second", {"5", "5", "12"}, "", "", true},
        {"a wrong tile first, then the word", {"8", "5", "12"}, "8-5-12", "كزر", false},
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
    // Tiles the finger crossed are not added, so they do not light either.
    EXPECT_EQ(tint("5"), core::trace_color(6));
    for (const char* t : {"8", "12"}) EXPECT_EQ(tint(t), rest_tint) << t;
    // A finger that lifts off the board: the release still comes to the pressed tile.
    touch.press(centre("12"));
    touch.slide({540, 1880}, 20);
    touch.release();
    EXPECT_EQ(tile_input::entry, "");  // "5-12": the first word, found
    EXPECT_FALSE(shown("text1"));
}

TEST_F(tap_level, the_display_line_spells_the_entry_in_tap_order_and_a_long_entry_shows_its_latest_letters) {
    open(1);
    taps({"14", "6", "2"});  // ث و ن
    // The word being spelt, in reading order: the renderer lays the first tap at the right.
    EXPECT_EQ(display(), "ثون");
    clear();
    std::vector<std::string> many;
    for (int k = 1; k <= 20; ++k) many.push_back(std::to_string(k));  // every tile once, no word
    taps(many);
    EXPECT_EQ(core::split_path(tile_input::entry).size(), 20u);
    // Only what fits: "…" where the earlier letters would be, then the latest.
    std::string latest = "…";
    for (std::size_t k = 20 - tile_input::display_capacity; k < 20; ++k) latest += letter_text(many[k]);
    EXPECT_EQ(display(), latest);
    const struct {
        std::vector<std::string> letters;
        std::size_t capacity;
        std::string line;
    } lines[] = {
        {{"أ", "ب"}, 14, "أب"},
        {{}, 14, ""},
        {{"أ", "ب", "ج"}, 2, "…بج"},
        {{"أ", "ب"}, 2, "أب"},
    };
    for (const auto& l : lines) EXPECT_EQ(tile_input::display_line(l.letters, l.capacity), l.line);
}

TEST_F(tap_level, colors_follow_presses_found_words_clears_and_the_words_left) {
    open(1);
    // At rest.
    EXPECT_EQ(tint("5"), rest_tint);
    // A press colors by the words left: 6 here.
    touch.press(centre("5"));
    EXPECT_EQ(tint("5"), core::trace_color(6));
    EXPECT_EQ(letter("5"), white_letter);
    touch.release();
    tap("12");
    // Found: red and retired.
    EXPECT_EQ(tint("5"), red);
    EXPECT_EQ(tint("12"), red);
    // Clear gives the entry's tiles their resting tint, keeps their white letters and empties the line.
    taps({"14", "1"});
    clear();
    for (const char* t : {"14", "1"}) {
        EXPECT_EQ(tint(t), rest_tint) << t;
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
    EXPECT_EQ(tint("17"), core::trace_color(1));
    touch.release();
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

TEST_F(tap_level, each_level_starts_with_an_empty_entry_and_no_hint_bought) {
    open(1);
    tap("7");
    hint();
    open(2);
    EXPECT_EQ(tile_input::entry, "");
    EXPECT_EQ(display(), "");
    EXPECT_TRUE(level_controller::state.hinted.empty());
    // Level 2's first word is 12-5-19-6: its first tap shows one letter, and the word is found.
    tap("12");
    EXPECT_EQ(display(), letter_text("12"));
    spell("5-19-6");
    EXPECT_FALSE(shown("text1"));
}

TEST_F(tap_level, every_tile_of_every_level_lies_on_the_face_of_the_board) {
    // The panel sprite keeps this much of its rect for its shadow; its face lies inside.
    constexpr float panel_shadow_room = 18;
    for (int level = 1; level <= modes::tap_to_spell::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        const engine::vec2 back = centre("board_back");
        const engine::vec2 face_half = size("board_back") * 0.5f - engine::vec2{panel_shadow_room, panel_shadow_room};
        for (int tile = 1; tile <= modes::tap_to_spell::tile_count; ++tile) {
            const std::string name = std::to_string(tile);
            const engine::vec2 d = centre(name) - back;
            const engine::vec2 half = size(name) * 0.5f;
            EXPECT_LE(std::abs(d.x) + half.x, face_half.x) << "tile " << name;
            EXPECT_LE(std::abs(d.y) + half.y, face_half.y) << "tile " << name;
        }
        // The board lies between the top bar and the panel, on the canvas.
        EXPECT_GE(back.y - size("board_back").y * 0.5f, centre("top_bar").y + size("top_bar").y * 0.5f);
        EXPECT_LE(back.y + size("board_back").y * 0.5f, centre("mode_panel").y - size("mode_panel").y * 0.5f);
        EXPECT_LE(size("board_back").x, engine::canvas_size.x);
    }
}

TEST_F(tap_level, an_entry_no_word_left_begins_with_shakes_with_the_display_line) {
    // Level 1's words: 5-12, 8-16, 14-6-18, 2-20-11, 13-4, 17-10-3-7.
    auto shaking = [&](std::string_view name) {
        auto* shake = obj(name).get<core::wrong_move_effect>();
        return shake && shake->playing();
    };
    open(1);
    tap("5");
    EXPECT_FALSE(shaking("5")) << "the start of a word";
    tap("8");
    for (const char* name : {"5", "8", "display_text"}) EXPECT_TRUE(shaking(name)) << name;
    past_the_wrong_move();
    tap("14");
    EXPECT_TRUE(shaking("14")) << "each tap on a wrong entry says so";
    EXPECT_EQ(tile_input::entry, "5-8-14") << "the entry stays until it is cleared";
    clear();
    past_the_wrong_move();
    spell("5-12");
    EXPECT_EQ(level_controller::state.words_left, 5);
    tap("17");
    tap("10");
    EXPECT_FALSE(shaking("10")) << "on its way to a word";
    tap("5");  // a found word's tile takes no tap: the entry stays 17-10
    EXPECT_EQ(tile_input::entry, "17-10");
}

}  // namespace
}  // namespace tap_test
