// Writes the store fuzzer's seeds into a folder: small healthy stores as (file, write-ahead log)
// pairs, one with its last saves still in the log (no binary files in the repository).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/sqlite_preferences.hpp"

namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_pair(const fs::path& store, const fs::path& out) {
    fs::path wal = store;
    wal += "-wal";
    const std::string main = bytes_of(store), log = fs::exists(wal) ? bytes_of(wal) : "";
    const std::uint32_t n = std::uint32_t(main.size());
    std::ofstream f(out, std::ios::binary);
    f.write(reinterpret_cast<const char*>(&n), 4);
    f << main << log;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_store_seed FOLDER\n";
        return 2;
    }
    const fs::path dir = argv[1], scratch = dir / "scratch";
    fs::create_directories(scratch);
    const fs::path store = scratch / "prefs.sqlite3";
    {
        engine::sqlite_preference_store s(store);
        s.set_int("coins", 50);
        s.set_int("LevelsUnlocked", 3);
        s.set_float("mk_volume", 0.5f);
        s.set_int("music_play", 1);
    }
    write_pair(store, dir / "healthy");
    // A later game's saves, still in the log when it stopped.
    sqlite3* db = nullptr;
    sqlite3_open(store.c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; UPDATE prefs SET value = 70 WHERE key = 'coins';"
                 "INSERT OR REPLACE INTO prefs VALUES ('LevelsUnlocked', 0, 4)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    write_pair(store, dir / "with-log");
    fs::remove_all(scratch);
    return 0;
}
