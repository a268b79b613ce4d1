// Guards the fill-in level content as an editor would: every answer is a real word or allowed
// with its reason, every clue is a short Arabic phrase of its own, the blanks leave the player
// something to fill and end the word, and no filler spells the answer a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/letters.hpp"
#include "core/word_path.hpp"
#include "modes/fill_in/content.hpp"
#include "modes/fill_in/level_table.hpp"
#include "support/dictionary.hpp"

namespace {

namespace fs = std::filesystem;
using modes::fill_in::cell_count;
using modes::fill_in::level_count;
using modes::fill_in::level_word;

const fs::path root = HUROOF_SOURCE_DIR;

const modes::fill_in::fill_in_content& levels() {
    static const auto content = modes::fill_in::load_fill_in_content(root / "assets/levels/fill_in.json");
    return content;
}

std::string word_of(int level) {
    std::string w;
    for (const auto& l : core::split_path(level_word(level)->answer)) w += l;
    return w;
}

TEST(fill_in_words, every_answer_is_in_the_dictionary_or_allowed_with_a_reason) {
    std::map<std::string, std::vector<std::string>> used_at;
    for (int n = 1; n <= level_count; ++n) used_at[word_of(n)].push_back("level " + std::to_string(n));
    test::expect_words_in_dictionary(used_at, root / "assets/levels/fill_in_allow.txt");
}

TEST(fill_in_words, every_clue_is_a_short_arabic_phrase_used_once) {
    std::set<std::string> seen;
    for (const auto& level : levels().levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        std::istringstream parts(level.clue);
        std::string rebuilt;
        int words = 0;
        for (std::string part; parts >> part; ++words) {
            EXPECT_TRUE(core::base_letters(part)) << "\"" << part << "\" is not Arabic letters only";
            rebuilt += (rebuilt.empty() ? "" : " ") + part;
        }
        EXPECT_EQ(rebuilt, level.clue) << "single spaces between words";
        EXPECT_GE(words, 1);
        EXPECT_LE(words, 4) << "a clue fits the title line";
        EXPECT_TRUE(seen.insert(level.clue).second) << "the clue repeats another level's";
        EXPECT_EQ(level.clue.find(word_of(level.level)), std::string::npos) << "the clue gives the answer away";
    }
}

TEST(fill_in_words, blanks_leave_a_letter_shown_and_no_shown_letter_after_the_last_blank) {
    for (const auto& level : levels().levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const auto cells = core::split_path(level_word(level.level)->path);
        std::size_t last_blank = 0, shown = 0;
        for (std::size_t p = 0; p < cells.size(); ++p) {
            if (level.letter[std::size_t(std::stoi(cells[p]) - 1)].empty())
                last_blank = p;
            else
                ++shown;
        }
        EXPECT_EQ(last_blank, cells.size() - 1) << "the word's last tile must be blank";
        EXPECT_GE(shown, 1u) << "a word with every tile blank gives the player nothing to go on";
        EXPECT_GE(level.blank.size(), 1u);
    }
}

// Every path of neighbouring tiles (diagonals too, no tile twice) that spells `letters` on a
// board holding `board` (the word's tiles with their answer letters), as word paths.
std::vector<std::string> paths_spelling(const std::array<std::string, cell_count>& board,
                                        const std::vector<std::string>& letters) {
    std::vector<std::string> found;
    std::vector<int> path;
    std::function<void(int)> walk = [&](int cell) {
        if (board[std::size_t(cell - 1)] != letters[path.size()]) return;
        path.push_back(cell);
        if (path.size() == letters.size()) {
            std::vector<std::string> names;
            for (int c : path) names.push_back(std::to_string(c));
            found.push_back(core::join_path(names));
        } else {
            const int row = (cell - 1) / 7, col = (cell - 1) % 7;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = row + dr, c = col + dc;
                    if ((dr || dc) && r >= 0 && r < 5 && c >= 0 && c < 7 &&
                        std::find(path.begin(), path.end(), r * 7 + c + 1) == path.end())
                        walk(r * 7 + c + 1);
                }
        }
        path.pop_back();
    };
    for (int cell = 1; cell <= cell_count; ++cell) walk(cell);
    return found;
}

TEST(fill_in_words, the_filler_never_spells_the_answer_along_another_path) {
    for (const auto& level : levels().levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const auto row = *level_word(level.level);
        auto board = level.letter;
        const auto cells = core::split_path(row.path);
        const auto answer = core::split_path(row.answer);
        for (std::size_t p = 0; p < cells.size(); ++p) board[std::size_t(std::stoi(cells[p]) - 1)] = answer[p];
        EXPECT_EQ(paths_spelling(board, answer), std::vector<std::string>{std::string(row.path)});
    }
}

}  // namespace
