// Guards the ordered-word level content: every word a real word of the dictionary, short enough
// for a block and free of repeated letters; every board a small crossword whose words cross where
// their letters agree; every theme its own; and the levels growing harder.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "core/letters.hpp"
#include "modes/ordered_word/content.hpp"
#include "support/dictionary.hpp"
#include "support/word_spread.hpp"

namespace {

namespace fs = std::filesystem;
using namespace modes::ordered_word;

const fs::path allow_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/ordered_word_allow.txt";

// Names a word in failure messages. k is an index from 0 and must be valid; it is printed from 1,
// so k = 0 reads "word 1".
std::string where(const level_content& l, std::size_t k) {
    return "level " + std::to_string(l.level) + " word " + std::to_string(k + 1) + " \"" + l.words[k].word + "\"";
}

// Cells count from 1, so 1 is taken off before dividing. With 7 columns, cell 7 gives 6 / 7 = 0
// and cell 8 gives 7 / 7 = 1.
int row_of(int cell) { return (cell - 1) / board_columns; }

TEST(ordered_word_levels, every_word_is_in_the_dictionary_or_allowed_with_a_reason) {
    std::map<std::string, std::vector<std::string>> used_at;
    for (const auto& l : ordered_word_levels().levels)
        for (std::size_t k = 0; k < l.words.size(); ++k) used_at[l.words[k].word].push_back(where(l, k));
    test::expect_words_in_dictionary(used_at, allow_file);
}

TEST(ordered_word_levels, words_fit_a_block_once_each_and_themes_are_their_own) {
    std::set<std::string> themes;
    for (const auto& l : ordered_word_levels().levels) {
        EXPECT_TRUE(themes.insert(l.theme).second) << "level " << l.level << " repeats the theme " << l.theme;
        std::istringstream parts(l.theme);
        // The theme is split on whitespace and joined again with single spaces. A leading,
        // trailing or doubled space is lost on the way, so rebuilt then differs from the theme.
        std::string part, rebuilt;
        bool letters_only = true;
        while (parts >> part) {
            letters_only = letters_only && core::base_letters(part).has_value();
            rebuilt += (rebuilt.empty() ? "" : " ") + part;
        }
        EXPECT_TRUE(letters_only && rebuilt == l.theme) << "level " << l.level << " theme: letters, single spaces";
        std::set<std::string> words;
        for (std::size_t k = 0; k < l.words.size(); ++k) {
            const auto& w = l.words[k];
            EXPECT_TRUE(words.insert(w.word).second) << where(l, k) << " appears twice in its level";
            EXPECT_GE(w.letters.size(), 3u) << where(l, k);
            EXPECT_LE(w.letters.size(), std::size_t(block_slots)) << where(l, k);
            // A set drops duplicates, so four letters with one repeated leave three and the sizes
            // differ.
            EXPECT_EQ(std::set<std::string>(w.letters.begin(), w.letters.end()).size(), w.letters.size())
                << where(l, k) << " repeats a letter";
        }
    }
}

TEST(ordered_word_levels, no_word_comes_back_in_more_than_two_levels) {
    test::levels_by_word levels_of;
    for (const auto& l : ordered_word_levels().levels)
        for (const auto& w : l.words) levels_of[w.word].insert(l.level);
    test::expect_no_word_in_more_than_two_levels(levels_of);
}

// Lays the words on an empty grid in list order, checking each as it is placed, and then scans the
// finished grid for runs of letters that no word accounts for.
TEST(ordered_word_levels, each_board_is_a_crossword_built_up_word_by_word) {
    for (const auto& l : ordered_word_levels().levels) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        std::map<int, std::string> grid;
        std::set<std::vector<int>> placed;
        for (std::size_t k = 0; k < l.words.size(); ++k) {
            const auto& cells = l.words[k].cells;
            // Across (reading from the right, so rising numbers in one row) or down (7 a letter).
            const bool across = cells[1] - cells[0] == 1;
            // The first two cells decide the direction, so a word needs at least two.
            const int stride = across ? 1 : board_columns;
            bool straight = true;
            // The row check matters for words across: cells 6, 7, 8 rise by 1 each, yet on a board
            // of 7 columns cell 8 starts the next row. Down words need no such check, as the
            // stride fixes their column.
            for (std::size_t j = 1; j < cells.size(); ++j)
                straight =
                    straight && cells[j] - cells[j - 1] == stride && (!across || row_of(cells[j]) == row_of(cells[0]));
            EXPECT_TRUE(straight) << where(l, k) << " is not one straight line across or down";
            bool crosses = false;
            for (std::size_t j = 0; j < cells.size(); ++j) {
                // Must look before the next line writes the letter, or the word would seem to
                // cross itself.
                crosses = crosses || grid.count(cells[j]);
                grid[cells[j]] = l.words[k].letters[j];
            }
            // The first word has nothing to cross. For later words the order of the list counts: a
            // word that is crossed just by those after it fails.
            EXPECT_TRUE(k == 0 || crosses) << where(l, k) << " crosses no word before it";
            placed.insert(cells);
        }
        // Letters touch only along their words: every run of two or more cells is a word.
        for (bool across : {true, false}) {
            for (int line = 0; line < board_rows; ++line) {
                std::vector<int> run;
                // Goes one step past the end, where cell becomes 0, which is no real cell. That
                // closes a run reaching the edge of the board.
                for (int i = 0; i <= board_columns; ++i) {
                    const int cell =
                        i == board_columns ? 0 : (across ? line * board_columns + i + 1 : i * board_columns + line + 1);
                    if (cell && grid.count(cell)) {
                        run.push_back(cell);
                        continue;
                    }
                    // A single cell is fine: it belongs to a word in the other direction. A longer
                    // run must equal one word's whole list of cells, so two words set end to end
                    // fail even though each is valid alone.
                    EXPECT_TRUE(run.size() < 2 || placed.count(run))
                        << "cells from " << run.front() << " spell no word";
                    run.clear();
                }
            }
        }
    }
}

TEST(ordered_word_levels, levels_grow_from_three_short_words_to_six_of_up_to_five_letters) {
    const auto& levels = ordered_word_levels().levels;
    // Both hold the previous level's totals and start at 0, so the first level passes the
    // comparisons.
    std::size_t words = 0, letters = 0;
    for (const auto& l : levels) {
        std::size_t n = 0;
        // Adds up word lengths, so a letter at a crossing counts once for each word through it.
        for (const auto& w : l.words) n += w.letters.size();
        EXPECT_GE(l.words.size(), words) << "level " << l.level << " has fewer words than the one before";
        EXPECT_GE(n, letters) << "level " << l.level << " has fewer letters than the one before";
        words = l.words.size();
        letters = n;
    }
    EXPECT_EQ(levels.front().words.size(), 3u);
    for (const auto& w : levels.front().words) EXPECT_EQ(w.letters.size(), 3u);
    EXPECT_EQ(levels.back().words.size(), 6u);
}

}  // namespace
