// The level controller: level start, hints, and the end of a level.
#include <optional>

#include "path_fixture.hpp"

namespace path_test {
namespace {

using engine::colorf;

const colorf red{255, 0, 0, 1};

bool is_red(path_level& fixture, std::string_view cell) { return fixture.letter(cell) == red; }

int red_count(path_level& fixture) {
    int n = 0;
    for (int cell = 1; cell <= modes::path::cell_count; ++cell) n += is_red(fixture, std::to_string(cell));
    return n;
}

TEST_F(path_level, level_start_shows_the_stored_balance_loads_the_words_and_hides_the_banner) {
    struct start_case {
        const char* what;
        std::optional<int> coins;
        int levels_num_unlocked;  // -1: absent
        std::string label;
    };
    const start_case cases[] = {
        {"first run", std::nullopt, -1, "0"},
        {"a stored balance", 37, 7, "37"},
        {"a negative balance", -5, 1, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        if (c.coins) prefs().set_int(core::keys::coins, *c.coins);
        if (c.levels_num_unlocked >= 0) prefs().set_int(core::keys::levels_num_unlocked, c.levels_num_unlocked);
        const int hides = sdk.banner_hides;
        log.clear();
        open(19);
        EXPECT_EQ(coins_label(), c.label);
        EXPECT_EQ(prefs().get_int(core::keys::levels_num_unlocked),
                  c.levels_num_unlocked < 0 ? 1 : c.levels_num_unlocked);
        EXPECT_EQ(sdk.banner_hides, hides + 1);
        EXPECT_EQ(log.count(hide_banner_line), 1);
        EXPECT_TRUE(obj("Canvas").require<engine::canvas>().camera_space);
        EXPECT_EQ(level_controller::state.words_left, 6);
        EXPECT_EQ(level_controller::state.words.front(), "30-29-22-15-16");
        EXPECT_EQ(level_controller::state.hint_order,
                  (std::vector<std::string>{"21-28-27-26-25-24-23", "13-12-19-20", "30-29-22-15-16", "31-32-33-34-35",
                                            "18-11-4-5-6-7-14", "17-10-9-8-1-2-3"}));
        // A balance at or below 0 buys nothing.
        hint();
        EXPECT_EQ(red_count(*this), c.coins.value_or(0) > 0 ? 1 : 0);
        EXPECT_EQ(prefs().has_key(core::keys::coins), c.coins.has_value());
    }
}

TEST_F(path_level, a_level_number_without_a_row_keeps_the_words_of_the_last_level) {
    // An extra scene: level 3's layout whose controller carries a number the table lacks.
    auto list = rt.scene_list();
    list.push_back({"odd", [](engine::scene& scene) {
                        modes::path::build_level_scene(scene, 3, modes::path::path_levels());
                        scene.roots().front()->require<level_controller>().level = 0;
                    }});
    rt.set_scene_list(list);
    const int odd = int(list.size()) - 1;

    open(odd);  // no level of this mode ran yet: no words, so it ends at once
    EXPECT_EQ(level_controller::state.words_left, 0);
    EXPECT_TRUE(shown("end_panel"));

    open(2);
    open(odd);
    EXPECT_EQ(level_controller::state.words_left, 8);
    EXPECT_EQ(level_controller::state.words.front(), "29-30-31-32");
    EXPECT_FALSE(shown("end_panel"));
}

TEST_F(path_level, hints_charge_ten_coins_a_letter_and_never_take_the_balance_below_zero) {
    prefs().set_int(core::keys::coins, 15);
    open(1);
    hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 5);
    EXPECT_EQ(coins_label(), "5");
    EXPECT_TRUE(is_red(*this, "1"));
    hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 5);
    EXPECT_EQ(coins_label(), "5");
    EXPECT_EQ(red_count(*this), 1);
    EXPECT_EQ(level_controller::state.hint_position, 1);
}

TEST_F(path_level, hints_reveal_the_first_word_of_the_hint_order_letter_by_letter) {
    open(19);
    hint();
    EXPECT_TRUE(is_red(*this, "21"));  // level 19 hints its third word first
    EXPECT_FALSE(is_red(*this, "30"));

    auto* store = dynamic_cast<engine::memory_preference_store*>(&prefs());
    ASSERT_NE(store, nullptr);
    open(1);
    level_controller::state.hint_position = 0;
    prefs().set_int(core::keys::coins, 100);
    const std::vector<std::string> first{"1", "8", "15", "22", "29"};
    for (std::size_t k = 0; k < first.size(); ++k) {
        log.clear();
        const int flushes = store->flush_count();
        hint();
        EXPECT_TRUE(is_red(*this, first[k])) << first[k];
        EXPECT_EQ(prefs().get_int(core::keys::coins), 100 - 10 * int(k + 1));
        EXPECT_EQ(coins_label(), std::to_string(100 - 10 * int(k + 1)));
        EXPECT_EQ(store->flush_count(), flushes + 1);
        EXPECT_TRUE(log.contains(first[k]));
    }
    // All its letters are shown: the sixth hint moves on to the next hidden word.
    hint();
    EXPECT_TRUE(is_red(*this, "10"));
    EXPECT_EQ(prefs().get_int(core::keys::coins), 40);
    EXPECT_EQ(red_count(*this), 6);

    // A found word takes its bought letter into its found look; the next hint passes over the
    // first word, all bought, to the next one with a hidden letter.
    trace("10-3-2-9-16-23-30");
    EXPECT_EQ(red_count(*this), 5);
    hint();
    EXPECT_TRUE(is_red(*this, "7"));
    EXPECT_EQ(prefs().get_int(core::keys::coins), 30);
    trace("1-8-15-22-29");
    EXPECT_EQ(red_count(*this), 1) << "the found word's letters take its found look";
}

TEST_F(path_level, once_every_letter_left_is_bought_a_hint_charges_nothing) {
    prefs().set_int(core::keys::coins, 200);
    open(3);  // two words, 5 and 4 letters
    for (int k = 0; k < 9; ++k) hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 110);
    EXPECT_EQ(red_count(*this), 9);
    hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 110);
    EXPECT_EQ(coins_label(), "110");
}

TEST_F(path_level, each_level_starts_its_hints_at_its_first_words_first_letter) {
    struct carry_case {
        int hints_before;  // in level 1, with no word found
        int next_level;
        const char* revealed;  // the first letter of the next level's first word
        int coins_after;
    };
    const carry_case cases[] = {
        {2, 2, "29", 70},  // "29-30-31-32"
        {5, 3, "7", 40},   // "7-14-21-28-27": as long as level 1's first word
        {1, 1, "1", 80},   // the same level opened again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.next_level));
        prefs().set_int(core::keys::coins, 100);
        open(1);
        for (int i = 0; i < c.hints_before; ++i) hint();
        open(c.next_level);
        EXPECT_EQ(level_controller::state.hint_position, 0);
        EXPECT_TRUE(level_controller::state.hinted.empty());
        hint();
        EXPECT_EQ(red_count(*this), 1);
        EXPECT_TRUE(is_red(*this, c.revealed));
        EXPECT_EQ(prefs().get_int(core::keys::coins), c.coins_after);
    }
}

TEST_F(path_level, a_hint_charges_the_stored_balance_so_a_credit_made_during_the_level_is_kept) {
    prefs().set_int(core::keys::coins, 50);
    open(1);
    prefs().set_int(core::keys::coins, 60);  // a rewarded video paid while the level is open
    hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 50);
    EXPECT_EQ(coins_label(), "50");

    // A balance spent elsewhere down to 0 buys nothing, whatever the level started with.
    prefs().set_int(core::keys::coins, 0);
    hint();
    EXPECT_EQ(prefs().get_int(core::keys::coins), 0);
    EXPECT_EQ(red_count(*this), 1);
}

TEST_F(path_level, levels_unlocked_steps_up_by_one_when_below_the_scene_index) {
    struct unlock_case {
        int before;  // -1: absent
        int level;   // the scene index is the level number
        int after;
    };
    const unlock_case cases[] = {
        {-1, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 5, 4}, {4, 2, 4}, {4, 7, 5}, {4, 3, 4}, {4, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then level " + std::to_string(c.level));
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        if (c.before >= 0) prefs().set_int(core::keys::levels_unlocked, c.before);
        open(c.level);
        solve(c.level);
        frames(3);
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), c.after);
    }
}

TEST_F(path_level, the_end_of_a_level_is_handled_once) {
    struct end_case {
        bool ads;
        int music_play;
    };
    const end_case cases[] = {{true, 1}, {false, 1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ads ? "with" : "without") + " ads, music_play " + std::to_string(c.music_play));
        // A fresh game each time: the menu decides whether "ads" exists.
        if (auto* old = rt.find("ads")) rt.destroy(*old, engine::when::now);
        ads::manager::reset_class_state();
        with_ads = c.ads;
        rt.load_scene_now(0);
        frames();
        if (!c.ads) {
            ASSERT_EQ(rt.find("ads"), nullptr);
        }
        expected_warnings = c.ads ? std::vector<std::string>{} : std::vector<std::string>{"no object ads"};
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        prefs().set_int(core::keys::music_play, c.music_play);
        const int shows = sdk.interstitial_shows;
        log.clear();
        audio.clear();

        open(3);
        trace("7-14-21-28-27");
        frames(2);
        EXPECT_FALSE(shown("end_panel"));
        trace("1-2-3-4");  // the last word: the frame check of that same frame ends the level
        EXPECT_TRUE(shown("end_panel"));
        past_the_win_pause();
        EXPECT_TRUE(shown("end_panel"));
        EXPECT_EQ(audio.plays_of("win"), c.music_play == 1 ? 1 : 0);
        EXPECT_EQ(audio.plays_of("move"), c.music_play == 1 ? 7 : 0);  // every entered tile but the pressed ones
        EXPECT_EQ(prefs().get_int(core::keys::levels_unlocked), 1);
        EXPECT_EQ(log.count(interstitial_line), 1);
        EXPECT_EQ(sdk.interstitial_shows, shows + (c.ads ? 1 : 0));
        // Without "ads": one warning at the start, one at the end, none after.
        EXPECT_EQ(log.count_at(engine::log_level::warning), c.ads ? 0 : 2);
    }
}

}  // namespace
}  // namespace path_test
