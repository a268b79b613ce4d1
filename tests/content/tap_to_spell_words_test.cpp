// Guards the tap-to-spell level content: every word a real word of its path's length, themes
// that do not repeat, tiles that never overlap and stay within a thumb's reach, and boards on
// which no word can be spelt on other tiles than its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/word_path.hpp"
#include "modes/tap_to_spell/content.hpp"
#include "support/dictionary.hpp"
#include "support/word_spread.hpp"

namespace {

namespace fs = std::filesystem;
using namespace modes::tap_to_spell;

const fs::path root = HUROOF_SOURCE_DIR;
const tap_to_spell_content& content() {
    static const tap_to_spell_content c = load_tap_to_spell_content(root / "assets/levels/tap_to_spell.json");
    return c;
}

std::string where(int level, std::size_t k) {
    return "level " + std::to_string(level) + " word " + std::to_string(k + 1);
}

TEST(tap_to_spell_words, every_word_is_in_the_arabic_dictionary_or_allowed_with_a_reason) {
    std::map<std::string, std::vector<std::string>> used_at;
    for (const auto& level : content().levels)
        for (std::size_t k = 0; k < level.words.size(); ++k) used_at[level.words[k]].push_back(where(level.level, k));
    std::size_t total = 0;
    for (const auto& level : content().levels) total += level.words.size();
    EXPECT_EQ(total, 181u);
    test::expect_words_in_dictionary(used_at, root / "assets/levels/tap_to_spell_allow.txt");
}

TEST(tap_to_spell_words, themes_are_short_and_do_not_repeat) {
    std::set<std::string> themes;
    for (const auto& level : content().levels) {
        EXPECT_TRUE(themes.insert(level.theme).second) << "level " << level.level << " repeats " << level.theme;
        EXPECT_LE(level.theme.size(), 40u) << "level " << level.level;  // bytes: a short title
        for (const auto& w : level.words) EXPECT_NE(level.theme, w) << "level " << level.level;
    }
}

// Bare words and bare titles: the article never fills a path, and a title that is one noun does not
// carry it either (زمن, not الزمن); inside a phrase it belongs (جسم الإنسان).
TEST(tap_to_spell_words, words_and_titles_start_without_the_article) {
    const std::string article = "\u0627\u0644";
    for (const auto& level : content().levels) {
        EXPECT_FALSE(level.theme.starts_with(article)) << "level " << level.level << " title " << level.theme;
        for (std::size_t k = 0; k < level.words.size(); ++k)
            EXPECT_FALSE(level.words[k].starts_with(article)) << where(level.level, k) << " " << level.words[k];
    }
}

TEST(tap_to_spell_words, no_word_comes_back_in_more_than_two_levels) {
    test::levels_by_word levels_of;
    for (const auto& level : content().levels)
        for (const auto& w : level.words) levels_of[w].insert(level.level);
    test::expect_no_word_in_more_than_two_levels(levels_of);
}

// The rule that keeps a right-looking entry from being refused: the game matches tile names, so a
// word whose letters could also be tapped on other tiles (a letter that appears on two tiles, or
// twice in one word) would show the player the right word and find nothing. Checked directly:
// every way to pick, for each letter of a word, a tile that carries it (a tile may be tapped more
// than once) is counted, and each word must have exactly one, its own path.
TEST(tap_to_spell_words, each_word_can_be_spelt_on_its_own_tiles_only) {
    for (const auto& level : content().levels) {
        std::map<std::string, int> tiles_with;
        for (const auto& letter : level.letter) ++tiles_with[letter];
        const auto paths = level_words(level.level);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            long spellings = 1;
            for (const auto& tile : core::split_path(paths[k]))
                spellings *= tiles_with[level.letter[std::size_t(std::stoi(tile) - 1)]];
            EXPECT_EQ(spellings, 1) << where(level.level, k) << " \"" << level.words[k] << "\" can be spelt "
                                    << spellings << " ways";
        }
    }
}

TEST(tap_to_spell_words, tiles_sit_apart_inside_the_board_and_spread_over_it) {
    const float apart = tile_side + tile_gap;
    for (const auto& level : content().levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
        for (int a = 0; a < tile_count; ++a) {
            const auto p = level.position[std::size_t(a)];
            EXPECT_LE(std::abs(p.x) + tile_side / 2, 500.f) << "tile " << a + 1;  // inside the board's back
            EXPECT_LE(std::abs(p.y) + tile_side / 2, 400.f) << "tile " << a + 1;
            min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
            min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
            for (int b = a + 1; b < tile_count; ++b) {
                const auto d = p - level.position[std::size_t(b)];
                EXPECT_TRUE(std::abs(d.x) >= apart || std::abs(d.y) >= apart) << "tiles " << a + 1 << " and " << b + 1;
            }
        }
        // Spread over the board, not bunched in one corner of it.
        EXPECT_GE(max_x - min_x, 600.f);
        EXPECT_GE(max_y - min_y, 400.f);
    }
}

}  // namespace
