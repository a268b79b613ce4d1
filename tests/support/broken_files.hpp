#pragma once
// Broken level files for the content tests of every mode: each case is the game's own file with
// one change (or a text of its own), and loading it must stop with one content_error that starts
// with the file's path and names the level and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.hpp"

namespace test {

struct broken_file {
    const char* what;
    std::function<std::string()> text;
    std::vector<std::string> names;  // all must appear in the message
};

// The entry of level n in a level file's document.
inline nlohmann::json& level_entry(nlohmann::json& doc, int n) {
    for (auto& e : doc["levels"])
        if (e["level"] == n) return e;
    throw std::logic_error("no level " + std::to_string(n));
}

// Takes level n out of a level file's document.
inline void drop_level(nlohmann::json& doc, int n) {
    auto& levels = doc["levels"];
    for (auto it = levels.begin(); it != levels.end(); ++it)
        if ((*it)["level"] == n) {
            levels.erase(it);
            return;
        }
    throw std::logic_error("no level " + std::to_string(n));
}

// The text of `file` after `change`.
inline std::function<std::string()> changed(const std::filesystem::path& file,
                                            std::function<void(nlohmann::json&)> change) {
    return [file, change] {
        std::ifstream in(file);
        auto doc = nlohmann::json::parse(in);
        change(doc);
        return doc.dump();
    };
}

// Writes each case to a file of its own and loads it with `load`; a missing file fails too.
template <class Load>
void expect_each_file_refused(const std::vector<broken_file>& cases, Load load) {
    const auto dir = std::filesystem::temp_directory_path() / ("huroof-broken-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / ("levels" + std::to_string(++n) + ".json");
        std::ofstream(file) << c.text();
        try {
            load(file);
            ADD_FAILURE() << "loaded without an error";
        } catch (const engine::content_error& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            for (const auto& name : c.names) EXPECT_NE(message.find(name), std::string::npos) << message;
        }
    }
    EXPECT_THROW(load(dir / "absent.json"), engine::content_error);
    std::filesystem::remove_all(dir);
}

}  // namespace test
