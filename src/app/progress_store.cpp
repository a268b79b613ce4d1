#include "app/progress_store.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/preference_keys.hpp"

namespace app {

namespace fs = std::filesystem;

fs::path default_store_path(const char* xdg_data_home, const char* home, const char* password_home) {
    fs::path base;
    auto absolute = [](const char* path) { return path && *path == '/'; };
    if (absolute(xdg_data_home)) {
        base = xdg_data_home;
    } else {
        const char* home_dir = absolute(home) ? home : absolute(password_home) ? password_home : nullptr;
        if (!home_dir)
            throw std::runtime_error(
                "there is no home folder to keep progress in (HOME is not set and the user has none); "
                "give a file with --prefs PATH");
        base = fs::path(home_dir) / ".local" / "share";
    }
    return base / "huroof" / "prefs.sqlite3";
}

fs::path default_store_path() {
    const passwd* pw = ::getpwuid(::getuid());
    return default_store_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), pw ? pw->pw_dir : nullptr);
}

void make_store_folder(const fs::path& store) {
    // Outermost first; a folder that exists is left as it is.
    fs::path built;
    for (const auto& part : store.parent_path()) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot make the folder " + built.string() +
                                     " for the preference store: " + std::strerror(errno));
    }
}

engine::sqlite_preference_store::options store_rules(int level_count) {
    namespace keys = core::keys;
    engine::sqlite_preference_store::options rules;
    for (auto key : {keys::coins, keys::music_play, keys::levels_num_unlocked, keys::level_n, keys::level_block2_open,
                     keys::sound_on, keys::music_on})
        rules.int_ranges.emplace(key, std::pair{INT_MIN, INT_MAX});
    // Progress never runs backwards or past the last level, whatever a damaged or edited file holds.
    rules.int_ranges[std::string(keys::levels_unlocked)] = {0, level_count};
    rules.float_ranges.emplace(keys::volume, std::pair{0.f, 1.f});
    return rules;
}

std::unique_ptr<engine::preference_store> open_progress(const std::string& prefs_flag, bool headless, int level_count) {
    if (!prefs_flag.empty())
        return std::make_unique<engine::sqlite_preference_store>(prefs_flag, store_rules(level_count));
    if (headless) return std::make_unique<engine::memory_preference_store>();
    const fs::path path = default_store_path();
    make_store_folder(path);
    return std::make_unique<engine::sqlite_preference_store>(path, store_rules(level_count));
}

}  // namespace app
