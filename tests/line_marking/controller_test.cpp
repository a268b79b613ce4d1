// The level controller: level start, hints, and the end of a level.
#include <functional>
#include <optional>

#include "line_marking_fixture.hpp"

namespace line_marking_test {
namespace {

using engine::colorf;

const colorf red{255, 0, 0, 1};

// The tiles whose letters a hint turned red, among cells 1 to `cells` that are on the board.
std::vector<std::string> red_cells(line_marking_level& fixture, int cells) {
    std::vector<std::string> out;
    for (int cell = 1; cell <= cells; ++cell)
        if (auto* tile = fixture.rt.find(std::to_string(cell)); tile && core::letter_of(*tile).color == red)
            out.push_back(std::to_string(cell));
    return out;
}

TEST_F(line_marking_level, level_start_shows_the_stored_balance_and_loads_the_words_in_list_order) {
    struct start_case {
        const char* what;
        std::optional<int> coins;
        std::string label;
    };
    const start_case cases[] = {{"first run", std::nullopt, "0"}, {"a stored balance", 37, "37"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        if (c.coins) prefs().set_int(core::keys::coins, *c.coins);
        const int hides = sdk.banner_hides;
        open(3);
        EXPECT_EQ(coins_label(), c.label);
        EXPECT_EQ(prefs().get_int(core::keys::levels_num_unlocked), 1);
        EXPECT_EQ(sdk.banner_hides, hides + 1);
        EXPECT_EQ(level_controller::state.words_left, 4);
        EXPECT_EQ(level_controller::state.words,
                  (std::vector<std::string>{"29-30-23-22-15-8-1", "31-24-17-16", "2-9-10-11-18", "3-4-5-12"}));
        EXPECT_EQ(level_controller::state.hint_order, level_controller::state.words);
    }
}

TEST_F(line_marking_level, the_level_ends_once_when_its_last_word_is_found) {
    open(3);
    solve(3);
    EXPECT_EQ(level_controller::state.words_left, 0);
    past_the_win_pause();
    EXPECT_TRUE(shown("end_panel"));
    EXPECT_EQ(audio.plays_of("win"), 1);
    EXPECT_EQ(sdk.interstitial_shows, 1);
    EXPECT_EQ(log.count(interstitial_line), 1);
    EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);
}

TEST_F(line_marking_level, the_end_raises_levels_unlocked_by_one_only_when_below_the_scene_index) {
    struct unlock_case {
        std::optional<int> stored;
        int level;  // its scene index in these tests
        int after;
    };
    const unlock_case cases[] = {{4, 7, 5}, {4, 3, 4}, {std::nullopt, 1, 1}, {1, 2, 2}, {2, 5, 3}, {5, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored.value_or(-1)) + ", level " + std::to_string(c.level));
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        prefs().set_int(core::keys::coins, 0);
        if (c.stored) prefs().set_int(core::keys::levels_unlocked, *c.stored);
        open(c.level);
        solve(c.level);
        frames();
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), c.after);
    }
}

TEST_F(line_marking_level, hints_color_the_first_word_letter_by_letter_for_ten_coins_each) {
    open(1);
    for (int i = 0; i < 3; ++i) hint();
    EXPECT_EQ(red_cells(*this, 35), (std::vector<std::string>{"1", "8", "15"}));
    EXPECT_EQ(stored_coins(), 70);
    EXPECT_EQ(coins_label(), "70");
    // The word is all shown: the fourth press moves on to the next word of the list.
    hint();
    EXPECT_EQ(stored_coins(), 60);
    EXPECT_EQ(red_cells(*this, 35), (std::vector<std::string>{"1", "8", "15", "35"}));

    // Finding a word takes its bought letter into the found look and leaves the others bought.
    drag("35-34-33-32-31-30-29");
    EXPECT_EQ(red_cells(*this, 35), (std::vector<std::string>{"1", "8", "15"}));
    // Once the first is found too, its letters turn white and the next word is hinted.
    drag("1-8-15");
    hint();
    EXPECT_EQ(red_cells(*this, 35), (std::vector<std::string>{"28"}));
    EXPECT_EQ(stored_coins(), 50);
}

TEST_F(line_marking_level, hints_charge_the_stored_balance_only_when_it_covers_the_price) {
    struct balance_case {
        const char* what;
        int coins;
        int presses;
        int after;
        std::size_t red;
    };
    const balance_case cases[] = {
        {"a balance of 5 buys none", 5, 2, 5, 0},
        {"a balance of 0 buys none", 0, 1, 0, 0},
        {"a negative balance buys none", -5, 1, -5, 0},
        {"a balance of 10 buys one", 10, 2, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().set_int(core::keys::coins, c.coins);
        open(1);
        for (int i = 0; i < c.presses; ++i) hint();
        EXPECT_EQ(stored_coins(), c.after);
        EXPECT_EQ(coins_label(), std::to_string(c.after));
        EXPECT_EQ(red_cells(*this, 35).size(), c.red);
    }
}

TEST_F(line_marking_level, a_credit_made_while_the_level_is_open_is_kept_by_the_next_hint) {
    open(1);
    hint();
    ASSERT_EQ(stored_coins(), 90);
    // A rewarded video pays 10 while the level is open.
    prefs().set_int(core::keys::coins, stored_coins() + 10);
    hint();
    EXPECT_EQ(stored_coins(), 90);
    EXPECT_EQ(coins_label(), "90");
}

TEST_F(line_marking_level, a_hint_that_cannot_show_a_letter_costs_nothing) {
    struct nothing_case {
        const char* what;
        std::function<void(line_marking_level&)> arrange;
        std::size_t red;  // letters shown before and after
    };
    const nothing_case cases[] = {
        {"every letter of the last word left bought",
         [](line_marking_level& fixture) {
             fixture.open(21);  // its first word, "16-9", has two letters
             const auto words = modes::line_marking::level_words(21);
             for (std::size_t k = 1; k < words.size(); ++k) fixture.drag(words[k]);
             for (int i = 0; i < 2; ++i) fixture.hint();
         },
         2},
        {"the tile is missing from the scene",
         [](line_marking_level& fixture) {
             fixture.open(1);
             fixture.rt.destroy(fixture.obj("1"), engine::when::now);
         },
         0},
    };
    expected_warnings = {"no object 1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().set_int(core::keys::coins, 100);
        c.arrange(*this);
        const int before = stored_coins();
        hint();
        EXPECT_EQ(stored_coins(), before);
        EXPECT_EQ(coins_label(), std::to_string(before));
        EXPECT_EQ(red_cells(*this, 35).size(), c.red);
    }
}

TEST_F(line_marking_level, every_level_hints_its_words_in_list_order) {
    for (int level = 1; level <= modes::line_marking::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        prefs().set_int(core::keys::coins, 100);
        open(level);
        const auto words = modes::line_marking::level_words(level);
        for (std::size_t k = 0; k < 2; ++k) {
            hint();
            const auto first = core::split_path(words[k]).front();
            EXPECT_EQ(letter(first), red) << words[k];
            drag(words[k], 8);
        }
    }
}

TEST_F(line_marking_level, a_bought_letter_stays_red_through_a_miss_until_its_word_is_found) {
    open(1);
    hint();
    ASSERT_EQ(letter("1"), red);
    drag("1-8");  // a miss
    EXPECT_EQ(letter("1"), red);
    EXPECT_EQ(letter("8"), (colorf{218, 218, 218, 1}));
    drag("1-8-15");
    EXPECT_EQ(letter("1"), (colorf{218, 218, 218, 1})) << "found: the found look";
}

}  // namespace
}  // namespace line_marking_test
