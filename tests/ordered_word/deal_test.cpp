// The deal, with a scripted random source: which tile each letter lands on and the slot path
// the player must trace.
#include <gtest/gtest.h>

#include <deque>

#include "core/letters.hpp"
#include "modes/ordered_word/block_generator.hpp"

namespace {

using namespace modes::ordered_word;

slot_draw scripted(std::deque<int> draws, std::vector<int>* choices_seen = nullptr) {
    auto queue = std::make_shared<std::deque<int>>(std::move(draws));
    return [queue, choices_seen](int choices) {
        if (choices_seen) choices_seen->push_back(choices);
        const int d = queue->empty() ? 0 : queue->front();
        if (!queue->empty()) queue->pop_front();
        return d;
    };
}

std::vector<std::string> letters(const char* word) { return *core::base_letters(word); }

TEST(ordered_word_deal, letters_draw_from_the_free_slots_and_the_last_takes_the_lowest_left) {
    struct deal_case {
        const char* what;
        const char* word;
        std::deque<int> draws;
        std::string path;
        std::vector<int> choices;  // how many slots each drawn letter chose among
    };
    const deal_case cases[] = {
        {"three letters: slot 4, then slot 2, then the lowest left", "قمر", {3, 1}, "4-2-1", {5, 4}},
        {"five letters fill every slot", "سيارة", {4, 0, 2, 0}, "5-1-4-2-3", {5, 4, 3, 2}},
        {"five letters always drawing the first", "سيارة", {0, 0, 0, 0}, "1-2-3-4-5", {5, 4, 3, 2}},
        {"one letter takes slot 1 and draws nothing", "و", {}, "1", {}},
        {"a draw beyond the choices is held to the last", "قمر", {9, -3}, "5-1-2", {5, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> seen;
        const auto word = letters(c.word);
        const dealt_word d = deal_word(word, scripted(c.draws, &seen));
        EXPECT_EQ(d.slot_path, c.path);
        EXPECT_EQ(seen, c.choices);
        int on_tiles = 0;
        for (std::size_t i = 0; i < d.slots.size(); ++i) EXPECT_EQ(d.letter_on[std::size_t(d.slots[i] - 1)], word[i]);
        for (const auto& l : d.letter_on) on_tiles += !l.empty();
        EXPECT_EQ(on_tiles, int(word.size())) << "the slots no letter takes stay empty";
    }
}

TEST(ordered_word_deal, the_same_seed_deals_every_level_the_same_whatever_was_drawn_before) {
    const auto& content = ordered_word_levels();
    auto deal_of = [&](std::uint64_t seed, int level, int drawn_before) {
        engine::random_source game(seed);
        for (int i = 0; i < drawn_before; ++i) game.range(0, 100);
        auto stream = deal_stream(game, level);
        std::vector<std::string> paths;
        for (const auto& d : deal_level(content.level(level), draw_from(stream))) paths.push_back(d.slot_path);
        return paths;
    };
    for (int level : {1, 7, 20}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(deal_of(42, level, 0), deal_of(42, level, 0));
        EXPECT_EQ(deal_of(42, level, 0), deal_of(42, level, 5)) << "the game's own draws leave a level's deal alone";
    }
    // Other seeds and other levels deal otherwise: over twenty seeds level 20's six words are
    // never dealt the same twice.
    std::set<std::vector<std::string>> deals;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) deals.insert(deal_of(seed, 20, 0));
    EXPECT_EQ(deals.size(), 20u);
    engine::random_source game(42);
    EXPECT_NE(deal_stream(game, 1).range(0, 1 << 30), deal_stream(game, 2).range(0, 1 << 30));
}

}  // namespace
