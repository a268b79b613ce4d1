// The level controller: level start, the blocks one after another, hints and the end of a level.
#include "modes/ordered_word/word_block.hpp"
#include "ordered_word_fixture.hpp"

namespace ordered_word_test {
namespace {

std::vector<bool> blocks_shown(ordered_level& fixture) {
    std::vector<bool> out;
    for (auto& b : fixture.obj("all_words").children()) out.push_back(b->active_self());
    return out;
}

TEST_F(ordered_level, blocks_follow_one_another_three_seconds_apart_and_the_level_ends_once) {
    open(1);
    EXPECT_EQ(level_controller::word_count, 3);
    EXPECT_EQ(blocks_shown(*this), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.count("toven3"), 1);
    audio.clear();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("word " + std::to_string(k + 1));
        trace(k, current_path());
        // The last word waits for no next block, only for its tiles' flight.
        const double wait = k < 2 ? modes::ordered_word::block_departure::next_block_delay
                                  : modes::ordered_word::block_departure::last_block_delay;
        seconds(wait - 0.1);
        EXPECT_EQ(level_controller::shown_block, k);
        EXPECT_FALSE(shown("end_panel"));
        seconds(0.2);
        EXPECT_EQ(level_controller::shown_block, k + 1);
        if (k < 2) {
            EXPECT_TRUE(block(k + 1).active_self());
        }
        EXPECT_TRUE(block(k).active_self()) << "a solved block stays, its tiles on the board";
    }
    frames();
    EXPECT_TRUE(shown("end_panel"));
    seconds(8);  // past the check that follows the last word
    EXPECT_EQ(audio.plays_of("win"), 1);
    EXPECT_EQ(sdk.interstitial_shows, 1);
    EXPECT_EQ(log.count(interstitial_line), 1);
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);

    // The next level of the mode starts again at its first block.
    open(2);
    EXPECT_EQ(blocks_shown(*this), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(level_controller::shown_block, 0);
    EXPECT_EQ(level_controller::unsolved_words.size(), 3u);
    EXPECT_EQ(log.count("toven3"), 1) << "only level 1 writes it";
    EXPECT_FALSE(shown("end_panel"));
}

TEST_F(ordered_level, a_start_cut_short_before_the_deal_never_ends_the_level) {
    open(1);
    while (!level_controller::unsolved_words.empty()) solve_current();
    frames();
    ASSERT_TRUE(shown("end_panel"));
    // The next level's coin label is missing: its start stops before the deal, and the finished
    // level's counts must not end it.
    auto list = rt.scene_list();
    list.push_back(test::without_coin_label("no_coins", core::level_scenes(modes::ordered_word::mode, 1)[1].build));
    rt.set_scene_list(list);
    expected_warnings.push_back("Text_coins");
    open_scene(int(list.size()) - 1);
    seconds(2);
    EXPECT_FALSE(shown("end_panel"));
}

TEST_F(ordered_level, a_finished_level_raises_the_unlock_by_one_only_when_below_its_scene_index) {
    struct unlock_case {
        int stored;  // -1: absent
        int level;   // scene index 1 to 20 here
        int after;
    };
    const unlock_case cases[] = {{-1, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 5, 4}, {4, 2, 4}, {9, 20, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " from " + std::to_string(c.stored));
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        prefs().set_int(core::keys::music_play, 1);
        if (c.stored >= 0) prefs().set_int(core::keys::levels_unlocked, c.stored);
        open(c.level);
        EXPECT_EQ(prefs().get_int(core::keys::levels_num_unlocked), 1);
        while (!level_controller::unsolved_words.empty()) solve_current();
        frames();
        ASSERT_TRUE(shown("end_panel"));
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), c.after);
    }
}

TEST_F(ordered_level, a_four_letter_word_shows_its_letters_for_forty_coins_and_a_fifth_hint_is_free) {
    scripted = true;
    scripted_draws = {2, 0, 2, 4, 0, 0};  // 3-1-5-2, then 5-1-2-3
    open(8);
    EXPECT_EQ(level_controller::word_count, 4);
    EXPECT_EQ(level_controller::unsolved_words.size(), 4u);
    auto* store = dynamic_cast<engine::memory_preference_store*>(&prefs());
    ASSERT_NE(store, nullptr);
    const int slots[] = {3, 1, 5, 2};
    for (int i = 0; i < 4; ++i) {
        const int flushes = store->flush_count();
        hint();
        EXPECT_EQ(letter_color(0, slots[i]), red_letter) << slots[i];
        EXPECT_EQ(stored_coins(), 100 - 10 * (i + 1));
        EXPECT_EQ(coins_label(), std::to_string(100 - 10 * (i + 1)));
        EXPECT_EQ(store->flush_count(), flushes + 1);
    }
    hint();
    EXPECT_EQ(stored_coins(), 60);
    EXPECT_EQ(level_controller::hint_position, 4);
    // A wrong trace over bought letters leaves them red; the word found, they take its found look;
    // the next block's hints start afresh.
    trace(0, "3-1-2-5");
    for (int slot : slots) EXPECT_EQ(letter_color(0, slot), red_letter) << slot;
    frames(40);  // the shake
    trace(0, "3-1-5-2");
    EXPECT_EQ(letter_color(0, 3), white_letter);
    seconds(3.1);
    EXPECT_EQ(level_controller::hint_position, 0);
    hint();
    EXPECT_EQ(letter_color(1, 5), red_letter);
    EXPECT_EQ(stored_coins(), 50);
}

TEST_F(ordered_level, hints_bought_on_a_level_left_early_do_not_carry_into_the_next_level) {
    open(1);
    hint();
    hint();
    rt.load_scene_now(0);
    frames();
    open(2);
    EXPECT_EQ(level_controller::hint_position, 0);
    const auto first_word = core::split_path(current_path());
    hint();
    EXPECT_EQ(level_controller::hint_position, 1);
    for (std::size_t i = 0; i < first_word.size(); ++i)
        EXPECT_EQ(letter_color(0, std::stoi(first_word[i])) == red_letter, i == 0) << "letter " << i + 1;
    // A traced letter that was not bought shows white, not red.
    trace(0, first_word[1] + "-" + first_word[2]);
    EXPECT_NE(letter_color(0, std::stoi(first_word[1])), red_letter);
}

TEST_F(ordered_level, the_hint_button_follows_the_stored_balance_and_hints_charge_it) {
    prefs().set_int(core::keys::coins, 0);
    open(3);
    EXPECT_FALSE(hint_button_on());
    hint();
    EXPECT_EQ(stored_coins(), 0);
    // Short of the price: the button stays off and a hint buys nothing.
    prefs().set_int(core::keys::coins, 5);
    frames();
    EXPECT_FALSE(hint_button_on());
    obj("Canvas").require<level_controller>().buy_hint();
    EXPECT_EQ(stored_coins(), 5);
    EXPECT_EQ(level_controller::hint_position, 0);
    // A rewarded video credits the store while the level is open.
    prefs().set_int(core::keys::coins, 15);
    frames();
    EXPECT_TRUE(hint_button_on());
    hint();
    EXPECT_EQ(stored_coins(), 5) << "charged from the stored balance, credit kept";
    EXPECT_EQ(coins_label(), "5");
    EXPECT_EQ(level_controller::hint_position, 1);
    frames();
    EXPECT_FALSE(hint_button_on());
}

TEST_F(ordered_level, leaving_a_level_mid_sequence_leaves_nothing_that_runs_into_the_next_scene) {
    open(4);
    const auto words = level_controller::unsolved_words;
    trace(0, current_path());
    rt.load_scene_now(0);  // back to the menu before the next block is due
    seconds(9);            // past the next block's time and the end's
    EXPECT_EQ(level_controller::shown_block, 0);
    EXPECT_EQ(level_controller::unsolved_words, std::vector<std::string>(words.begin() + 1, words.end()));
    EXPECT_EQ(tile_input::sounds.move.get(rt), nullptr);
    EXPECT_EQ(sdk.interstitial_shows, 0);
    open(4);  // the same level again, from its start
    EXPECT_EQ(level_controller::unsolved_words, words) << "the same game seed deals it the same";
}

}  // namespace
}  // namespace ordered_word_test
