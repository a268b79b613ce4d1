// One store, and others who want it: a second game, another program holding the write lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/runtime.hpp"
#include "engine/sqlite_preferences.hpp"
#include "store_fixture.hpp"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using sharing = test::store_folder;

// A byte each way between a test and its child.
struct channel {
    // Index 0 is the end to read from and 1 the end to write to. The channel has to be made before
    // fork(), so that both processes inherit the same two pipes.
    int up[2], down[2];
    channel() {
        if (::pipe(up) != 0 || ::pipe(down) != 0) throw std::runtime_error("no pipe");
    }
    void tell_parent() { (void)!::write(up[1], "x", 1); }
    // Blocks until the child has written its byte, so the parent goes on only from a point the
    // child has reached.
    bool hear_from_child() {
        char c;
        return ::read(up[0], &c, 1) == 1;
    }
    void tell_child() { (void)!::write(down[1], "x", 1); }
    void hear_from_parent() {
        char c;
        (void)!::read(down[0], &c, 1);
    }
};

TEST_F(sharing, a_second_game_is_refused_while_the_first_owns_the_store_so_neither_loses_an_update) {
    {
        // Leaving the block saves the 40 and gives the store up before the fork, so the child can
        // own it.
        sqlite_preference_store store(file);
        store.set_int("coins", 40);
    }
    channel ch;
    const pid_t first = ::fork();
    if (first == 0) {
        {
            sqlite_preference_store store(file);
            store.set_int("coins", store.get_int("coins") + 10);  // a rewarded video
            store.flush();
            if (!store.wait_until_saved(10s)) ::_exit(1);
            // The byte is sent once the 50 is on disk and while the store is still open. The
            // parent's attempt therefore always meets a live owner.
            ch.tell_parent();
            ch.hear_from_parent();
            // There is no flush here: the store's destructor at the end of this block saves it.
            // The block must close before _exit, which runs no destructors.
            store.set_int("LevelsUnlocked", 3);  // then three levels, saved at its quit
        }
        ::_exit(0);
    }
    ASSERT_TRUE(ch.hear_from_child());
    // A second game started now would have read 40 and written 50 over the first's credit.
    try {
        sqlite_preference_store second(file);
        ADD_FAILURE() << "two games own one store";
    } catch (const store_in_use& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        // The refusal has to name the process that owns the store, here the child's id as fork()
        // returned it.
        EXPECT_NE(what.find("process " + std::to_string(first)), std::string::npos) << what;
    }
    ch.tell_child();
    int status = 0;
    ::waitpid(first, &status, 0);
    // The first game is gone: the store is free, and holds its credit.
    sqlite_preference_store store(file);
    EXPECT_TRUE(store.saving());
    // 40 from the start plus the first game's 10.
    EXPECT_EQ(store.get_int("coins"), 50);
    EXPECT_EQ(store.get_int("LevelsUnlocked"), 3);
}

TEST_F(sharing, a_game_killed_while_it_owns_the_store_leaves_it_free) {
    channel ch;
    const pid_t owner = ::fork();
    if (owner == 0) {
        sqlite_preference_store store(file);
        // Told only once the store is open. The child then sleeps as its owner until it is killed,
        // so no destructor gives the store up; the end of the process has to.
        ch.tell_parent();
        ::pause();
    }
    ASSERT_TRUE(ch.hear_from_child());
    // The braces matter: with parentheses this statement would declare a new variable called file
    // instead of opening the store.
    EXPECT_THROW(sqlite_preference_store{file}, store_in_use);
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
    sqlite_preference_store store(file);
    EXPECT_TRUE(store.saving());
}

TEST_F(sharing, another_programs_write_lock_never_holds_a_frame_and_the_save_lands_once_it_goes) {
    write_store(3);
    std::optional<std::thread::id> saved_on;
    auto o = sqlite_preference_store::options{};
    std::mutex m;
    // Runs on the thread that did the save, so the mutex guards saved_on between it and the test.
    // Both are declared before the runtime and the store, and so outlive the callback that refers
    // to them.
    o.after_save = [&] {
        const std::lock_guard lk(m);
        saved_on = std::this_thread::get_id();
    };
    runtime rt;
    rt.set_scene_list({{"a", nullptr}, {"b", nullptr}});
    auto owned = std::make_unique<sqlite_preference_store>(file, o);
    // The runtime takes ownership below. This reference is good until set_prefs(nullptr) near the
    // end.
    auto& store = *owned;
    rt.set_prefs(std::move(owned));
    rt.load_scene_now(0);
    ASSERT_TRUE(store.wait_until_saved(10s));  // the first last good copy is made
    {
        const std::lock_guard lk(m);
        // Forgets the first save's thread, so a value found later can only come from a save made
        // after this point.
        saved_on.reset();
    }

    auto lock = std::make_unique<test::write_lock_holder>(file);
    ASSERT_TRUE(lock->ok);
    // A hint, then a scene switch (which flushes too): frames run while the lock is held.
    store.set_int("coins", 110);
    store.flush();
    rt.load_scene(1);
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.current_scene_index(), 1);
    // A wait of 0ms only asks whether everything is saved; it does not hold up the test.
    EXPECT_FALSE(store.wait_until_saved(0ms)) << "nothing can be saved while the lock is held";

    lock.reset();
    ASSERT_TRUE(store.wait_until_saved(10s));
    {
        const std::lock_guard lk(m);
        ASSERT_TRUE(saved_on.has_value());
        // This thread ran the frames, so a save on it would have made them wait for the lock.
        EXPECT_NE(*saved_on, std::this_thread::get_id()) << "the save ran away from the frames";
    }
    // The runtime has to let go of its store before the next line opens the same file, or that
    // opening would be refused.
    rt.set_prefs(nullptr);
    EXPECT_EQ(sqlite_preference_store(file).get_int("coins"), 110);
    log.clear();
}

TEST_F(sharing, a_quit_under_a_lock_that_never_goes_waits_its_bound_and_says_what_was_lost) {
    write_store(3);
    auto o = sqlite_preference_store::options{};
    o.quit_wait = 200ms;
    {
        // Declared outside the store's block, so the lock is still held while the store's
        // destructor tries to save.
        test::write_lock_holder lock(file);
        ASSERT_TRUE(lock.ok);
        log.clear();
        {
            sqlite_preference_store store(file, o);
            store.set_int("coins", 7);
            store.set_int("LevelsUnlocked", 2);
            store.flush();
        }  // the quit
        ASSERT_EQ(log.count_at(log_level::error), 1);
        const std::string said = log.entries().back().line;
        for (const std::string& part : {file.string(), std::string("\"coins\""), std::string("\"LevelsUnlocked\""),
                                        std::string("before quitting"), std::string("lost")})
            EXPECT_NE(said.find(part), std::string::npos) << said;
    }
    sqlite_preference_store again(file);
    EXPECT_TRUE(again.saving());
    // The store from write_store() held 120. The 7 never reached the file, and the lock is gone by
    // now, so this opening is not affected by it.
    EXPECT_EQ(again.get_int("coins"), 120) << "the last save that went through";
    log.clear();
}

}  // namespace
