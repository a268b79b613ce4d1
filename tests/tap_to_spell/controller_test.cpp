// The level controller: level start, hints, the clear, and the end of a level.
#include <optional>
#include "engine/label_text.hpp"

#include "tap_fixture.hpp"

namespace tap_test {
namespace {

using engine::colorf;

const colorf red_letter{255, 0, 0, 1};

int red_letters(tap_level& fixture) {
    int n = 0;
    for (int k = 1; k <= modes::tap_to_spell::tile_count; ++k) n += fixture.letter(std::to_string(k)) == red_letter;
    return n;
}

TEST_F(tap_level, level_start_loads_the_words_shows_the_stored_balance_and_hides_the_banner) {
    prefs().set_int(core::keys::coins, 37);
    const int hides = sdk.banner_hides;
    open(20);
    EXPECT_EQ(coins_label(), "37");
    EXPECT_EQ(prefs().get_int(core::keys::levels_num_unlocked), 1);
    EXPECT_EQ(sdk.banner_hides, hides + 1);
    EXPECT_EQ(level_controller::state.words_left, 9);
    EXPECT_EQ(level_controller::state.words.front(), "13-5");
    EXPECT_EQ(level_controller::state.hint_order, level_controller::state.words);
    // The frame numbers the mode's own levels and shows the theme.
    EXPECT_EQ(obj("level_number").require<engine::text>().content,
              engine::label_text("المرحلة 20", {.arabic_indic_digits = true}));
    EXPECT_EQ(obj("level_title").require<engine::text>().content, std::string("حركات اليد"));
    EXPECT_FALSE(interactable("clear_button"));
    EXPECT_TRUE(interactable("help_button"));
}

TEST_F(tap_level, hints_charge_ten_coins_a_letter_from_the_stored_balance) {
    struct hint_case {
        const char* what;
        int coins;
        int presses;
        int coins_after;
        int red_after;
    };
    // Level 1's first word has two letters.
    const hint_case cases[] = {
        {"100 coins, two presses on a two-letter word", 100, 2, 80, 2},
        {"5 coins: short of the price, refused", 5, 2, 5, 0},
        {"no coins", 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        prefs().set_int(core::keys::coins, c.coins);
        open(1);
        for (int i = 0; i < c.presses; ++i) hint();
        EXPECT_EQ(stored_coins(), c.coins_after);
        EXPECT_EQ(coins_label(), std::to_string(c.coins_after));
        EXPECT_EQ(red_letters(*this), c.red_after);
        if (c.red_after > 0) {
            EXPECT_EQ(letter("5"), red_letter);
        }
        if (c.red_after > 1) {
            EXPECT_EQ(letter("12"), red_letter);
        }
    }
}

TEST_F(tap_level, a_credit_made_while_the_level_is_open_is_kept_by_the_next_hint) {
    open(1);
    prefs().set_int(core::keys::coins, 110);  // a rewarded video paid while the level was open
    hint();
    EXPECT_EQ(stored_coins(), 100);
}

TEST_F(tap_level, bought_letters_stay_bought_through_taps_and_clears_until_their_word_is_found) {
    open(1);
    hint();
    EXPECT_EQ(stored_coins(), 90);
    // Tapped and cleared: the letter the player paid for is still red, and not sold again.
    tap("5");
    EXPECT_EQ(letter("5"), red_letter);
    clear();
    EXPECT_EQ(letter("5"), red_letter);
    hint();
    EXPECT_EQ(letter("12"), red_letter);
    EXPECT_EQ(stored_coins(), 80);
    hint();  // both letters shown: the hint moves on to the next word
    EXPECT_EQ(letter("8"), red_letter);
    EXPECT_EQ(stored_coins(), 70);
    // Found: the word's tiles turn red behind white letters.
    spell("5-12");
    EXPECT_EQ(letter("5"), (engine::colorf{218, 218, 218, 1}));
    hint();
    EXPECT_EQ(letter("16"), red_letter);
    EXPECT_EQ(stored_coins(), 60);
}

TEST_F(tap_level, a_hint_costs_nothing_when_it_cannot_show_a_letter) {
    open(1);
    solve(1);
    ASSERT_EQ(level_controller::state.words_left, 0);
    hint();
    EXPECT_EQ(stored_coins(), 100);

    // A tile missing from the scene: the hint looks it up before it charges.
    reset_mode();
    open(2);
    rt.require("12").set_active(false);  // level 2's first word starts on tile 12
    expected_warnings.push_back("12");
    hint();
    EXPECT_EQ(stored_coins(), 100);
    EXPECT_EQ(coins_label(), "100");
}

TEST_F(tap_level, the_end_comes_once_with_panel_sound_unlock_and_interstitial) {
    open(3);
    const int plays = audio.plays_of("win");
    const int ads_before = sdk.interstitial_shows;
    EXPECT_FALSE(shown("end_panel"));
    solve(3);
    past_the_win_pause();
    EXPECT_TRUE(shown("end_panel"));
    EXPECT_EQ(audio.plays_of("win") - plays, 1);
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);
    EXPECT_LE(sdk.interstitial_shows - ads_before, 1);
    EXPECT_EQ(log.count(interstitial_line), 1);
    frames(10);
    EXPECT_EQ(audio.plays_of("win") - plays, 1);
    EXPECT_EQ(log.count(interstitial_line), 1);
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);
}

TEST_F(tap_level, the_end_raises_levels_unlocked_by_one_when_below_the_scene_index) {
    struct unlock_case {
        int stored;  // -1: absent
        int scene;
        int after;
    };
    const unlock_case cases[] = {
        {-1, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 5, 4}, {4, 5, 5}, {5, 5, 5}, {4, 9, 5}, {9, 2, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", scene " + std::to_string(c.scene));
        reset_mode();
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        if (c.stored >= 0) prefs().set_int(core::keys::levels_unlocked, c.stored);
        open(c.scene);
        solve(c.scene);
        frames(2);
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), c.after);
    }
}

TEST_F(tap_level, a_start_without_ads_still_loads_the_words_and_a_cut_short_start_never_ends_the_level) {
    // Without "ads" the banner cannot be hidden; the words are in place all the same.
    with_ads = false;
    expected_warnings.push_back("no object ads");
    open(4);
    EXPECT_EQ(level_controller::state.words_left, 6);
    EXPECT_EQ(level_controller::state.words.front(), "16-10-5");
    frames(3);
    EXPECT_FALSE(shown("end_panel"));
    solve(4);
    frames(2);
    EXPECT_TRUE(shown("end_panel"));
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);

    // A level whose coin label is missing stops its start before its words: the finished level's
    // count of 0 is stale, and must not end this one on its first frame.
    auto list = rt.scene_list();
    list.push_back(test::without_coin_label("no_coins", [](engine::scene& scene) {
        modes::tap_to_spell::build_level_scene(scene, 5, modes::tap_to_spell::tap_to_spell_levels());
    }));
    rt.set_scene_list(list);
    expected_warnings.push_back("Text_coins");
    open(int(list.size()) - 1);
    frames(3);
    EXPECT_EQ(level_controller::state.words_left, 0);
    EXPECT_FALSE(shown("end_panel"));
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);
}

}  // namespace
}  // namespace tap_test
