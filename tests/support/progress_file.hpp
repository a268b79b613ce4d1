#pragma once
// The preference file an end-to-end run plays on: a fresh install's balance and every level before
// a mode's first scene passed, in a folder of its own that goes when the test ends.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"

namespace test {

struct progress_file {
    std::filesystem::path dir;
    std::filesystem::path path;

    progress_file(const std::string& prefix, int first_scene)
        : dir(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))),
          path(dir / "prefs.sqlite3") {
        std::filesystem::create_directories(dir);
        engine::sqlite_preference_store store(path);
        store.set_int(core::keys::coins, core::keys::starting_coins);
        store.set_int(core::keys::levels_unlocked, first_scene - 1);
        store.flush();
    }
    ~progress_file() { std::filesystem::remove_all(dir); }
    progress_file(const progress_file&) = delete;
    progress_file& operator=(const progress_file&) = delete;
};

}  // namespace test
