// Reading level files: the game's own loads, and each way a file can be broken is refused with
// one message naming the file, the level and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/assets.hpp"
#include "engine/errors.hpp"
#include "modes/ordered_word/content.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace modes::ordered_word;

json game_file() {
    std::ifstream in(core::assets_root() / "levels" / "ordered_word.json");
    return json::parse(in);
}

TEST(ordered_word_content, the_game_file_loads_every_level_with_its_words_and_turns) {
    const auto& content = ordered_word_levels();
    ASSERT_EQ(content.levels.size(), std::size_t(level_count));
    const auto& first = content.level(1);
    EXPECT_EQ(first.theme, "حيوانات برية");
    ASSERT_EQ(first.words.size(), 3u);
    EXPECT_EQ(first.words[0].word, "فيل");
    EXPECT_EQ(first.words[0].cells, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(first.tiles[1].angle, 357.f);
    EXPECT_EQ(first.tiles[1].turn, turn_direction::up);
    EXPECT_THROW(content.level(21), engine::content_error);
}

TEST(ordered_word_content, angles_are_brought_into_one_turn) {
    const std::pair<double, float> cases[] = {{0, 0},   {359.5, 359.5f}, {360, 0},    {-4, 356},
                                              {725, 5}, {-1e-9, 0},      {1e300, 0.f}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(normalised_angle(in), out) << in;
}

struct broken_case {
    const char* what;
    std::function<void(json&)> damage;
    std::string message;  // after "FILE: "
};

TEST(ordered_word_content, content_that_cannot_be_dealt_or_flown_is_refused_naming_file_level_and_field) {
    auto lvl = [](json& doc, int n) -> json& { return doc["levels"][std::size_t(n - 1)]; };
    const broken_case cases[] = {
        {"no words", [&](json& doc) { lvl(doc, 3)["words"] = json::array(); },
         "level 3: field 'words': is empty: a level needs at least one word to deal"},
        {"a word longer than a block",
         [&](json& doc) {
             lvl(doc, 2)["words"][1] = {{"word", "برتقال"}, {"cells", "1-2-3-4-5-6"}};
         },
         "level 2: field 'words[1].word': \"برتقال\" has 6 letters; a block has 5 tiles"},
        {"a repeated letter", [&](json& doc) { lvl(doc, 4)["words"][0]["word"] = "ممر"; },
         "level 4: field 'words[0].word': \"ممر\" repeats a letter"},
        {"fewer cells than letters", [&](json& doc) { lvl(doc, 1)["words"][2]["cells"] = "15-16"; },
         "level 1: field 'words[2].cells': has 2 cells for a word of 3 letters"},
        {"a cell off the board", [&](json& doc) { lvl(doc, 1)["words"][0]["cells"] = "3-4-50"; },
         "level 1: field 'words[0].cells': \"50\" is not a cell of the board (1 to 49)"},
        {"a cell with a leading zero", [&](json& doc) { lvl(doc, 1)["words"][0]["cells"] = "03-4-5"; },
         "level 1: field 'words[0].cells': \"03\" is not a cell"},
        {"an empty element", [&](json& doc) { lvl(doc, 1)["words"][0]["cells"] = "3--5"; },
         "level 1: field 'words[0].cells': \"\" is not a cell"},
        {"a cell named twice", [&](json& doc) { lvl(doc, 1)["words"][0]["cells"] = "3-4-3"; },
         "level 1: field 'words[0].cells': names cell 3 twice"},
        {"two letters in one cell", [&](json& doc) { lvl(doc, 1)["words"][2]["cells"] = "3-16-17"; },
         "level 1: field 'words[2].cells': cell 3 gets ق here but ف from words[0]"},
        {"cells missing", [&](json& doc) { lvl(doc, 5)["words"][1].erase("cells"); },
         "level 5: field 'words[1].cells': missing"},
        {"a word that is not a string", [&](json& doc) { lvl(doc, 5)["words"][1]["word"] = 7; },
         "level 5: field 'words[1].word': must be a string"},
        {"a word entry that is not an object", [&](json& doc) { lvl(doc, 5)["words"][1] = "قمر"; },
         "level 5: field 'words[1]': must be an object, not string"},
        {"four tile turns", [&](json& doc) { lvl(doc, 6)["tiles"].erase(4); },
         "level 6: field 'tiles': has 4 entries; a block has 5 tiles"},
        {"a turn that never brings its tile upright",
         [&](json& doc) {
             lvl(doc, 7)["tiles"][2] = {{"angle", 12}, {"turn", "none"}};
         },
         "level 7: field 'tiles[2]': a tile resting at 12 degrees that does not turn never comes upright"},
        {"an unknown turn", [&](json& doc) { lvl(doc, 7)["tiles"][0]["turn"] = "sideways"; },
         "level 7: field 'tiles[0].turn': \"sideways\" must be down, up or none"},
        {"an angle that is not a number", [&](json& doc) { lvl(doc, 8)["tiles"][3]["angle"] = "5"; },
         "level 8: field 'tiles[3].angle': must be a number of degrees"},
        {"a missing level", [&](json& doc) { doc["levels"].erase(19); }, "level 20: missing from the file"},
        {"no theme", [&](json& doc) { lvl(doc, 9).erase("theme"); }, "level 9: field 'theme': missing"},
    };
    const fs::path dir = fs::temp_directory_path() / ("huroof-ow-content-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "ordered_word.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = game_file();
        c.damage(doc);
        std::ofstream(file) << doc.dump(2);
        try {
            load_ordered_word_content(file);
            ADD_FAILURE() << "loaded";
        } catch (const engine::content_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string() + ": " + c.message), std::string::npos)
                << error.what();
        }
    }
    // A turn of 0.5 degrees with no turning is cut to 0: upright already, so it is accepted.
    json doc = game_file();
    doc["levels"][0]["tiles"][0] = {{"angle", 0.5}, {"turn", "none"}};
    std::ofstream(file) << doc.dump(2);
    EXPECT_NO_THROW(load_ordered_word_content(file));
    fs::remove_all(dir);
}

}  // namespace
