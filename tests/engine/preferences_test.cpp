#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"
#include "store_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using store_file = test::store_folder;

TEST(memory_store, missing_keys_and_the_other_type_read_zero) {
    memory_preference_store s;
    EXPECT_EQ(s.get_int("coins"), 0);
    EXPECT_FALSE(s.has_key("coins"));
    s.set_float("mk_volume", 0.5f);
    EXPECT_EQ(s.get_int("mk_volume"), 0);
    EXPECT_FLOAT_EQ(s.get_float("mk_volume"), 0.5f);
    s.set_int("coins", -5);
    EXPECT_EQ(s.get_int("coins"), -5);
    EXPECT_TRUE(s.has_key("coins"));
}

TEST_F(store_file, values_survive_a_restart_and_unflushed_writes_are_saved_at_a_normal_quit) {
    {
        sqlite_preference_store store(file);
        store.set_int("coins", 40);
        store.set_float("mk_volume", 0.25f);
        store.flush();
        store.set_int("LevelsUnlocked", 3);  // no flush: saved when the store closes
    }
    sqlite_preference_store again(file);
    EXPECT_EQ(again.get_int("coins"), 40);
    EXPECT_FLOAT_EQ(again.get_float("mk_volume"), 0.25f);
    EXPECT_EQ(again.get_int("LevelsUnlocked"), 3);
    EXPECT_FALSE(again.has_key("music_play"));
}

TEST_F(store_file, a_process_killed_mid_stream_leaves_every_flushed_value) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        sqlite_preference_store store(file);
        for (int i = 1;; ++i) {
            store.set_int("coins", i);
            store.set_int("k" + std::to_string(i % 50), i);
            store.flush();
            if (!store.wait_until_saved(std::chrono::seconds(10))) ::_exit(1);
            // Tell the parent which value is durable now.
            if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(1);
            store.set_int("coins", -1);  // written, never flushed
        }
    }
    ::close(pipefd[1]);
    int last = 0, v = 0;
    while (last < 300 && ::read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
    ::kill(child, SIGKILL);
    while (::read(pipefd[0], &v, sizeof v) == sizeof v) last = v;  // flushes acknowledged before the kill
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    log_capture log;
    sqlite_preference_store store(file);
    EXPECT_TRUE(store.moved_aside().empty()) << "a killed writer must not damage the file";
    EXPECT_GE(store.get_int("coins"), last);
    EXPECT_LE(store.get_int("coins"), last + 1);  // at most the flush in flight when it died
    EXPECT_EQ(store.get_int("k" + std::to_string(last % 50)) >= last, true);
}

TEST_F(store_file, a_damaged_file_is_moved_aside_and_reported) {
    const std::string junk = "this is not a preference store\n";
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 200; ++i) out << junk;
    }
    log_capture log;
    {
        sqlite_preference_store store(file);
        ASSERT_FALSE(store.moved_aside().empty());
        EXPECT_TRUE(fs::exists(store.moved_aside()));
        EXPECT_EQ(fs::file_size(store.moved_aside()), junk.size() * 200);  // kept as it was, for a look
        EXPECT_EQ(log.count_at(log_level::error), 1);
        EXPECT_NE(log.entries().at(0).line.find(store.moved_aside().string()), std::string::npos);
        store.set_int("coins", 50);
        store.flush();
    }
    sqlite_preference_store again(file);
    EXPECT_EQ(again.get_int("coins"), 50);
}

TEST_F(store_file, a_path_that_is_not_a_file_is_refused_and_left_alone) {
    const fs::path folder = dir / "not_a_store";
    fs::create_directories(folder / "keep");
    EXPECT_THROW(sqlite_preference_store{folder}, std::runtime_error);
    EXPECT_TRUE(fs::is_directory(folder / "keep"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "nothing renamed";
}

TEST_F(store_file, a_store_with_a_foreign_table_is_moved_aside_not_overwritten) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT, other INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    log_capture log;
    {
        sqlite_preference_store store(file);
        EXPECT_FALSE(store.moved_aside().empty());
        store.set_int("coins", 7);
        store.flush();
    }
    EXPECT_EQ(sqlite_preference_store(file).get_int("coins"), 7);
}

}  // namespace
