// The preference store's loading, and the game on what it loaded: the input is a store file and its
// write-ahead log (a 4-byte little-endian length, that many bytes of the file, the rest the log).
// Any pair either loads (repaired, checked, or read and left unsaved) or is refused with a message;
// then the menu and a level run on the values it gave, under the game's own key rules, and a save
// goes back. A crash, a hang or undefined behaviour anywhere is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/simulated_network.hpp"
#include "app/progress_store.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/sqlite_preferences.hpp"
#include "shell/scene_list.hpp"

namespace {

void write_file(const std::filesystem::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::set_log_sink(nullptr);  // every damaged input says so, loudly
        return true;
    }();
    (void)quiet;
    namespace fs = std::filesystem;
    static const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("huroof-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    std::uint32_t main_size = 0;
    if (size >= 4) std::memcpy(&main_size, data, 4);
    const std::size_t body = size >= 4 ? size - 4 : 0;
    const std::size_t main_bytes = std::min<std::size_t>(main_size, body);
    write_file(file, data + (size - body), main_bytes);
    if (body > main_bytes) write_file(dir / "prefs.sqlite3-wal", data + (size - body) + main_bytes, body - main_bytes);

    engine::runtime rt;
    auto scenes = shell::scene_list();
    try {
        rt.set_prefs(std::make_unique<engine::sqlite_preference_store>(file, app::store_rules(int(scenes.size()) - 1)));
    } catch (const std::exception&) {
        return 0;  // refused with a message (a file that is not a file)
    }
    ads::network_settings settings;
    settings.latency = 0;
    ads::simulated_network network(rt, settings);
    rt.provide<engine::ads_sdk>(&network);
    rt.set_scene_list(std::move(scenes));
    rt.load_scene_now(0);
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    // The next level the menu offers, as a player would open it.
    const int level = std::clamp(rt.prefs().get_int("LevelsUnlocked") + 1, 1, int(rt.scene_list().size()) - 1);
    rt.load_scene(level);
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    rt.prefs().set_int("coins", rt.prefs().get_int("coins"));
    rt.prefs().flush();
    rt.set_prefs(nullptr);
    return 0;
}
