// Reading the level file: the real one, and small broken ones that must each stop with one clear
// error naming the file, the level and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/errors.hpp"
#include "modes/letter_placement/content.hpp"
#include "support/broken_files.hpp"

namespace {

namespace fs = std::filesystem;
using modes::letter_placement::load_placement_content;
using nlohmann::json;

const fs::path real_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/letter_placement.json";

TEST(placement_content, the_game_file_gives_each_level_its_word_slots_tiles_and_clues) {
    const auto content = load_placement_content(real_file);
    ASSERT_EQ(content.levels.size(), 20u);
    const auto& one = content.level(1);
    EXPECT_EQ(one.theme, "في السماء");
    EXPECT_EQ(one.answer, (std::vector<std::string>{"ق", "م", "ر"}));
    EXPECT_EQ(one.slots, 3);
    EXPECT_EQ(one.tiles, (std::vector<std::string>{"ر", "ق", "ف", "م"}));
    EXPECT_EQ(one.clues, (std::vector<std::string>{"ليل", "هلال", "نجوم"}));
    EXPECT_EQ(one.clue_kinds, (std::vector<std::string>{"وقت", "شكل", "رفيق"}));
    EXPECT_EQ(content.level(20).answer.size(), 8u);
    EXPECT_THROW(content.level(21), engine::content_error);
}

TEST(placement_content, a_level_it_cannot_play_stops_with_one_error_naming_file_level_and_field) {
    auto mutated = [](std::function<void(json&)> change) { return test::changed(real_file, std::move(change)); };
    using test::level_entry;
    const std::vector<test::broken_file> cases = {
        {"an empty answer",
         mutated([](json& doc) { level_entry(doc, 4)["answer"] = ""; }),
         {"level 4", "field 'answer'", "is empty"}},
        {"an answer with a diacritic",
         mutated([](json& doc) { level_entry(doc, 4)["answer"] = "حِصان"; }),
         {"level 4", "field 'answer'", "base letters"}},
        {"no answer",
         mutated([](json& doc) { level_entry(doc, 2).erase("answer"); }),
         {"level 2", "field 'answer'", "missing"}},
        {"fewer slots than letters",
         mutated([](json& doc) { level_entry(doc, 8)["slots"] = 4; }),
         {"level 8", "field 'slots'", "4 slots cannot hold the 5 letters"}},
        {"more slots than the board holds",
         mutated([](json& doc) { level_entry(doc, 8)["slots"] = 9; }),
         {"level 8", "field 'slots'", "out of range (1 to 8)"}},
        {"slots as text",
         mutated([](json& doc) { level_entry(doc, 8)["slots"] = "5"; }),
         {"level 8", "field 'slots'", "whole number"}},
        {"tiles missing a letter of the answer",
         mutated([](json& doc) {
             level_entry(doc, 1)["tiles"] = {"ر", "ق", "ف", "ن"};
         }),
         {"level 1", "field 'tiles'", "cannot spell", "\"م\""}},
        {"one tile for a letter used twice",
         mutated([](json& doc) {
             level_entry(doc, 7)["tiles"] = {"ط", "ب", "ي", "ن", "ت"};
         }),
         {"level 7", "field 'tiles'", "too few \"ب\""}},
        {"a tile of two letters",
         mutated([](json& doc) { level_entry(doc, 1)["tiles"][2] = "فم"; }),
         {"level 1", "field 'tiles[2]'", "one Arabic base letter"}},
        {"a tile in a presentation form",
         mutated([](json& doc) { level_entry(doc, 1)["tiles"][2] = "\uFED3"; }),
         {"level 1", "field 'tiles[2]'", "one Arabic base letter"}},
        {"more tiles than the board holds",
         mutated([](json& doc) { level_entry(doc, 20)["tiles"].push_back("ف"); }),
         {"level 20", "field 'tiles'", "13 tiles", "holds 12"}},
        {"clue kinds shorter than the clues",
         mutated([](json& doc) { level_entry(doc, 5)["clue_kinds"].erase(2); }),
         {"level 5", "field 'clue_kinds'", "2 entries for 3 clues"}},
        {"more clue kinds than clues",
         mutated([](json& doc) { level_entry(doc, 5)["clue_kinds"].push_back("لون"); }),
         {"level 5", "field 'clue_kinds'", "4 entries for 3 clues"}},
        {"no clues",
         mutated([](json& doc) { level_entry(doc, 5)["clues"] = json::array(); }),
         {"level 5", "field 'clues'", "is empty"}},
        {"an empty clue",
         mutated([](json& doc) { level_entry(doc, 5)["clues"][1] = ""; }),
         {"level 5", "field 'clues[1]'", "empty"}},
        {"a clue that is no text",
         mutated([](json& doc) { level_entry(doc, 5)["clues"][1] = 3; }),
         {"level 5", "field 'clues[1]'", "must be a string"}},
        {"more clues than the panel shows",
         mutated([](json& doc) {
             auto& e = level_entry(doc, 5);
             for (int i = 0; i < 3; ++i) {
                 e["clues"].push_back("فرن");
                 e["clue_kinds"].push_back("أداة");
             }
         }),
         {"level 5", "field 'clues'", "at most 5"}},
        {"no theme",
         mutated([](json& doc) { level_entry(doc, 9).erase("theme"); }),
         {"level 9", "field 'theme'", "missing"}},
        {"a missing level", mutated([](json& doc) { doc["levels"].erase(10); }), {"level 11", "missing from the file"}},
        {"a level twice", mutated([](json& doc) { doc["levels"][3]["level"] = 3; }), {"level 3", "appears twice"}},
        {"not JSON", [] { return std::string("{ \"levels\": [ "); }, {"not valid JSON"}},
        {"a level out of range", mutated([](json& doc) { doc["levels"][0]["level"] = 21; }), {"#1", "(1 to 20)"}},
    };
    test::expect_each_file_refused(cases, load_placement_content);
}

}  // namespace
