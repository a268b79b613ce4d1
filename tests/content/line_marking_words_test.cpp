// Guards the line-marking content: real words only, filler on exactly the free cells, and a board
// on which each word can be read along its own path and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/letters.hpp"
#include "core/word_path.hpp"
#include "modes/line_marking/level_table.hpp"
#include "modes/line_marking/line_marking_scene.hpp"
#include "support/dictionary.hpp"
#include "support/word_spread.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
namespace lm = modes::line_marking;

const fs::path root = HUROOF_SOURCE_DIR;
const fs::path levels_file = root / "assets/levels/line_marking.json";
const fs::path allow_file = root / "assets/levels/line_marking_allow.txt";

// words[k] belongs to the path at index k of lm::level_words, so the order in the file matters.
// The keys of filler are cell numbers, counted from 1.
struct level_words {
    int level;
    std::string theme;
    std::vector<std::vector<std::string>> words;  // letter by letter, list order
    std::map<int, std::string> filler;
};

// Unlike a wrong letter, which surfaces as a failed check, a word that cannot be split into base
// letters throws here through value(). All tests that load the levels then fail at once.
std::vector<level_words> read_levels() {
    std::ifstream in(levels_file);
    const json doc = json::parse(in);
    std::vector<level_words> out;
    for (const auto& e : doc.at("levels")) {
        level_words l{e.at("level").get<int>(), e.at("theme").get<std::string>(), {}, {}};
        for (const auto& w : e.at("words")) l.words.push_back(core::base_letters(w.get<std::string>()).value());
        // JSON object keys are strings, so the cell "12" has to be turned into the number 12. A
        // key that does not start with a number throws.
        for (const auto& [cell, letter] : e.at("filler").items()) l.filler[std::stoi(cell)] = letter.get<std::string>();
        out.push_back(l);
    }
    return out;
}

// Letters stay separate for comparing cell by cell; the joined form serves as a map or set key and
// in messages.
std::string joined(const std::vector<std::string>& letters) {
    std::string s;
    for (const auto& l : letters) s += l;
    return s;
}

// Keeps the order of the path, which is the reading order: element j is the cell that holds letter
// j of the word.
std::vector<int> cells_of(std::string_view path) {
    std::vector<int> out;
    for (const auto& c : core::split_path(path)) out.push_back(std::stoi(c));
    return out;
}

// Every straight line of `length` cells on the board, in the eight directions.
std::vector<std::vector<int>> straight_lines(const core::board_grid& grid, std::size_t length) {
    // For two cells or more, each line turns up twice, once from either end. The test for single
    // readings relies on this to notice words that read backwards.
    std::vector<std::vector<int>> out;
    for (int start = 1; start <= grid.cell_count(); ++start)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // A step of (0, 0) would stay on the start cell and build a line out of one cell
                // repeated.
                if (dr == 0 && dc == 0) continue;
                auto p = *grid.place_of(start);
                std::vector<int> line;
                for (std::size_t k = 0; k < length; ++k, p.row += dr, p.column += dc) {
                    const auto cell = grid.cell_at(p);
                    // An empty result means the line has left the board. A line of three that
                    // starts one cell from the edge and heads towards it stops at two cells, and
                    // the length check below drops it.
                    if (!cell) break;
                    line.push_back(*cell);
                }
                if (line.size() == length) out.push_back(line);
            }
    return out;
}

// Every path of `length` cells through horizontal and vertical neighbours, no cell twice: the
// paths a player could trace on a board whose words bend.
void bending_paths(const core::board_grid& grid, std::vector<int>& path, std::size_t length,
                   std::vector<std::vector<int>>& out) {
    // Depth-first search that extends path by one cell per call. The caller must seed path with a
    // start cell, because the next step reads path.back(). Results are appended to out, so lines
    // already in it are kept.
    if (path.size() == length) {
        out.push_back(path);
        return;
    }
    const auto p = *grid.place_of(path.back());
    for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        const auto next = grid.cell_at({p.row + dr, p.column + dc});
        // Searching the path itself is enough to stop a cell from being used twice, as it holds
        // just the cells of the current branch.
        if (!next || std::find(path.begin(), path.end(), *next) != path.end()) continue;
        path.push_back(*next);
        bending_paths(grid, path, length, out);
        // Undoes the push, so the next neighbour starts from the same path.
        path.pop_back();
    }
}

TEST(line_marking_words, every_word_is_in_the_arabic_dictionary_or_allowed_with_a_reason) {
    std::map<std::string, std::vector<std::string>> used_at;
    for (const auto& l : read_levels())
        for (std::size_t k = 0; k < l.words.size(); ++k)
            used_at[joined(l.words[k])].push_back("level " + std::to_string(l.level) + " word " +
                                                  std::to_string(k + 1));
    test::expect_words_in_dictionary(used_at, allow_file);
}

// Starts from the full board and strikes off the cells of each word; the filler must match what is
// left. On a board of 6 cells with words on 1 2 3 and 4 5, the filler must be cell 6 alone.
TEST(line_marking_words, filler_covers_exactly_the_cells_off_the_words) {
    const auto levels = read_levels();
    ASSERT_EQ(levels.size(), std::size_t(lm::level_count));
    for (const auto& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        const auto grid = lm::board_of(l.level);
        const auto paths = lm::level_words(l.level);
        // Stops before the loop below, which indexes words by path number.
        ASSERT_EQ(l.words.size(), paths.size());
        std::set<int> free;
        for (int cell = 1; cell <= grid.cell_count(); ++cell) free.insert(cell);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const auto cells = cells_of(paths[k]);
            EXPECT_EQ(l.words[k].size(), cells.size()) << joined(l.words[k]);
            // erase returns 0 when the cell is already struck off, which also happens for a number
            // outside the board.
            for (int c : cells) EXPECT_TRUE(free.erase(c)) << "cell " << c << " is on two words";
        }
        std::set<int> filled;
        for (const auto& [cell, letter] : l.filler) filled.insert(cell);
        // Comparing whole sets catches both errors: a free cell without filler, and filler placed
        // on a word or off the board.
        EXPECT_EQ(filled, free);
    }
}

TEST(line_marking_words, each_word_reads_along_its_own_path_and_along_no_other) {
    for (const auto& l : read_levels()) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        const auto grid = lm::board_of(l.level);
        const auto paths = lm::level_words(l.level);
        // Begins with the filler and then writes the words in, giving the full board the player
        // sees. Letter j goes to cell j of the path, which relies on the equal lengths checked in
        // the filler test.
        std::map<int, std::string> board = l.filler;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const auto cells = cells_of(paths[k]);
            for (std::size_t j = 0; j < cells.size(); ++j) board[cells[j]] = l.words[k][j];
        }
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const auto& word = l.words[k];
            auto candidates = straight_lines(grid, word.size());
            // Level 3's words bend, so a player may look for them along any bending path too.
            if (l.level == 3)
                for (int start = 1; start <= grid.cell_count(); ++start) {
                    std::vector<int> path{start};
                    // These paths include straight ones, so in level 3 a row or column is in
                    // candidates twice. A word lying straight along one would count as two
                    // readings and fail: words there have to bend or run diagonally.
                    bending_paths(grid, path, word.size(), candidates);
                }
            const auto own = cells_of(paths[k]);
            int readings = 0;
            for (const auto& line : candidates) {
                bool spells = true;
                for (std::size_t j = 0; j < word.size() && spells; ++j) spells = board[line[j]] == word[j];
                if (!spells) continue;
                ++readings;
                // Vectors compare in order, so the word's own cells read backwards count as
                // another line. Letters A B A on cells 1 2 3 also read on 3 2 1, which fails here.
                EXPECT_EQ(line, own) << joined(word) << " can also be read on another line";
            }
            // Zero readings fail as well. That happens when a word's path is not among the
            // candidates, for example a bent word outside level 3.
            EXPECT_EQ(readings, 1) << joined(word);
        }
    }
}

TEST(line_marking_words, no_word_reads_the_same_backwards_or_repeats_and_no_theme_repeats) {
    std::set<std::string> themes;
    for (const auto& l : read_levels()) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        EXPECT_TRUE(themes.insert(l.theme).second) << "theme " << l.theme << " is used twice";
        // Starts empty for each level, while themes spans them all. Words shared between levels
        // are left to the next test.
        std::set<std::string> seen;
        for (const auto& word : l.words) {
            // A palindrome traced backwards would look found and be a miss.
            EXPECT_NE(word, std::vector<std::string>(word.rbegin(), word.rend())) << joined(word);
            EXPECT_TRUE(seen.insert(joined(word)).second) << joined(word);
        }
    }
}

// Records the level number under each word, not the number of uses, since repeats inside a level
// are refused by the test above.
TEST(line_marking_words, no_word_comes_back_in_more_than_two_levels) {
    test::levels_by_word levels_of;
    for (const auto& l : read_levels())
        for (const auto& word : l.words) levels_of[joined(word)].insert(l.level);
    test::expect_no_word_in_more_than_two_levels(levels_of);
}

}  // namespace
