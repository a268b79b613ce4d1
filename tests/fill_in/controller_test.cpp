// The level controller: the letter bank, letter entry, clear, paid hints and the end of a level.
#include <optional>

#include <algorithm>

#include "ads/ads_manager.hpp"
#include "core/wrong_move.hpp"
#include "fill_in_fixture.hpp"

namespace fill_in_test {
namespace {

// Level 1: "ن-و-ر-س" on "20-19-18-17"; its buttons, from "1.": ا و ر ي ر ب غ ن س و.
TEST_F(fill_in_level, a_word_is_complete_only_when_every_tile_holds_its_letter) {
    struct count_case {
        const char* what;
        std::vector<std::string> blank;
        std::vector<std::string> keys;
        std::string letters;  // the word's tiles afterwards
        bool complete;
        bool shaken = false;  // filled to its last tile with a wrong letter on the way
    };
    const count_case cases[] = {
        {"the game's blanks filled right", {"19", "17"}, {"2.", "9."}, "ن-و-ر-س", true},
        {"a shown last letter, the blanks filled right", {"19", "18"}, {"2.", "3."}, "ن-و-ر-س", true},
        {"every tile blank, other copies of the letters",
         {"20", "19", "18", "17"},
         {"8.", "10.", "5.", "9."},
         "ن-و-ر-س",
         true},
        {"only the first tile blank", {"20"}, {"8."}, "ن-و-ر-س", true},
        {"only the last tile blank", {"17"}, {"9."}, "ن-و-ر-س", true},
        {"a wrong letter", {"19", "17"}, {"2.", "1."}, "ن-و-ر-ا", false, true},
        // Counting shown letters as the presses pass them would call this complete.
        {"a wrong letter, then any further press", {"19", "18"}, {"1.", "3.", "4."}, "ن-ا-ر-س", false, true},
        {"a wrong letter cleared and put right", {"19", "18"}, {"1.", "clear", "2.", "3."}, "ن-و-ر-س", true},
        {"a clear before any entry does nothing", {"19", "17"}, {"clear", "2.", "9."}, "ن-و-ر-س", true},
        // Presses past the end of the word do nothing, so one clear steps back into it.
        {"a full word with a wrong letter, extra presses, one clear",
         {"19", "17"},
         {"2.", "1.", "4.", "5.", "clear", "9."},
         "ن-و-ر-س",
         true,
         true},
        {"clears never take a letter the board gave", {"19", "17"}, {"2.", "clear", "clear"}, "ن--ر-", false},
        {"a clear steps back over a shown letter to the one entered before it",
         {"19", "17"},
         {"2.", "1.", "clear", "clear", "2.", "9."},
         "ن-و-ر-س",
         true,
         true},
        {"a bought letter stays through a clear", {"19", "17"}, {"hint", "clear", "9."}, "ن-و-ر-س", true},
        {"a hint completes the word", {"19", "17"}, {"2.", "hint"}, "ن-و-ر-س", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        set_blanks(1, c.blank);
        open(1);
        select(1);
        log.clear();
        press_keys(c.keys);
        frames();
        EXPECT_EQ(word_letters(1), c.letters);
        EXPECT_EQ(level_controller::words_left, c.complete ? 0 : 1);
        EXPECT_EQ(shown("end_panel"), c.complete);
        EXPECT_EQ(log.count("ok0"), c.complete ? 1 : 0);
        EXPECT_EQ(interactable("10. (1)"), !c.complete);
        EXPECT_EQ(interactable("10. (2)"), !c.complete);
        for (const auto& cell : cells_of(1)) {
            if (c.complete) {
                EXPECT_EQ(letter(cell), green) << cell;
            }
            EXPECT_EQ(obj(cell).get<core::wrong_move_effect>() != nullptr, c.shaken) << cell;
        }
    }
}

TEST_F(fill_in_level, entered_letters_show_red_and_mark_their_button_used_until_cleared) {
    // Every tile of level 1's word blank, so no press completes it by chance.
    set_blanks(1, {"20", "19", "18", "17"});
    open(1);
    select(1);
    EXPECT_EQ(size("2."), rest_size);
    struct step {
        const char* key;
        std::string letters;  // the word's tiles afterwards
        std::vector<std::string> used;
    };
    const step steps[] = {
        {"5.", "ر---", {"5."}},         {"5.", "ر-ر--", {"5."}},
        {"1.", "ر-ر-ا-", {"5.", "1."}}, {"clear", "ر-ر--", {"5."}},  // ا goes, and its button looks unused again
        {"clear", "ر---", {"5."}},                                   // one ر goes; the other still stands on the board
        {"clear", "---", {}},                                        // the last letter "5." entered
        {"clear", "---", {}},                                        // at the first tile: nothing to clear
        {"5.", "ر---", {"5."}},                                      // used again
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press_key(s.key);
        EXPECT_EQ(word_letters(1), s.letters);
        for (int k = 1; k <= modes::fill_in::bank_size; ++k) {
            const std::string name = std::to_string(k) + ".";
            const bool used = std::find(s.used.begin(), s.used.end(), name) != s.used.end();
            EXPECT_EQ(size(name), used ? traced_size : rest_size) << name;
            EXPECT_EQ(obj(name).alpha < 1.f, used) << name << " fades while used, and only then";
        }
    }
    EXPECT_EQ(letter("20"), red);
}

TEST_F(fill_in_level, a_wrong_word_shakes_and_flashes_then_rests_as_it_was) {
    set_blanks(1, {"19", "17"});
    open(1);
    select(1);
    const auto tint_before = tint("19");
    const auto at_before = obj("19").transform().position;
    press_keys({"2.", "1."});  // و right, ا wrong on the last tile
    auto& effect = obj("19").require<core::wrong_move_effect>();
    EXPECT_TRUE(effect.playing());
    EXPECT_NE(tint("19").drawn(), tint_before.drawn()) << "the tiles flash";
    // A few frames on, the tile has moved off its place.
    frames(3);
    EXPECT_NE(obj("19").transform().position.x, at_before.x);
    frames(40);
    EXPECT_FALSE(effect.playing());
    EXPECT_EQ(tint("19"), tint_before);
    EXPECT_EQ(obj("19").transform().position, at_before);
    for (const auto& cell : cells_of(1)) EXPECT_NE(obj(cell).get<core::wrong_move_effect>(), nullptr) << cell;
}

TEST_F(fill_in_level, alef_with_hamza_does_not_stand_for_alef) {
    // Level 14: "أ-ل-م-ا-ن-ي-ا" with "19", "17" and "15" blank; "م" on "1.", "ن" on "6.", "ا" on
    // "5." and "9.", "أ" on "7.".
    struct alef_case {
        const char* last_key;
        bool complete;
    };
    for (const auto& c : {alef_case{"7.", false}, alef_case{"9.", true}}) {
        SCOPED_TRACE(c.last_key);
        reset_mode();
        open(14);
        select(14);
        press_keys({"1.", "6.", c.last_key});
        EXPECT_EQ(level_controller::words_left, c.complete ? 0 : 1);
    }
}

TEST_F(fill_in_level, the_buttons_show_question_marks_until_the_word_is_traced_then_its_bank) {
    open(1);
    frames(5);
    EXPECT_EQ(bank_shown(), "?-?-?-?-?-?-?-?-?-?");
    // The balance goes to the log once, not on every frame.
    EXPECT_EQ(log.count("100"), 1);
    select(1);
    EXPECT_EQ(bank_shown(), "ا-و-ر-ي-ر-ب-غ-ن-س-و");
}

TEST_F(fill_in_level, before_a_selection_entry_clear_and_hint_change_nothing) {
    prefs().set_int(core::keys::coins, 50);
    open(1);
    const std::string before = word_letters(1);
    for (int k = 1; k <= 10; ++k) press_key(std::to_string(k) + ".");
    press_keys({"clear", "hint"});
    // The operations themselves refuse too, not only the faded buttons.
    auto& controller = obj("Canvas").require<level_controller>();
    controller.clear_letter();
    controller.buy_hint();
    controller.enter_letter(0);
    frames();
    EXPECT_EQ(word_letters(1), before);
    EXPECT_EQ(stored_coins(), 50);
    EXPECT_EQ(level_controller::words_left, 1);
    EXPECT_EQ(size("1."), rest_size);
}

TEST_F(fill_in_level, a_letter_position_outside_the_bank_is_ignored) {
    open(1);
    select(1);
    auto& controller = obj("Canvas").require<level_controller>();
    for (int n : {-1, 10, 1000}) controller.enter_letter(n);
    frames();
    EXPECT_EQ(word_letters(1), "ن--ر-");
    EXPECT_EQ(level_controller::selection.fill_position, 0);
}

TEST_F(fill_in_level, the_level_after_a_half_filled_one_starts_clean) {
    prefs().set_int(core::keys::coins, 50);
    open(1);
    select(1);
    press_key("2.");  // "19" holds "و"; the last blank "17" waits for "س"
    ASSERT_EQ(level_controller::words_left, 1);

    open(2);  // "35-34-33-32-31-30-29"; its tiles "19" and "17" are filler
    const std::string board_before = text("19") + text("17") + word_letters(2);
    frames();
    EXPECT_EQ(bank_shown(), "?-?-?-?-?-?-?-?-?-?");
    EXPECT_FALSE(interactable("10. (1)"));
    EXPECT_FALSE(interactable("10. (2)"));
    for (int k = 1; k <= 10; ++k) press_key(std::to_string(k) + ".");
    auto& controller = obj("Canvas").require<level_controller>();
    controller.buy_hint();
    controller.clear_letter();
    frames(3);
    EXPECT_EQ(text("19") + text("17") + word_letters(2), board_before);
    EXPECT_EQ(stored_coins(), 50);
    EXPECT_EQ(level_controller::words_left, 1);
    EXPECT_FALSE(shown("end_panel"));
    EXPECT_FALSE(prefs().has_key(core::keys::levels_unlocked));

    select(2);
    EXPECT_EQ(bank_shown(), "ر-ع-ي-ق-ا-ف-د-و-ي-ل");
}

TEST_F(fill_in_level, hints_charge_the_stored_balance_and_give_the_next_blank_its_letter) {
    struct coin_case {
        const char* what;
        int coins;
        std::vector<std::string> before;  // keys pressed before the hints
        int hints;
        int reward_at;  // a rewarded video paid before hint n (0: none)
        int coins_after;
        std::string letters;
    };
    const coin_case cases[] = {
        {"a balance of 5 buys none", 5, {}, 2, 0, 5, "ن--ر-"},
        {"a balance of 15 buys one", 15, {}, 2, 0, 5, "ن-و-ر-"},
        {"nothing at 0", 0, {}, 1, 0, 0, "ن--ر-"},
        {"nothing spent with no blank left", 50, {"1.", "1."}, 1, 0, 50, "ن-ا-ر-ا"},
        {"a video credit survives a hint", 50, {}, 1, 1, 50, "ن-و-ر-"},
        {"the hint that completes the word, then one more", 50, {}, 3, 0, 30, "ن-و-ر-س"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        prefs().set_int(core::keys::coins, c.coins);
        open(1);
        select(1);
        press_keys(c.before);
        for (int h = 1; h <= c.hints; ++h) {
            if (h == c.reward_at) {
                auto& ads = obj("ads").require<ads::manager>();
                ads.set_pending_reward("adsvid");
                ads.on_rewarded_video("coins", 10);
            }
            press_key("hint");
        }
        frames();
        EXPECT_EQ(stored_coins(), c.coins_after);
        EXPECT_EQ(coins_label(), std::to_string(c.coins_after));
        EXPECT_EQ(word_letters(1), c.letters);
        EXPECT_EQ(level_controller::words_left, c.letters == "ن-و-ر-س" ? 0 : 1);
    }
    // A hinted letter is red until the word is complete.
    reset_mode();
    prefs().set_int(core::keys::coins, 50);
    open(1);
    select(1);
    press_key("hint");
    EXPECT_EQ(letter("19"), red);
}

TEST_F(fill_in_level, the_end_plays_once_unlocks_one_step_and_asks_for_one_interstitial) {
    struct end_case {
        int unlocked;
        int level;  // its scene index here
        int after;
    };
    for (const auto& c : {end_case{4, 7, 5}, end_case{4, 3, 4}, end_case{0, 23, 1}}) {
        SCOPED_TRACE("LevelsUnlocked " + std::to_string(c.unlocked) + ", level " + std::to_string(c.level));
        reset_mode();
        prefs().set_int(core::keys::levels_unlocked, c.unlocked);
        open(c.level);
        select(c.level);
        const auto& lc = content.level(c.level);
        const auto cells = cells_of(c.level);
        const auto answer = answer_of(c.level);
        const auto bank = core::split_path(modes::fill_in::level_word(c.level)->bank);
        audio.clear();
        log.clear();
        const int shows = sdk.interstitial_shows;
        for (std::size_t p = 0; p < cells.size(); ++p) {
            if (!lc.letter[std::size_t(std::stoi(cells[p]) - 1)].empty()) continue;
            const auto at = std::find(bank.begin(), bank.end(), answer[p]) - bank.begin();
            press_key(std::to_string(at + 1) + ".");
        }
        past_the_win_pause();
        EXPECT_TRUE(shown("end_panel"));
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), c.after);
        EXPECT_EQ(audio.plays_of("win"), 1);
        // Asked once, though the frames go on; shown when one was loaded.
        EXPECT_EQ(log.count(core::ad_log_line("showInterstitial")), 1);
        EXPECT_LE(sdk.interstitial_shows, shows + 1);
        if (c.level == 7) {
            EXPECT_EQ(sdk.interstitial_shows, shows + 1);
        }
    }
}

}  // namespace
}  // namespace fill_in_test
