// The preference store's loading: any bytes as the store file either load (salvaged, checked or
// left unsaved) or are refused with a message, and whatever loads can be written back.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::set_log_enabled(false);
        return true;
    }();
    (void)quiet;
    namespace fs = std::filesystem;
    static const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("huroof-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        engine::sqlite_preference_store store(file);
        (void)store.get_int("coins");
        store.set_int("coins", store.get_int("coins") + 1);
        store.flush();
    } catch (const std::exception&) {
    }
    return 0;
}
