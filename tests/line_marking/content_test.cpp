// Reading the level file: the real one, and small broken ones that must each stop with one
// clear error naming the file, the level and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/errors.hpp"
#include "modes/line_marking/content.hpp"
#include "support/broken_files.hpp"

namespace {

namespace fs = std::filesystem;
using modes::line_marking::load_line_marking_content;
using nlohmann::json;
using test::level_entry;

const fs::path real_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/line_marking.json";

TEST(line_marking_content, the_game_file_lays_each_word_along_its_path_on_five_or_six_rows) {
    const auto content = load_line_marking_content(real_file);
    ASSERT_EQ(content.levels.size(), 28u);
    for (const auto& level : content.levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_EQ(level.cell.size(), modes::line_marking::has_top_row(level.level) ? 42u : 35u);
        for (const auto& letter : level.cell) EXPECT_FALSE(letter.empty());
    }
    // Level 1's first word on "1-8-15", and level 23's fourth on "36-1-8-15-22".
    const auto& one = content.level(1);
    EXPECT_EQ(one.cell[0] + one.cell[7] + one.cell[14], one.words[0]);
    const auto& twenty_three = content.level(23);
    EXPECT_EQ(twenty_three.cell[35] + twenty_three.cell[0], twenty_three.words[3].substr(0, 4));
    EXPECT_THROW(content.level(29), engine::content_error);
}

TEST(line_marking_content, a_broken_file_stops_with_one_error_naming_file_level_and_field) {
    auto mutated = [](std::function<void(json&)> change) { return test::changed(real_file, change); };
    const std::vector<test::broken_file> cases = {
        {"bad JSON", [] { return std::string("{ \"levels\": [ {\"level\": 1, } ] }"); }, {"not valid JSON"}},
        {"no level array", mutated([](json& doc) { doc.erase("levels"); }), {"field 'levels'", "missing"}},
        {"a word longer than its path",
         mutated([](json& doc) { level_entry(doc, 1)["words"][0] = "بصلة"; }),
         {"level 1", "field 'words[0]'", "4 letters", "1-8-15", "3 cells"}},
        {"a word with a diacritic",
         mutated([](json& doc) { level_entry(doc, 4)["words"][2] = "حُوت"; }),
         {"level 4", "field 'words[2]'", "Arabic base letters"}},
        {"a word count that differs",
         mutated([](json& doc) { level_entry(doc, 28)["words"].erase(9); }),
         {"level 28", "field 'words'", "9 words", "10"}},
        {"a missing filler cell on the sixth row",
         mutated([](json& doc) { level_entry(doc, 22)["filler"].erase("38"); }),
         {"level 22", "field 'filler'", "cell 38"}},
        {"a sixth-row filler on a five-row board",
         mutated([](json& doc) { level_entry(doc, 3)["filler"]["36"] = "ب"; }),
         {"level 3", "field 'filler.36'", "not a cell", "1 to 35"}},
        {"a filler beyond the sixth row",
         mutated([](json& doc) { level_entry(doc, 24)["filler"]["43"] = "ب"; }),
         {"level 24", "field 'filler.43'", "1 to 42"}},
        {"a filler on a word's cell",
         mutated([](json& doc) { level_entry(doc, 2)["filler"]["2"] = "ب"; }),
         {"level 2", "field 'filler.2'", "on a word's path"}},
        {"a filler of two letters",
         mutated([](json& doc) { level_entry(doc, 3)["filler"]["6"] = "عع"; }),
         {"level 3", "field 'filler.6'", "one Arabic base letter"}},
        {"a missing theme",
         mutated([](json& doc) { level_entry(doc, 9).erase("theme"); }),
         {"level 9", "field 'theme'"}},
        {"a missing level",
         mutated([](json& doc) { test::drop_level(doc, 12); }),
         {"level 12", "missing from the file"}},
        {"a level out of range",
         mutated([](json& doc) { level_entry(doc, 4)["level"] = 29; }),
         {"level #4", "field 'level'", "29"}},
    };
    test::expect_each_file_refused(cases, load_line_marking_content);
}

}  // namespace
