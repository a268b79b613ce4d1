#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/preferences.hpp"
#include "engine/sqlite_preferences.hpp"

namespace app {

// The player's store by default: $XDG_DATA_HOME/huroof/prefs.sqlite3 when XDG_DATA_HOME is an
// absolute path (a relative one is ignored, as the XDG base directories ask), else
// HOME/.local/share/huroof/prefs.sqlite3, with HOME from the environment when it is absolute, else
// from the password database (`password_home`). Throws when there is no home to keep it in: never
// the working folder.
std::filesystem::path default_store_path(const char* xdg_data_home, const char* home, const char* password_home);
// The same from this process's environment.
std::filesystem::path default_store_path();

// Makes the folders of the default store that are missing, readable by the player alone.
void make_store_folder(const std::filesystem::path& store);

// The rules the game's keys keep to in a store file: each fixed key's type, "LevelsUnlocked"
// within the levels there are, the volume within 0 to 1.
engine::sqlite_preference_store::options store_rules(int level_count);

// The run's store: the file given with --prefs (its folder must exist), the player's own (window
// runs), or memory (headless runs without --prefs, so automation never touches a player's
// progress). Throws engine::store_in_use when another game has the file open.
std::unique_ptr<engine::preference_store> open_progress(const std::string& prefs_flag, bool headless, int level_count);

}  // namespace app
