// Repairs that lose nothing: a damaged page anywhere, rows that are not this game's values, and a
// game killed at every step of its repair.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sqlite_preferences.hpp"
#include "store_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The keys a first run writes, as the game's store holds them: three pages in all.
struct game_store : test::store_folder {
    // Coins may hold every int, so a coins row can only be wrong by its type or kind. The other
    // two have real bounds, which the out-of-range rows below are measured against: 2147483647
    // levels read back as 145, a volume of -5 as 0.
    static sqlite_preference_store::options rules() {
        sqlite_preference_store::options o;
        o.int_ranges["coins"] = {INT_MIN, INT_MAX};
        o.int_ranges["LevelsUnlocked"] = {0, 145};
        o.float_ranges["mk_volume"] = {0.f, 1.f};
        return o;
    }
    // The store is a local, so it closes when this returns and the file is free for the next
    // opening. A test that opens the store itself must come after this call.
    void write_game_store() {
        sqlite_preference_store store(file, rules());
        for (const char* key : {"level_n", "level_locked1", "level_start1", "levels_num_unlocked", "mk_musicon",
                                "mk_soundon", "music_play"})
            store.set_int(key, 1);
        store.set_int("level_block2_open", 0);
        store.set_float("mk_volume", 0.5f);
        store.set_int("coins", 120);
        store.set_int("LevelsUnlocked", 3);
        store.flush();
        ASSERT_TRUE(store.wait_until_saved(std::chrono::seconds(10)));
    }
    void expect_game_values(const sqlite_preference_store& s) {
        EXPECT_EQ(s.get_int("coins"), 120);
        EXPECT_EQ(s.get_int("LevelsUnlocked"), 3);
        EXPECT_FLOAT_EQ(s.get_float("mk_volume"), 0.5f);
        EXPECT_EQ(s.get_int("music_play"), 1);
        // Seven keys set to 1, then level_block2_open, mk_volume, coins and LevelsUnlocked make
        // 11. The count catches a key that a repair dropped or invented, which the four reads
        // above would miss.
        EXPECT_EQ(s.snapshot().size(), 11u);
    }
    // Asking for the size also folds the write-ahead log into the file, because root_page()
    // checkpoints first. Call it before measuring the file's length.
    long page_size() { return root_page("prefs").second; }
    // The coins in the file at the path, read as another program would, changing nothing.
    int stored_coins() {
        sqlite3* db = nullptr;
        int coins = -1;
        // With immutable=1 SQLite takes no locks and makes no sidecar files, so a look between a
        // kill and the next start leaves the folder as the kill left it. The answer stays -1 when
        // the file cannot be read or has no coins row.
        const std::string uri = "file:" + file.string() + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW) coins = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return coins;
    }
};

// Each of the three pages is damaged in turn in a fresh store. Whichever page is hit, the values
// must come back whole, first in the store that repairs and then in one opened after it.
TEST_F(game_store, one_damaged_page_anywhere_loses_nothing_saved_before_the_last_good_copy) {
    write_game_store();
    const long size = page_size();
    const long pages = long(fs::file_size(file)) / size;
    ASSERT_EQ(pages, 3) << "the real store: the schema, the table's one leaf, its key index";
    for (long page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        fs::remove_all(dir);
        fs::create_directories(dir);
        write_game_store();
        root_page("prefs");  // folds the log into the file, so the page is really there
        // Page 1 begins with the 100-byte database header, which is left intact so the file still
        // counts as a database. On the other pages the first 8 bytes, a leaf's own header, are
        // skipped. With 4096-byte pages, page 2 is overwritten from 4096 + 8 = 4104, for 48 bytes.
        scribble((page - 1) * size + (page == 1 ? 100 : 8), 48);
        log.clear();
        {
            // This store lives in its own block because one store at a time may own the file: it
            // has to be gone before the second opening below.
            sqlite_preference_store store(file, rules());
            EXPECT_TRUE(store.saving());
            expect_game_values(store);
            EXPECT_FALSE(store.moved_aside().empty());
        }
        EXPECT_EQ(log.count_at(log_level::error), 1) << "one line says what was done";
        // Opening again shows that the repair reached the file and was not just held in memory by
        // the store that made it.
        sqlite_preference_store again(file, rules());
        expect_game_values(again);
        EXPECT_TRUE(again.moved_aside().empty()) << "the repaired store is healthy";
    }
    log.clear();
}

TEST_F(game_store, the_last_good_copy_follows_every_save) {
    write_game_store();
    {
        sqlite_preference_store store(file, rules());
        // The first save left 120 in the copy. Reading 130 after the damage is only possible if
        // the copy was renewed by this later save.
        store.set_int("coins", 130);  // a video after the first save
        store.flush();
        ASSERT_TRUE(store.wait_until_saved(std::chrono::seconds(10)));
    }
    // The log is folded in before the damage, so no newer page in the log can stand in for the one
    // scribbled over.
    root_page("prefs");
    scribble(page_size() + 8, 48);  // the table's only leaf
    sqlite_preference_store store(file, rules());
    EXPECT_EQ(store.get_int("coins"), 130);
    // The table has a single leaf, so damage there takes all 11 rows at once and the log line must
    // count every one as coming from the copy.
    EXPECT_NE(log.entries().back().line.find("11 from its last good copy"), std::string::npos)
        << log.entries().back().line;
    log.clear();
}

TEST_F(game_store, a_row_that_is_not_this_games_value_is_repaired_from_the_last_good_copy) {
    struct row_case {
        const char* what;
        const char* sql;
        const char* key;
        double expected;   // what the key reads after the repair
        bool repaired;     // the file is moved aside (false: brought into range in place)
        const char* said;  // in the one line the log gets
    };
    // Two outcomes are covered. A row of the wrong type or kind, or a table that is not a table,
    // has its file moved aside and its value taken from the copy. A number of the right kind but
    // outside its range is brought to the nearest bound in place: 1e300 becomes 1, and 9e999,
    // which SQLite reads as infinity, does too.
    const row_case cases[] = {
        {"coins as text", "UPDATE prefs SET value = 'lots' WHERE key = 'coins'", "coins", 120, true, "\"coins\""},
        {"coins as a blob", "UPDATE prefs SET value = x'00ff' WHERE key = 'coins'", "coins", 120, true, "\"coins\""},
        {"coins stored as a float", "UPDATE prefs SET kind = 1, value = 1e9 WHERE key = 'coins'", "coins", 120, true,
         "\"coins\""},
        {"the volume as the integer 7", "UPDATE prefs SET kind = 0, value = 7 WHERE key = 'mk_volume'", "mk_volume",
         0.5, true, "\"mk_volume\""},
        {"the volume at -5", "UPDATE prefs SET value = -5.0 WHERE key = 'mk_volume'", "mk_volume", 0, false,
         "\"mk_volume\""},
        {"the volume at 1e300", "UPDATE prefs SET value = 1e300 WHERE key = 'mk_volume'", "mk_volume", 1, false,
         "\"mk_volume\""},
        {"the volume at infinity", "UPDATE prefs SET value = 9e999 WHERE key = 'mk_volume'", "mk_volume", 1, false,
         "\"mk_volume\""},
        {"progress past the last level", "UPDATE prefs SET value = 2147483647 WHERE key = 'LevelsUnlocked'",
         "LevelsUnlocked", 145, false, "\"LevelsUnlocked\""},
        {"a kind this game never writes",
         "PRAGMA ignore_check_constraints = 1; UPDATE prefs SET kind = 7 WHERE key = 'coins'", "coins", 120, true,
         "\"coins\""},
        {"a view in place of the table",
         "ALTER TABLE prefs RENAME TO t; CREATE VIEW prefs AS SELECT key, kind, value FROM t", "coins", 120, true,
         "is a view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write_game_store();
        ASSERT_TRUE(test::run_sql(file, c.sql));
        // The bytes are taken after the edit and before the store opens, since opening is what
        // moves the file aside. They are the reference for the copy that is kept.
        const std::string edited = test::bytes_of(file);
        log.clear();
        {
            sqlite_preference_store store(file, rules());
            // mk_volume is the only float key among the cases. Its expected values 0, 0.5 and 1
            // are exact in a float, so the strict comparison as doubles holds.
            const double got = std::string(c.key) == "mk_volume" ? store.get_float(c.key) : store.get_int(c.key);
            EXPECT_DOUBLE_EQ(got, c.expected);
            // A repair must not disturb its neighbours: the level count stays 3 unless it was the
            // row edited.
            EXPECT_EQ(store.get_int("LevelsUnlocked"), std::string(c.key) == "LevelsUnlocked" ? 145 : 3);
            EXPECT_EQ(!store.moved_aside().empty(), c.repaired);
            // The cases do not fix which level is used, warning or error, so the two are added:
            // one line in all, and the last entry has to be it.
            EXPECT_EQ(log.count_at(log_level::warning) + log.count_at(log_level::error), 1) << "said once";
            EXPECT_NE(log.entries().back().line.find(c.said), std::string::npos) << log.entries().back().line;
            if (c.repaired) {
                // The edited file's bytes are kept for a look: the write-ahead log too.
                EXPECT_EQ(test::bytes_of(store.moved_aside()), edited);
            }
            store.set_int("coins", 121);
            // Nothing waits for the save here. The store closes at the end of the block, and the
            // value read from a new store below shows that the save was finished by then.
            store.flush();
        }
        EXPECT_EQ(sqlite_preference_store(file, rules()).get_int("coins"), 121) << "saves work after the repair";
    }
    log.clear();
}

// Each step of a repair, in order; the game is killed right after it.
const char* const repair_steps[] = {"read",         "kept-original",    "wrote-repair",
                                    "repair-ready", "removed-sidecars", "swapped"};

TEST_F(game_store, a_game_killed_at_any_step_of_a_repair_finds_everything_at_the_next_start) {
    // The names must match the text the store passes to repair_step. A name that never came up
    // would let the child end normally with 0, and the status check would fail.
    for (const char* kill_at : repair_steps) {
        SCOPED_TRACE(std::string("killed after ") + kill_at);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write_game_store();
        root_page("prefs");
        scribble(page_size() + 8, 48);  // the values live on in the last good copy only
        const std::string damaged = test::bytes_of(file);

        // The store is opened inside the child, so its hold on the file belongs to that process
        // and ends with it.
        const int status = test::in_child([&] {
            auto o = rules();
            o.repair_step = [kill_at](std::string_view step) {
                // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up. What
                // is on disk at this step is all the next start has to work with.
                if (step == kill_at) ::raise(SIGKILL);
            };
            sqlite_preference_store store(file, o);
        });
        ASSERT_EQ(status, 128 + SIGKILL);
        // At this instant the path holds the damaged file or the repaired one, never nothing.
        ASSERT_TRUE(fs::exists(file));
        // Unchanged bytes mean the swap had not happened yet, and there is nothing to read from
        // that file. Changed bytes must already be a complete store, before another start has had
        // a chance to finish it.
        if (test::bytes_of(file) != damaged) {
            EXPECT_EQ(stored_coins(), 120) << "the repaired store is whole";
        }

        log.clear();
        {
            // This start has no repair_step hook, so it runs to the end from wherever the killed
            // one stopped.
            sqlite_preference_store store(file, rules());
            EXPECT_TRUE(store.saving());
            expect_game_values(store);
        }
        EXPECT_EQ(test::files_starting(dir, "prefs.sqlite3.repair"), 0) << "the repair was finished";
        int copies = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Sidecars of the kept copy share its prefix but do not hold the database's own bytes,
            // so they are neither counted nor compared.
            if (!name.starts_with("prefs.sqlite3.damaged-") || name.ends_with("-wal") || name.ends_with("-shm"))
                continue;
            ++copies;
            EXPECT_EQ(test::bytes_of(e.path()), damaged) << "the damaged file's own bytes";
        }
        // A kill after \"kept-original\" leaves a copy behind already, and the next start must not
        // add a second one.
        EXPECT_EQ(copies, 1) << "one copy of the damaged file, however often its repair began";
    }
    log.clear();
}

}  // namespace
