// The level table and the level file: the real ones, and small broken files that must each stop
// with one clear error naming the file, the level and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/word_path.hpp"
#include "engine/errors.hpp"
#include "modes/fill_in/content.hpp"
#include "modes/fill_in/level_table.hpp"
#include "support/broken_files.hpp"

namespace {

namespace fs = std::filesystem;
using modes::fill_in::level_word;
using modes::fill_in::load_fill_in_content;
using nlohmann::json;

const fs::path real_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/fill_in.json";

TEST(fill_in_table, each_word_runs_along_a_row_from_the_right_or_down_a_column_with_a_bank_that_holds_it) {
    for (int n = 1; n <= modes::fill_in::level_count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto row = level_word(n);
        ASSERT_TRUE(row);
        const auto cells = core::split_path(row->path);
        const auto answer = core::split_path(row->answer);
        const auto bank = core::split_path(row->bank);
        EXPECT_GE(cells.size(), 4u);
        EXPECT_LE(cells.size(), 7u);
        EXPECT_EQ(answer.size(), cells.size());
        EXPECT_EQ(bank.size(), std::size_t(modes::fill_in::bank_size));
        const int step = std::stoi(cells[1]) - std::stoi(cells[0]);
        EXPECT_TRUE(step == -1 || step == modes::fill_in::board_columns) << row->path;
        for (std::size_t p = 0; p < cells.size(); ++p) {
            const int cell = std::stoi(cells[p]);
            EXPECT_GE(cell, 2);
            EXPECT_LE(cell, modes::fill_in::cell_count);
            if (p > 0) {
                EXPECT_EQ(cell - std::stoi(cells[p - 1]), step) << row->path;
            }
            // A row word stays in its row.
            if (step == -1) {
                EXPECT_EQ((cell - 1) / 7, (std::stoi(cells[0]) - 1) / 7) << row->path;
            }
        }
        std::map<std::string, int> need;
        for (const auto& l : answer) ++need[l];
        for (const auto& [l, count] : need)
            EXPECT_GE(std::count(bank.begin(), bank.end(), l), count) << "the bank lacks " << l;
    }
    EXPECT_FALSE(level_word(0));
    EXPECT_FALSE(level_word(24));
}

TEST(fill_in_content, the_game_file_shows_the_word_but_its_blanks_and_fills_the_other_cells) {
    const auto content = load_fill_in_content(real_file);
    ASSERT_EQ(content.levels.size(), 23u);
    const auto& one = content.level(1);
    EXPECT_EQ(one.clue, "طائر بحري");
    EXPECT_EQ(one.blank, (std::vector<int>{19, 17}));
    // "ن-و-ر-س" on "20-19-18-17".
    EXPECT_EQ(one.letter[19], "ن");
    EXPECT_EQ(one.letter[18], "");
    EXPECT_EQ(one.letter[17], "ر");
    EXPECT_EQ(one.letter[16], "");
    for (const auto& level : content.levels)
        for (int cell = 1; cell <= modes::fill_in::cell_count; ++cell) {
            const bool blank = std::find(level.blank.begin(), level.blank.end(), cell) != level.blank.end();
            EXPECT_EQ(level.letter[std::size_t(cell - 1)].empty(), blank)
                << "level " << level.level << " cell " << cell;
        }
    EXPECT_THROW(content.level(24), engine::content_error);
}

TEST(fill_in_content, a_broken_file_stops_with_one_error_naming_file_level_and_field) {
    using test::level_entry;
    auto mutated = [](std::function<void(json&)> change) { return test::changed(real_file, std::move(change)); };
    // Level 1's word is "20-19-18-17"; level 11's runs down "7-14-21-28-35".
    const std::vector<test::broken_file> cases = {
        {"bad JSON", [] { return std::string("{ \"levels\": [ {\"level\": 1, } ] }"); }, {"not valid JSON"}},
        {"no level array", mutated([](json& doc) { doc.erase("levels"); }), {"field 'levels'", "missing"}},
        {"no clue",
         mutated([](json& doc) { level_entry(doc, 3).erase("clue"); }),
         {"level 3", "field 'clue'", "missing"}},
        {"an empty clue",
         mutated([](json& doc) { level_entry(doc, 3)["clue"] = ""; }),
         {"level 3", "field 'clue'", "empty"}},
        {"a clue of the wrong type",
         mutated([](json& doc) { level_entry(doc, 8)["clue"] = 3; }),
         {"level 8", "field 'clue'", "must be a string"}},
        {"no blank list", mutated([](json& doc) { level_entry(doc, 4).erase("blank"); }), {"level 4", "field 'blank'"}},
        {"blanks not a list",
         mutated([](json& doc) { level_entry(doc, 4)["blank"] = 6; }),
         {"level 4", "field 'blank'", "must be an array"}},
        {"no blank cell",
         mutated([](json& doc) { level_entry(doc, 5)["blank"] = json::array(); }),
         {"level 5", "field 'blank'", "at least one"}},
        {"a blank cell off the word",
         mutated([](json& doc) { level_entry(doc, 1)["blank"][1] = 16; }),
         {"level 1", "field 'blank[1]'", "16", "20-19-18-17"}},
        {"a blank cell outside the board",
         mutated([](json& doc) { level_entry(doc, 11)["blank"][0] = 42; }),
         {"level 11", "field 'blank[0]'", "42"}},
        {"a blank cell as text",
         mutated([](json& doc) { level_entry(doc, 1)["blank"][0] = "19"; }),
         {"level 1", "field 'blank[0]'", "\"19\""}},
        {"a blank cell twice",
         mutated([](json& doc) {
             level_entry(doc, 1)["blank"] = {19, 19};
         }),
         {"level 1", "field 'blank[1]'", "twice"}},
        {"no filler object",
         mutated([](json& doc) { level_entry(doc, 10).erase("filler"); }),
         {"level 10", "field 'filler'", "missing"}},
        {"a missing filler cell",
         mutated([](json& doc) { level_entry(doc, 1)["filler"].erase("5"); }),
         {"level 1", "field 'filler'", "cell 5"}},
        {"a filler on the word",
         mutated([](json& doc) { level_entry(doc, 1)["filler"]["18"] = "ب"; }),
         {"level 1", "field 'filler.18'", "on the word"}},
        {"a filler outside the board",
         mutated([](json& doc) { level_entry(doc, 6)["filler"]["36"] = "ب"; }),
         {"level 6", "field 'filler.36'", "not a cell"}},
        {"a filler cell with a leading zero",
         mutated([](json& doc) { level_entry(doc, 6)["filler"]["09"] = "ب"; }),
         {"level 6", "field 'filler.09'"}},
        {"a filler of two letters",
         mutated([](json& doc) { level_entry(doc, 7)["filler"]["9"] = "عع"; }),
         {"level 7", "field 'filler.9'", "one Arabic base letter"}},
        {"a filler with a diacritic",
         mutated([](json& doc) { level_entry(doc, 7)["filler"]["9"] = "عَ"; }),
         {"level 7", "field 'filler.9'"}},
        {"a level twice", mutated([](json& doc) { level_entry(doc, 4)["level"] = 6; }), {"level 6", "appears twice"}},
        {"a level out of range",
         mutated([](json& doc) { level_entry(doc, 4)["level"] = 24; }),
         {"level #4", "field 'level'", "24"}},
    };
    test::expect_each_file_refused(cases, load_fill_in_content);
}

}  // namespace
