// Reading the level file: the real one, and small broken ones that must each stop with one clear
// error naming the file, the level and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/errors.hpp"
#include "modes/tap_to_spell/content.hpp"

namespace {

namespace fs = std::filesystem;
using modes::tap_to_spell::load_tap_to_spell_content;
using nlohmann::json;

const fs::path real_file = fs::path(HUROOF_SOURCE_DIR) / "assets/levels/tap_to_spell.json";

json real_levels() {
    std::ifstream in(real_file);
    return json::parse(in);
}

json& level_entry(json& doc, int n) {
    for (auto& e : doc["levels"])
        if (e["level"] == n) return e;
    throw std::logic_error("no level " + std::to_string(n));
}

struct temp_dir {
    fs::path dir = fs::temp_directory_path() / ("huroof-tap-content-" + std::to_string(::getpid()));
    temp_dir() { fs::create_directories(dir); }
    ~temp_dir() { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
};

TEST(tap_to_spell_content, the_game_file_puts_each_word_on_its_tiles_and_fills_the_rest) {
    const auto content = load_tap_to_spell_content(real_file);
    ASSERT_EQ(content.levels.size(), 25u);
    const auto& one = content.level(1);
    EXPECT_EQ(one.theme, "ملابس وأجزاؤها");
    // "زر" on "5-12": first letter on the first tile.
    EXPECT_EQ(one.letter[4], "ز");
    EXPECT_EQ(one.letter[11], "ر");
    EXPECT_FALSE(one.letter[0].empty());  // tile 1 is a filler in level 1
    EXPECT_THROW(content.level(26), engine::content_error);
}

TEST(tap_to_spell_content, a_broken_file_stops_with_one_error_naming_file_level_and_field) {
    struct broken_case {
        const char* what;
        std::function<void(json&)> change;
        std::vector<std::string> names;  // all must appear in the message
    };
    const broken_case cases[] = {
        {"no level array", [](json& doc) { doc.erase("levels"); }, {"field 'levels'", "missing"}},
        {"a level missing", [](json& doc) { doc["levels"].erase(doc["levels"].begin() + 6); }, {"level 7", "missing"}},
        {"no theme", [](json& doc) { level_entry(doc, 2).erase("theme"); }, {"level 2", "field 'theme'"}},
        {"too few words",
         [](json& doc) { level_entry(doc, 3)["words"].erase(0); },
         {"level 3", "field 'words'", "5 words"}},
        {"a word longer than its path",
         [](json& doc) { level_entry(doc, 1)["words"][0] = "زري"; },
         {"level 1", "field 'words[0]'", "3 letters", "5-12", "2 tiles"}},
        {"a word with a mark",
         [](json& doc) { level_entry(doc, 1)["words"][1] = "كُم"; },
         {"level 1", "field 'words[1]'"}},
        {"a filler on a word's tile",
         [](json& doc) { level_entry(doc, 1)["filler"]["5"] = "ض"; },
         {"level 1", "field 'filler.5'", "on a word's path"}},
        {"a filler off the board",
         [](json& doc) { level_entry(doc, 1)["filler"]["21"] = "ض"; },
         {"level 1", "field 'filler.21'", "not a tile"}},
        {"a tile with no letter",
         [](json& doc) { level_entry(doc, 1)["filler"].erase("1"); },
         {"level 1", "field 'filler'", "tile 1 belongs to no word"}},
        {"two letters on a filler",
         [](json& doc) { level_entry(doc, 4)["filler"]["2"] = "ضض"; },
         {"level 4", "field 'filler.2'"}},
        {"positions not a list",
         [](json& doc) { level_entry(doc, 8)["positions"] = 3; },
         {"level 8", "field 'positions'"}},
        {"a position short of tiles",
         [](json& doc) { level_entry(doc, 8)["positions"].erase(19); },
         {"level 8", "field 'positions'", "19 entries"}},
        {"a position not a pair",
         [](json& doc) { level_entry(doc, 9)["positions"][3] = json::array({1}); },
         {"level 9", "field 'positions[3]'", "[x, y]"}},
        {"a tile off the board",
         [](json& doc) {
             level_entry(doc, 9)["positions"][0] = json::array({900, 0});
         },
         {"level 9", "field 'positions[0]'", "off the board"}},
        {"a tile over another",
         [](json& doc) { level_entry(doc, 10)["positions"][5] = level_entry(doc, 10)["positions"][2]; },
         {"level 10", "field 'positions[5]'", "tile 6 overlaps tile 3"}},
    };
    const temp_dir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = real_levels();
        c.change(doc);
        const auto file = tmp.write("levels.json", doc.dump());
        try {
            load_tap_to_spell_content(file);
            ADD_FAILURE() << "no error";
        } catch (const engine::content_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            for (const auto& n : c.names) EXPECT_NE(message.find(n), std::string::npos) << n << " in: " << message;
        }
    }
}

}  // namespace
