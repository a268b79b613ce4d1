// Where the game keeps progress and what it says when it cannot, and the flags and scripts that
// once hung, filled the memory or said a thing twice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/progress_store.hpp"
#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"
#include "support/process.hpp"
#include "support/x_server.hpp"

namespace fs = std::filesystem;

namespace {

// An empty part is found in any text, so an expected string must not be empty.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The process id in the folder's name keeps test processes running side by side apart. The prefs
// path is only a name at first: a test that needs the file there beforehand creates it.
struct store_run : testing::Test {
    const fs::path dir = fs::path(testing::TempDir()) / ("store_flags_" + std::to_string(::getpid()));
    const fs::path prefs = dir / "prefs.sqlite3";

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments are taken by value so that the binary can be put in front of them. Entries of
    // env are written NAME=value.
    static test::process_result huroof(std::vector<std::string> args, const std::string& script = {},
                                       const std::vector<std::string>& env = {}) {
        args.insert(args.begin(), HUROOF_BINARY);
        return test::run_process(args, script, env);
    }
};

// The three sources are passed in as plain strings, null standing for an unset one, so the
// process's own environment plays no part. They are tried in the order of the parameters, and one
// that is empty or relative is passed over: rel/data with the home /home/p gives
// /home/p/.local/share/huroof/prefs.sqlite3.
TEST(store_path, follows_the_xdg_rules_and_never_falls_back_to_the_working_folder) {
    struct path_case {
        const char* what;
        const char* xdg_data_home;
        const char* home;
        const char* password_home;
        std::optional<std::string> expected;  // none: refused
    };
    const path_case cases[] = {
        {"XDG_DATA_HOME set", "/data", "/home/p", "/home/pw", "/data/huroof/prefs.sqlite3"},
        {"XDG_DATA_HOME relative: ignored", "rel/data", "/home/p", "/home/pw",
         "/home/p/.local/share/huroof/prefs.sqlite3"},
        {"XDG_DATA_HOME empty", "", "/home/p", nullptr, "/home/p/.local/share/huroof/prefs.sqlite3"},
        {"neither set: the password database's home", nullptr, nullptr, "/home/pw",
         "/home/pw/.local/share/huroof/prefs.sqlite3"},
        {"HOME relative", nullptr, "here", "/home/pw", "/home/pw/.local/share/huroof/prefs.sqlite3"},
        {"no home at all", nullptr, nullptr, nullptr, std::nullopt},
        {"only relative ones", "rel", "here", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expected) {
            EXPECT_EQ(app::default_store_path(c.xdg_data_home, c.home, c.password_home), fs::path(*c.expected));
        } else {
            // With no usable home the call must throw, and the message must name the flag with
            // which the player can choose a file.
            try {
                app::default_store_path(c.xdg_data_home, c.home, c.password_home);
                ADD_FAILURE() << "a store path without a home";
            } catch (const std::runtime_error& e) {
                EXPECT_TRUE(has(e.what(), "--prefs")) << e.what();
            }
        }
    }
}

TEST_F(store_run, the_default_store_folder_is_made_for_the_player_alone) {
    const fs::path store = dir / "data" / "huroof" / "prefs.sqlite3";
    // The call takes the path of the file and makes the folders above it; neither data nor huroof
    // exists yet.
    app::make_store_folder(store);
    struct stat st {};
    ASSERT_EQ(::stat(store.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits from st_mode. 0700 leaves group and others nothing, where
    // a plain mkdir under the common umask 022 would give 0755.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(store_run, a_prefs_file_in_a_missing_folder_is_refused_and_no_folder_is_made) {
    // Two levels are missing, and the check below looks at the upper one, so making even part of
    // the path would show.
    const fs::path missing = dir / "no" / "such" / "x.sqlite3";
    const auto r = huroof({"--headless", "--prefs", missing.string(), "--frames", "1"});
    // A store that cannot be used ends the game with 1, unlike the 2 of bad flags and scripts.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "the folder " + missing.parent_path().string())) << r.err;
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(store_run, a_second_game_on_a_store_in_use_says_so_and_changes_nothing) {
    engine::log_capture quiet;
    {
        // The inner scope ends this store before the next one opens the same file.
        engine::sqlite_preference_store store(prefs);
        store.set_int("coins", 40);
    }
    // This must stay alive while the game runs: it is what keeps the store in use, and why the
    // refusal names this process's id.
    engine::sqlite_preference_store first(prefs);  // this test is the first game
    const auto r = huroof({"--headless", "--prefs", prefs.string(), "--script", "-"}, "dump prefs\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "") << "it never started";
    EXPECT_TRUE(has(r.err, prefs.string() + " is in use: another game (process " + std::to_string(::getpid()) + ")"))
        << r.err;
    EXPECT_TRUE(has(r.err, "--prefs FILE")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    EXPECT_EQ(first.get_int("coins"), 40);
}

TEST_F(store_run, a_second_game_from_the_desktop_shows_its_refusal_or_says_it_could_not) {
    // No dialog program for SDL's box (no zenity on the PATH); with xmessage the refusal shows in
    // its box, without it stderr says the box could not be shown.
    const fs::path tools = dir / "bin";
    fs::create_directories(tools);
    // The temporary stream is closed at the end of its statement, before the script is run; Linux
    // refuses to execute a file still open for writing. The shell is given by its full path, so it
    // is found although the PATH holds only this folder.
    const auto script = [&](const char* name, const std::string& body) {
        const fs::path p = tools / name;
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, fs::perms::owner_all);
    };
    const fs::path shown = dir / "xmessage-args";
    test::x_server x;
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    engine::sqlite_preference_store first(prefs);  // this test is the first game
    for (const bool with_xmessage : {true, false}) {
        SCOPED_TRACE(with_xmessage ? "with xmessage" : "without");
        if (with_xmessage)
            script("xmessage", "echo \"$@\" > '" + shown.string() + "'");
        else
            fs::remove(tools / "xmessage");
        const auto r = huroof({"--mute", "--prefs", prefs.string()}, {},
                              {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "PATH=" + tools.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(has(r.err, " is in use: another game")) << r.err;
        // The file written in the first round is still there in the second, so its text is checked
        // only when xmessage was present.
        std::string args;
        std::getline(std::ifstream(shown), args);
        if (with_xmessage) {
            EXPECT_TRUE(has(args, "Huroof is already open in another window.")) << args;
            EXPECT_FALSE(has(r.err, "could not show")) << r.err;
        } else {
            EXPECT_TRUE(has(r.err, "huroof: could not show the message box (")) << r.err;
        }
    }
}

// The table is written directly through SQLite so that the extreme values go in as they are.
// 2147483645 is two below the largest 32-bit int, so adding a reward of more than 2 without a
// limit would overflow.
TEST_F(store_run, stored_values_at_the_ends_of_the_range_play_without_overflow) {
    // Built with the undefined-behaviour sanitizer, the game stops at any overflow.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
                           "PRAGMA user_version=1;"
                           "INSERT INTO prefs VALUES ('coins', 0, 2147483645), ('LevelsUnlocked', 0, 2147483647),"
                           "('12_stars_', 0, 2147483647), ('music_play', 0, -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the game starts, so that no other connection is on the file while it plays.
    sqlite3_close(db);
    const auto r =
        huroof({"--headless", "--prefs", prefs.string(), "--ads", "latency=0,fill=1,video=1", "--script", "-"},
               "wait 6\nclick watch_button\nwait 3\nclick watch_button\nwait 3\ndump prefs\n"
               "dump object play_level\nload 3\nclick hint_button\ndump prefs\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "pref coins=2147483647\n")) << "a video on a full balance keeps it full: " << r.out;
    EXPECT_TRUE(has(r.out, "pref LevelsUnlocked=145\n")) << "progress held to the last level: " << r.out;
    EXPECT_TRUE(has(r.out, "text=أنهيت كل المراحل")) << "every level passed: " << r.out;
    // The two dumps are told apart by value: 2147483647 before the hint, and 10 less after it.
    EXPECT_TRUE(has(r.out, "pref coins=2147483637\n")) << "a hint still costs 10: " << r.out;
}

// Opening a pipe for reading normally blocks until a writer comes. The kind of file therefore has
// to be noticed without such a wait, or this test would hang instead of failing.
TEST_F(store_run, a_script_that_is_a_pipe_with_no_writer_is_refused_at_once) {
    const fs::path fifo = dir / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto r = huroof({"--headless", "--script", fifo.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "cannot read script " + fifo.string() + ": not a regular file")) << r.err;
}

TEST_F(store_run, an_endless_script_line_stops_at_its_bound) {
    // The shell is there for the redirection, and exec replaces it with the game, so the status is
    // the game's own. /dev/zero never gives a line end, so a reader without a bound would go on
    // collecting bytes.
    const auto r = test::run_process(
        {"/bin/sh", "-c", std::string("exec ") + HUROOF_BINARY + " --headless --script - < /dev/zero"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "script line 1: longer than 65536 bytes")) << r.err;
}

TEST_F(store_run, a_perf_file_that_cannot_be_written_is_said_once) {
    const auto r = huroof(
        {"--mute", "--prefs", prefs.string(), "--frames", "3", "--perf-file", (dir / "missing" / "perf.txt").string()},
        {}, {"SDL_VIDEODRIVER=dummy"});
    // A performance file that cannot be written does not stop the game, unlike a store that cannot
    // be opened.
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line = "cannot write " + (dir / "missing" / "perf.txt").string();
    EXPECT_TRUE(has(r.err, line)) << r.err;
    // The first and the last place of the text are the same only if it occurs once. They would
    // also be equal if it were absent, which the check above rules out.
    EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << "said twice: " << r.err;
}

}  // namespace
