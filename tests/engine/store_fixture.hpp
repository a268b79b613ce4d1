#pragma once
// A folder of its own for each store test, and the tools those tests use on the files in it: their
// bytes, raw SQL beside the store, a page scribbled over, a process that holds the file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"

namespace test {

namespace fs = std::filesystem;

inline std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files in a folder whose names start with `stem`.
inline int files_starting(const fs::path& dir, const std::string& stem) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with(stem);
    return n;
}

// Runs SQL on a file with a plain connection of its own (another program); true when it ran.
inline bool run_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// A connection that holds the file's write lock until it goes (another program mid-write).
struct write_lock_holder {
    sqlite3* db = nullptr;
    explicit write_lock_holder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~write_lock_holder() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    write_lock_holder(const write_lock_holder&) = delete;
    write_lock_holder& operator=(const write_lock_holder&) = delete;
    bool ok = false;
};

struct store_folder : ::testing::Test {
    fs::path dir, file;
    engine::log_capture log;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("huroof-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite3";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A healthy store holding `keys` integer values k0..kN (value = index) and 120 coins, saved
    // and with its last good copy beside it.
    void write_store(int keys) {
        engine::sqlite_preference_store store(file);
        for (int i = 0; i < keys; ++i) store.set_int("k" + std::to_string(i), i);
        store.set_int("coins", 120);
        store.flush();
        ASSERT_TRUE(store.wait_until_saved(std::chrono::seconds(10)));
    }
    // The page a table or index of the file starts on, and the page size.
    std::pair<long, long> root_page(const std::string& name) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        long page = 0, size = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_master WHERE name='" + name + "'").c_str(), -1, &st,
                           nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) size = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return {page, size};
    }
    void scribble(long offset, std::size_t n) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(offset);
        for (std::size_t i = 0; i < n; ++i) f.put(char(0xA5 ^ i));
    }
};

// Runs `body` in a child process and waits for it: its exit status, or 128 + the signal that
// ended it.
template <class F>
int in_child(F&& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test
