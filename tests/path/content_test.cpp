// Reading the level file: the real one, and small broken ones that must each stop with one
// clear error naming the file, the level and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/word_path.hpp"
#include "engine/errors.hpp"
#include "modes/path/content.hpp"
#include "support/broken_files.hpp"

namespace {

namespace fs = std::filesystem;
using modes::path::load_path_content;
using nlohmann::json;

const fs::path real_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/path.json";

TEST(path_content, the_game_file_lays_each_word_along_its_path_and_fills_the_other_cells) {
    const auto content = load_path_content(real_file);
    ASSERT_EQ(content.levels.size(), 29u);
    const auto& one = content.level(1);
    EXPECT_EQ(one.theme, "سفر");
    // "حقائب" on "1-8-15-22-29": first letter on the first cell.
    EXPECT_EQ(one.cell[0], "ح");
    EXPECT_EQ(one.cell[7], "ق");
    EXPECT_EQ(one.cell[28], "ب");
    const auto& three = content.level(3);
    EXPECT_EQ(three.cell[4], "م");  // a filler cell
    for (const auto& level : content.levels)
        for (const auto& letter : level.cell) EXPECT_FALSE(letter.empty()) << "level " << level.level;
    EXPECT_THROW(content.level(30), engine::content_error);
}

TEST(path_content, a_broken_file_stops_with_one_error_naming_file_level_and_field) {
    using test::level_entry;
    auto mutated = [](std::function<void(json&)> change) { return test::changed(real_file, std::move(change)); };
    const std::vector<test::broken_file> cases = {
        {"bad JSON", [] { return std::string("{ \"levels\": [ {\"level\": 1, } ] }"); }, {"not valid JSON", "line 1"}},
        {"not an object", [] { return std::string("[1, 2]"); }, {"must hold an object"}},
        {"no level array", mutated([](json& doc) { doc.erase("levels"); }), {"field 'levels'", "missing"}},
        {"a word shorter than its path",
         mutated([](json& doc) { level_entry(doc, 5)["words"][2] = "محاس"; }),
         {"level 5", "field 'words[2]'", "4 letters", "31-24-17-10-11", "5 cells"}},
        {"a letter with a diacritic",
         mutated([](json& doc) { level_entry(doc, 2)["words"][0] = "حِصان"; }),
         {"level 2", "field 'words[0]'", "Arabic base letters"}},
        {"a Latin word",
         mutated([](json& doc) { level_entry(doc, 2)["words"][1] = "arnb"; }),
         {"level 2", "field 'words[1]'"}},
        {"a missing filler cell",
         mutated([](json& doc) { level_entry(doc, 3)["filler"].erase("5"); }),
         {"level 3", "field 'filler'", "cell 5"}},
        {"a filler on a word's cell",
         mutated([](json& doc) { level_entry(doc, 1)["filler"]["1"] = "ب"; }),
         {"level 1", "field 'filler.1'", "on a word's path"}},
        {"a filler outside the board",
         mutated([](json& doc) { level_entry(doc, 5)["filler"]["36"] = "ب"; }),
         {"level 5", "field 'filler.36'", "not a cell"}},
        {"a filler cell with a leading zero",
         mutated([](json& doc) { level_entry(doc, 5)["filler"]["027"] = "ب"; }),
         {"level 5", "field 'filler.027'"}},
        {"a filler of two letters",
         mutated([](json& doc) { level_entry(doc, 7)["filler"]["9"] = "عع"; }),
         {"level 7", "field 'filler.9'", "one Arabic base letter"}},
        {"a filler digit",
         mutated([](json& doc) { level_entry(doc, 7)["filler"]["9"] = "7"; }),
         {"level 7", "field 'filler.9'"}},
        {"a missing level",
         mutated([](json& doc) { test::drop_level(doc, 12); }),
         {"level 12", "missing from the file"}},
        {"a level twice", mutated([](json& doc) { level_entry(doc, 4)["level"] = 6; }), {"level 6", "appears twice"}},
        {"a level out of range",
         mutated([](json& doc) { level_entry(doc, 4)["level"] = 30; }),
         {"level #4", "field 'level'", "30"}},
        {"words of the wrong type",
         mutated([](json& doc) { level_entry(doc, 4)["words"] = "شارع"; }),
         {"level 4", "field 'words'", "must be an array"}},
        {"a word count that differs",
         mutated([](json& doc) { level_entry(doc, 4)["words"].erase(0); }),
         {"level 4", "field 'words'", "6 words", "7"}},
        {"a theme of the wrong type",
         mutated([](json& doc) { level_entry(doc, 8)["theme"] = 3; }),
         {"level 8", "field 'theme'", "must be a string"}},
        {"a level number as text",
         mutated([](json& doc) { level_entry(doc, 9)["level"] = "9"; }),
         {"level #9", "field 'level'", "whole number"}},
        {"no filler object",
         mutated([](json& doc) { level_entry(doc, 10).erase("filler"); }),
         {"level 10", "field 'filler'", "missing"}},
    };
    test::expect_each_file_refused(cases, load_path_content);
}

}  // namespace
