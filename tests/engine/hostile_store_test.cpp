// Stores that fight back: damaged pages, a cut-off journal, a newer schema, a full disk, a
// read-only folder, values out of range. For each, what survives and what is left untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"
#include "store_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test::bytes_of;
using test::files_starting;

struct hostile : test::store_folder {
    bool mounted = false;

    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        store_folder::TearDown();
    }
    // A small tmpfs over `dir`, or a reason why there cannot be one.
    std::string mount_small_disk(const char* size) {
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0)
            return std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "); needs root";
        mounted = true;
        return {};
    }
};

TEST_F(hostile, a_damaged_index_page_loses_nothing_and_the_file_goes_aside_under_a_new_name) {
    write_store(40);
    const auto [page, size] = root_page("sqlite_autoindex_prefs_1");
    ASSERT_GT(page, 1);
    scribble((page - 1) * size + 8, 64);
    {
        sqlite_preference_store store(file);
        EXPECT_FALSE(store.moved_aside().empty());
        EXPECT_TRUE(store.saving());
        EXPECT_EQ(store.get_int("coins"), 120);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(store.get_int("k" + std::to_string(i)), i);
    }
    // Every value was carried into the fresh store, which is healthy.
    sqlite_preference_store again(file);
    EXPECT_TRUE(again.moved_aside().empty());
    EXPECT_EQ(again.get_int("k39"), 39);
    log.clear();
}

TEST_F(hostile, a_second_damage_never_renames_over_the_first_moved_aside_file) {
    for (int round = 0; round < 2; ++round) {
        std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
        sqlite_preference_store store(file);
        EXPECT_FALSE(store.moved_aside().empty());
    }
    EXPECT_EQ(files_starting(dir, "prefs.sqlite3.damaged-"), 2);
    log.clear();
}

TEST_F(hostile, a_damaged_table_page_keeps_the_rows_on_every_other_page) {
    write_store(600);
    const auto [page, size] = root_page("prefs");
    ASSERT_GT(page, 0);
    // A leaf in the middle of the table: past the root, before the index.
    const long pages = long(fs::file_size(file) / std::size_t(size));
    ASSERT_GT(pages, 6);
    scribble((page + 2 - 1) * size + 8, 32);
    sqlite_preference_store store(file);
    int kept = 0;
    for (int i = 0; i < 600; ++i)
        kept += store.get_int("k" + std::to_string(i)) == i && store.has_key("k" + std::to_string(i));
    EXPECT_GT(kept, 450) << "only the damaged page's rows may be lost";
    EXPECT_LT(kept, 601);
    log.clear();
}

TEST_F(hostile, a_journal_cut_off_mid_write_opens_with_the_last_whole_save) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite_preference_store store(file);
        // Two saves, one after the other.
        for (int coins : {10, 20}) {
            store.set_int("coins", coins);
            store.flush();
            if (!store.wait_until_saved(std::chrono::seconds(10))) ::_exit(1);
        }
        ::_exit(0);  // no checkpoint at close: the saves stay in the write-ahead log
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::path wal = file;
    wal += "-wal";
    ASSERT_TRUE(fs::exists(wal));
    fs::resize_file(wal, fs::file_size(wal) - 100);  // the last frame half written
    sqlite_preference_store store(file);
    EXPECT_TRUE(store.moved_aside().empty());
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.get_int("coins"), 10);
}

TEST_F(hostile, a_store_of_a_newer_version_is_read_and_never_written) {
    struct newer_case {
        const char* what;
        const char* sql;
    };
    const newer_case cases[] = {
        {"a higher schema version", "PRAGMA user_version=7"},
        {"a required column this version lacks",
         "CREATE TABLE t2 AS SELECT * FROM prefs; DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT "
         "NULL, kind INTEGER NOT NULL, value NOT NULL, owner TEXT NOT NULL); INSERT INTO prefs SELECT key, kind, "
         "value, 'me' FROM t2; DROP TABLE t2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        write_store(3);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const std::string before = bytes_of(file);
        log.clear();
        {
            sqlite_preference_store store(file);
            EXPECT_FALSE(store.saving());
            EXPECT_NE(store.not_saving_because().find("newer version"), std::string::npos);
            EXPECT_EQ(store.get_int("coins"), 120);
            store.set_int("coins", 1);
            store.flush();
            EXPECT_EQ(log.count_at(log_level::error), 1) << "said once, clearly";
        }
        EXPECT_EQ(bytes_of(file), before);
        EXPECT_EQ(files_starting(dir, "prefs.sqlite3.damaged"), 0);
    }
    log.clear();
}

TEST_F(hostile, a_newer_file_is_byte_for_byte_the_same_after_a_run_in_either_journal_mode) {
    struct newer_case {
        const char* what;
        const char* journal_mode;
        bool leave_log;  // the newer game quit without folding its write-ahead log into the file
    };
    const newer_case cases[] = {
        {"a rollback-journal file", "DELETE", false},
        {"a write-ahead-log file", "WAL", false},
        {"a write-ahead-log file with its log not yet folded in", "WAL", true},
    };
    fs::path wal = file;
    wal += "-wal";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Written by a plain connection as a newer game would, never by this version's store.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string setup = std::string("PRAGMA journal_mode=") + c.journal_mode +
                                  "; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value "
                                  "NOT NULL); PRAGMA user_version=2; INSERT INTO prefs VALUES ('coins', 0, 77)";
        ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        if (c.leave_log) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('LevelsUnlocked', 0, 9)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        sqlite3_close(db);
        ASSERT_EQ(fs::exists(wal), c.leave_log);
        const std::string before = bytes_of(file), wal_before = c.leave_log ? bytes_of(wal) : "";
        {
            sqlite_preference_store store(file);
            EXPECT_FALSE(store.saving());
            EXPECT_EQ(store.get_int("coins"), 77);
            EXPECT_EQ(store.get_int("LevelsUnlocked"), c.leave_log ? 9 : 0) << "the newer game's log is read";
            store.set_int("coins", 1);
            store.flush();
        }
        EXPECT_EQ(bytes_of(file), before) << "header bytes 18-19 stay as the newer game wrote them";
        if (c.leave_log) {
            EXPECT_EQ(bytes_of(wal), wal_before) << "its log is never folded in by this version";
        }
        EXPECT_EQ(files_starting(dir, "prefs.sqlite3.damaged"), 0);
    }
    log.clear();
}

TEST_F(hostile, a_link_at_the_store_path_is_refused_and_nothing_behind_it_is_touched) {
    const fs::path other = dir / "other-program.db";
    ASSERT_TRUE(test::run_sql(other, "CREATE TABLE t (x); INSERT INTO t VALUES (1)"));
    const std::string other_before = bytes_of(other);
    struct link_case {
        const char* what;
        fs::path target;
    };
    const link_case cases[] = {
        {"a link to another program's database", other},
        {"a dangling link", dir / "nothing-here"},
        {"a link to a store of this game", dir / "real.sqlite3"},
    };
    {
        sqlite_preference_store real(dir / "real.sqlite3");
        real.set_int("coins", 5);
    }
    const std::string real_before = bytes_of(dir / "real.sqlite3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        fs::create_symlink(c.target, file);
        try {
            sqlite_preference_store store(file);
            ADD_FAILURE() << "a link was opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + " is a link"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(bytes_of(other), other_before) << "another program's file gains no table";
    EXPECT_FALSE(fs::exists(dir / "nothing-here")) << "a dangling link's target is never made";
    EXPECT_EQ(bytes_of(dir / "real.sqlite3"), real_before);

    // A folder reached through a link is fine: only the file itself must not be one.
    fs::create_directories(dir / "real-folder");
    fs::create_directory_symlink(dir / "real-folder", dir / "linked-folder");
    {
        sqlite_preference_store store(dir / "linked-folder" / "prefs.sqlite3");
        EXPECT_TRUE(store.saving());
        store.set_int("coins", 9);
    }
    EXPECT_EQ(sqlite_preference_store(dir / "real-folder" / "prefs.sqlite3").get_int("coins"), 9);
}

TEST_F(hostile, a_full_disk_leaves_a_healthy_store_alone_and_saves_once_there_is_room) {
    if (auto why = mount_small_disk("256k"); !why.empty()) GTEST_SKIP() << why;
    write_store(20);
    const fs::path filler = dir / "filler";
    auto fill_disk = [&] {
        std::ofstream f(filler, std::ios::binary);
        const std::string block(1024, 'f');
        while (f.write(block.data(), block.size())) {
        }
    };
    // Opened on a full disk: read, not called damaged, left exactly as it was.
    fill_disk();
    const std::string before = bytes_of(file);
    {
        sqlite_preference_store store(file);
        EXPECT_TRUE(store.moved_aside().empty()) << "a full disk is not damage";
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.get_int("coins"), 120);
        EXPECT_EQ(store.get_int("k19"), 19);
    }
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_EQ(files_starting(dir, "prefs.sqlite3.damaged"), 0);

    // Filled while open: the save fails, is kept, and goes through once there is room.
    fs::remove(filler);
    {
        sqlite_preference_store store(file);
        ASSERT_TRUE(store.saving());
        fill_disk();
        for (int i = 0; i < 400; ++i) store.set_int("new" + std::to_string(i), i);
        log.clear();
        // The wait ends as soon as the save fails; its bound only covers a machine under load.
        store.flush();
        EXPECT_FALSE(store.wait_until_saved(std::chrono::seconds(20)));
        EXPECT_EQ(log.count_at(log_level::error), 1);
        store.set_int("new0", 0);
        store.flush();
        EXPECT_FALSE(store.wait_until_saved(std::chrono::seconds(20)));
        EXPECT_EQ(log.count_at(log_level::error), 1) << "said once, not at every save";
        fs::remove(filler);
        store.flush();
    }
    sqlite_preference_store again(file);
    EXPECT_EQ(again.get_int("new399"), 399);
    EXPECT_EQ(again.get_int("coins"), 120);
    log.clear();
}

TEST_F(hostile, a_read_only_folder_is_reported_as_such_and_nothing_is_renamed) {
    if (auto why = mount_small_disk("1m"); !why.empty()) GTEST_SKIP() << why;
    write_store(5);
    ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    const std::string before = bytes_of(file);
    {
        sqlite_preference_store store(file);
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.not_saving_because().find("damaged"), std::string::npos) << store.not_saving_because();
        EXPECT_EQ(store.get_int("coins"), 120);
        store.set_int("coins", 5);
        store.flush();
    }
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_EQ(files_starting(dir, "prefs.sqlite3.damaged"), 0);
    log.clear();
}

TEST_F(hostile, out_of_range_values_are_brought_into_range_when_loaded) {
    {
        sqlite_preference_store store(file);
        store.set_int("coins", 1);
        store.set_int("LevelsUnlocked", 1);
        store.flush();
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "UPDATE prefs SET value = 99999999999 WHERE key = 'coins';"
                 "UPDATE prefs SET value = -3 WHERE key = 'LevelsUnlocked';"
                 "INSERT INTO prefs VALUES ('low', 0, -99999999999)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite_preference_store::options checks;
    checks.int_ranges.emplace("LevelsUnlocked", std::pair{0, INT_MAX});
    sqlite_preference_store store(file, checks);
    EXPECT_EQ(store.get_int("coins"), INT_MAX);
    EXPECT_EQ(store.get_int("low"), INT_MIN);
    EXPECT_EQ(store.get_int("LevelsUnlocked"), 0);
    EXPECT_EQ(log.count_at(log_level::warning), 3);
    log.clear();
}

}  // namespace
