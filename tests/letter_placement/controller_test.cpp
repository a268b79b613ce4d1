// The level controller: level start, placing and returning tiles, the check of a full row of
// slots, clues in order, the two hints and the unlock at the end.
#include <memory>
#include <optional>
#include <random>

#include "audio/music.hpp"
#include "core/colors.hpp"
#include "core/world_units.hpp"
#include "placement_fixture.hpp"

namespace placement_test {
namespace {

using engine::color32;
using lc = level_controller;

const color32 win_tint{30, 92, 64, 255};
const color32 wrong_tint{104, 32, 44, 255};
const color32 retry_tint = core::colors::background;

bool clue_shown(placement_level& fixture, int k) {
    auto& card = fixture.obj("clue" + std::to_string(k));
    auto& text = *card.children()[0];
    auto& kind = *card.children()[1]->children().front();
    const bool on = text.require<engine::text>().enabled();
    EXPECT_EQ(on, text.require<audio::shaping_label>().enabled()) << "clue " << k;
    EXPECT_EQ(on, kind.require<engine::text>().enabled()) << "clue " << k;
    return on;
}

// The two records agree: a slot is taken exactly when it names a tile, and that tile names it.
void expect_records_agree(level_controller& c) {
    for (std::size_t s = 0; s < c.slot_tile.size(); ++s) {
        EXPECT_EQ(c.slot_taken[s], c.slot_tile[s] != lc::free_slot) << "slot " << s;
        if (c.slot_tile[s] != lc::free_slot) {
            EXPECT_EQ(c.tile_slot[std::size_t(c.slot_tile[s])], int(s));
        }
    }
    for (std::size_t t = 0; t < c.tile_slot.size(); ++t)
        if (c.tile_slot[t] != lc::not_placed) {
            EXPECT_EQ(c.slot_tile[std::size_t(c.tile_slot[t])], int(t));
        }
}

// Once no tile flies, every placed tile rests on its slot and every other one at home.
void expect_tiles_where_recorded(placement_level& fixture) {
    auto& c = fixture.controller();
    for (std::size_t i = 0; i < c.tile_slot.size(); ++i) {
        auto& f = fixture.flight(int(i));
        const int slot = c.tile_slot[i];
        const engine::vec2 at = fixture.centre("tile" + std::to_string(i));
        if (slot == lc::not_placed) {
            EXPECT_EQ(f.rests_at, tile_flight::rest_place::home) << "tile " << i;
            EXPECT_TRUE(core::same_world_position(at, f.home)) << "tile " << i;
        } else {
            EXPECT_EQ(f.rests_at, tile_flight::rest_place::slot) << "tile " << i;
            EXPECT_TRUE(core::same_world_position(at, fixture.centre("slot" + std::to_string(slot)))) << "tile " << i;
        }
    }
}

TEST_F(placement_level, level_start_lays_out_the_word_shows_the_first_clue_and_the_stored_balance) {
    struct start_case {
        const char* what;
        std::optional<int> coins;
        std::string label;
    };
    const start_case cases[] = {
        {"first run", std::nullopt, "0"}, {"a stored balance", 37, "37"}, {"below 0", -5, "-5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        if (c.coins) prefs().set_int(core::keys::coins, *c.coins);
        open(moon_level);
        EXPECT_EQ(coins_label(), c.label);
        EXPECT_EQ(prefs().has_key(core::keys::coins), c.coins.has_value());
    }
    auto& ctl = controller();
    EXPECT_EQ(ctl.answer, (std::vector<std::string>{"ق", "م", "ر"}));
    EXPECT_EQ(ctl.slot_tile, (std::vector<int>(3, lc::free_slot)));
    EXPECT_EQ(ctl.slot_taken, (std::vector<bool>(3, false)));
    EXPECT_EQ(ctl.tile_slot, (std::vector<int>(4, lc::not_placed)));
    EXPECT_EQ(ctl.next_clue, 1);
    const char* letters[] = {"ر", "ق", "ف", "م"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(core::letter_of(obj("tile" + std::to_string(i))).content, letters[i]);
        EXPECT_EQ(flight(i).tile_index, i);
    }
    EXPECT_TRUE(clue_shown(*this, 0));
    EXPECT_FALSE(clue_shown(*this, 1));
    EXPECT_FALSE(clue_shown(*this, 2));
    EXPECT_EQ(background(), retry_tint);

    // Slots beyond the answer stay hidden.
    modes::letter_placement::level_content wide{1, "سماء", {"ق", "م", "ر"}, 5, {"ر", "م", "ق"}, {"ليل"}, {"وقت"}};
    open(add_level(wide));
    for (int s = 0; s < 5; ++s) EXPECT_EQ(shown("slot" + std::to_string(s)), s < 3) << "slot " << s;
}

TEST_F(placement_level, a_start_cut_short_before_the_level_loads_reads_no_slots) {
    auto list = rt.scene_list();
    list.push_back(test::without_coin_label("no_coins", core::level_scenes(modes::letter_placement::mode, 1)[0].build));
    rt.set_scene_list(list);
    expected_warnings.push_back("Text_coins");
    open(int(list.size()) - 1);
    frames(3);
    EXPECT_EQ(log.count("YOU lost"), 0);
    EXPECT_NE(background(), wrong_tint);
    EXPECT_FALSE(shown("end_panel"));
}

TEST_F(placement_level, a_wrong_word_is_checked_once_and_a_returned_tile_makes_the_next_check_due) {
    open(moon_level);
    // The answer is ق م ر (A B C); tiles B, A, C go to slots 0, 1, 2.
    place_and_settle({tile_m, tile_q, tile_r});
    EXPECT_EQ(controller().slot_tile, (std::vector<int>{tile_m, tile_q, tile_r}));
    frames(5);
    // The row read wrong shook as a wrong move once its last tile had landed, and rests again.
    for (int t : {tile_m, tile_q, tile_r})
        EXPECT_NE(obj("tile" + std::to_string(t)).get<core::wrong_move_effect>(), nullptr);
    expect_tiles_where_recorded(*this);
    EXPECT_EQ(log.count("YOU lost"), 1);
    EXPECT_EQ(background(), wrong_tint);
    EXPECT_FALSE(controller().check_due);

    // Returning B, then A: each tints with the retry color and frees its slot.
    tap_tile(tile_m);
    EXPECT_EQ(background(), retry_tint);
    settle();
    obj("Canvas").require<engine::image>().tint = wrong_tint;  // so the second return shows its own tint
    tap_tile(tile_q);
    EXPECT_EQ(background(), retry_tint);
    settle();
    EXPECT_EQ(controller().slot_tile, (std::vector<int>{lc::free_slot, lc::free_slot, tile_r}));
    EXPECT_TRUE(controller().check_due);

    // A, then B fill slots 0 and 1: the word is right.
    place_and_settle({tile_q, tile_m});
    EXPECT_EQ(controller().tile_slot[tile_q], 0);
    EXPECT_EQ(controller().tile_slot[tile_m], 1);
    frames(2);
    EXPECT_EQ(log.count("YOU lost"), 1);
    EXPECT_EQ(log.count("YOU WIN"), 1);
    EXPECT_EQ(background(), win_tint);
    EXPECT_TRUE(shown("end_panel"));
    expect_tiles_where_recorded(*this);
}

TEST_F(placement_level, a_tile_at_home_waits_while_every_slot_is_full) {
    open(moon_level);
    place_and_settle({tile_r, tile_q, tile_m});
    const auto records = controller().slot_tile;
    const auto home = centre("tile" + std::to_string(tile_f));
    tap_tile(tile_f);
    frames(10);
    EXPECT_EQ(controller().slot_tile, records);
    EXPECT_EQ(controller().tile_slot[tile_f], lc::not_placed);
    EXPECT_FALSE(flight(tile_f).flying());
    EXPECT_EQ(centre("tile" + std::to_string(tile_f)), home);
}

TEST_F(placement_level, a_tap_on_a_tile_in_flight_is_ignored) {
    struct flight_case {
        const char* what;
        bool from_a_slot;  // the first tap sends it home
        int frames_before_second_tap;
        int slot_after;  // where the records and the tile end up
    };
    const flight_case cases[] = {
        {"on its way to a slot", false, 0, 0},
        {"on its way to a slot, nearly there", false, 2, 0},
        {"on its way home", true, 0, lc::not_placed},
        {"on its way home, nearly there", true, 2, lc::not_placed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(moon_level);
        if (c.from_a_slot) place_and_settle({tile_q});
        tap_tile(tile_q);
        frames(c.frames_before_second_tap);
        ASSERT_TRUE(flight(tile_q).flying());
        // The button's own click: a finger's release would miss a tile that has moved on.
        click("tile" + std::to_string(tile_q));
        settle();
        EXPECT_EQ(controller().tile_slot[tile_q], c.slot_after);
        expect_records_agree(controller());
        expect_tiles_where_recorded(*this);
    }
}

TEST_F(placement_level, random_taps_keep_the_tiles_where_the_records_say_and_never_win_falsely) {
    // Level 1 (three slots, four tiles) often ends in a win; level 6 (four of seven) seldom does,
    // unless letters are bought between the taps (the last two rounds).
    std::mt19937 rng(2024);
    int wins = 0;
    int round = 0;
    for (const int level : {1, 1, 1, 1, 6, 6, 6, 6}) {
        const bool buys_letters = ++round > 6;
        open(level);
        const auto answer = controller().answer;
        const int tiles = int(controller().tiles.size());
        for (int step = 0; step < 150 && !shown("end_panel"); ++step) {
            if (buys_letters && rng() % 8 == 0) click("letter_hint_button");
            tap_tile(int(rng() % unsigned(tiles)));
            frames(int(rng() % 4));
            expect_records_agree(controller());
            // No two tiles recorded in one slot.
            std::vector<int> in_slot(answer.size(), 0);
            for (int s : controller().tile_slot)
                if (s != lc::not_placed) ++in_slot[std::size_t(s)];
            for (int n : in_slot) EXPECT_LE(n, 1);
        }
        settle();
        expect_tiles_where_recorded(*this);
        if (shown("end_panel")) {
            ++wins;
            // A win is what the tiles on the slots spell.
            for (std::size_t s = 0; s < answer.size(); ++s)
                EXPECT_EQ(core::letter_of(obj("tile" + std::to_string(controller().slot_tile[s]))).content, answer[s]);
        }
    }
    EXPECT_GT(wins, 0) << "no round reached the check of a right word";
}

TEST_F(placement_level, clues_open_strictly_in_order_and_an_index_outside_the_list_is_ignored) {
    open(moon_level);
    struct reveal_case {
        int index;
        bool by_tap;  // a tap on the card, else a direct call
        int shown_after;
    };
    const reveal_case steps[] = {
        {2, true, 1}, {1, true, 2},  {1, true, 2},   {0, false, 2},
        {2, true, 3}, {3, false, 3}, {-1, false, 3}, {99, false, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.index);
        if (s.by_tap)
            touch.tap(centre("clue" + std::to_string(s.index)));
        else
            controller().reveal_clue(s.index);
        frames();
        EXPECT_EQ(controller().next_clue, s.shown_after);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(clue_shown(*this, k), k < s.shown_after) << "clue " << k;
    }
    EXPECT_EQ(obj("clue0").children()[0]->require<audio::shaping_label>().laid_out, "ليل");
}

TEST_F(placement_level, hints_charge_what_the_stored_balance_covers_for_letters_the_player_has_not_got) {
    enum action { letter, word, place_q, place_q_m, fill_wrong, credit_40 };
    struct hint_case {
        const char* what;
        int balance;
        std::vector<action> actions;
        int balance_after;
        int flushes;
        std::vector<std::string> slots;  // hint letters after
        bool ends;                       // the word is right once the tiles land
    };
    const hint_case cases[] = {
        {"15 buys a letter", 15, {letter}, 5, 1, {"ق", "", ""}, false},
        {"15 buys no word", 15, {word}, 15, 0, {"", "", ""}, false},
        {"20 buys the word, which ends the level", 20, {word}, 0, 1, {"ق", "م", "ر"}, true},
        {"9 buys no letter", 9, {letter}, 9, 0, {"", "", ""}, false},
        {"10 buys one letter, then nothing", 10, {letter, letter}, 0, 1, {"ق", "", ""}, false},
        {"below 0 buys nothing", -5, {letter, word}, -5, 0, {"", "", ""}, false},
        {"a second letter buys the next slot", 100, {letter, letter}, 80, 2, {"ق", "م", ""}, false},
        {"three letters end the level", 100, {letter, letter, letter}, 70, 3, {"ق", "م", "ر"}, true},
        {"a letter skips a slot the player has right", 100, {place_q, letter}, 90, 1, {"", "م", ""}, false},
        {"the last missing letter ends the level", 100, {place_q_m, letter}, 90, 1, {"", "", "ر"}, true},
        {"a full wrong row: the letter's slot is cleared for it",
         100,
         {fill_wrong, letter},
         90,
         1,
         {"ق", "", ""},
         false},
        {"a full wrong row: the word puts every tile right", 100, {fill_wrong, word}, 80, 1, {"ق", "م", "ر"}, true},
        {"a word bought is not bought again", 100, {word, word, letter}, 80, 1, {"ق", "م", "ر"}, true},
        {"a credit made in the level is spent", 0, {credit_40, letter}, 30, 1, {"ق", "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt.set_prefs(std::make_unique<engine::memory_preference_store>());
        auto& store = static_cast<engine::memory_preference_store&>(prefs());
        prefs().set_int(core::keys::coins, c.balance);
        open(moon_level);
        const int flushes = store.flush_count();
        for (action a : c.actions) {
            switch (a) {
                case letter: click("letter_hint_button"); break;
                case word: click("word_hint_button"); break;
                case place_q: place_and_settle({tile_q}); break;
                case place_q_m: place_and_settle({tile_q, tile_m}); break;
                case fill_wrong: place_and_settle({tile_r, tile_f, tile_m}); break;
                case credit_40: prefs().set_int(core::keys::coins, 40); break;
            }
            settle();
        }
        frames();
        EXPECT_EQ(stored_coins(), c.balance_after);
        // Flushes of the hints; a right word adds the unlock's.
        EXPECT_EQ(store.flush_count() - flushes, c.flushes + (c.ends ? 1 : 0));
        if (c.flushes > 0) {
            EXPECT_EQ(coins_label(), std::to_string(c.balance_after));
        }
        for (int s = 0; s < 3; ++s) EXPECT_EQ(slot_hint(s), c.slots[std::size_t(s)]) << "slot " << s;
        EXPECT_EQ(shown("end_panel"), c.ends);
        expect_records_agree(controller());
        expect_tiles_where_recorded(*this);
    }
}

TEST_F(placement_level, a_bought_letter_holds_its_slot_against_taps) {
    open(moon_level);
    click("letter_hint_button");
    settle();
    // The hint brought ق into slot 0 itself, in the hint colour.
    EXPECT_EQ(controller().tile_slot[tile_q], 0);
    EXPECT_EQ(core::letter_of(obj("tile" + std::to_string(tile_q))).color,
              engine::ui_color{core::colors::hinted_letter});
    // A tap on it leaves it there; the next tapped tile goes to slot 1, never over the bought one.
    tap_tile(tile_q);
    settle();
    EXPECT_EQ(controller().tile_slot[tile_q], 0);
    place_and_settle({tile_f, tile_r});
    EXPECT_EQ(controller().tile_slot[tile_f], 1);
    EXPECT_EQ(controller().tile_slot[tile_r], 2);
    // The row is full: it is read, with the bought letter in it.
    frames();
    EXPECT_EQ(log.count("YOU lost"), 1);
    EXPECT_EQ(background(), wrong_tint);
    place_and_settle({tile_f, tile_m});  // ف goes home, م takes slot 1
    frames();
    EXPECT_EQ(log.count("YOU WIN"), 1);
    EXPECT_TRUE(shown("end_panel"));
    expect_tiles_where_recorded(*this);
}

TEST_F(placement_level, a_hint_waits_for_the_tile_it_needs_to_land) {
    // م stands wrong in slot 0 and ق, the only ق, is in the air to slot 1 (wrong there too) when
    // the letter of slot 0 is bought: م goes home, ق lands, goes home and flies on to slot 0.
    open(moon_level);
    place_and_settle({tile_m});
    tap_tile(tile_q);
    ASSERT_TRUE(flight(tile_q).flying());
    click("letter_hint_button");
    settle();
    EXPECT_EQ(controller().tile_slot[tile_q], 0);
    EXPECT_EQ(controller().tile_slot[tile_m], lc::not_placed);
    expect_records_agree(controller());
    expect_tiles_where_recorded(*this);
}

}  // namespace
}  // namespace placement_test
