#include <gtest/gtest.h>

#include <thread>

#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine_test_support.hpp"

using namespace engine;
using test::journal;

namespace {

struct scheduling : ::testing::Test {
    journal j;  // outlives the runtime, whose teardown still reports
    runtime rt;
    std::function<void(scene&)> build;
    void load() {
        rt.set_scene_list({{"a", [this](scene& scene) { build(scene); }}, {"b", [](scene&) {}}});
        rt.load_scene_now(0);
    }
};

struct timer_owner : component {
    journal* j = nullptr;
    end_of_frame frame_end;
    routine timed() {
        j->add("r.begin");
        co_await seconds(0.1);
        j->add("r.after_0.1s@" + std::to_string(rt().time().frame));
        co_await next_frame();
        j->add("r.next@" + std::to_string(rt().time().frame));
        co_await frame_end;
        j->add("r.eof@" + std::to_string(rt().time().frame));
        co_await frame_end;
        j->add("r.eof@" + std::to_string(rt().time().frame));
    }
};

TEST_F(scheduling, routine_waits_resume_in_their_frame_phase) {
    build = [this](scene& scene) { scene.create("o").add<timer_owner>().j = &j; };
    load();
    auto* o = rt.find("o")->get<timer_owner>();
    o->start_routine(o->timed());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.begin"}));  // runs to its first wait at once
    test::step(rt, 12, 0.01);
    // 0.1 s at 0.01 s frames is due in frame 10; the next frame is 11; end of frame 11, then 12.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.begin", "r.after_0.1s@10", "r.next@11", "r.eof@11", "r.eof@12"}));
}

TEST_F(scheduling, delayed_calls_and_routines_end_with_their_owner) {
    struct owner : component {
        journal* j = nullptr;
        routine forever() {
            for (;;) {
                co_await next_frame();
                j->add("tick");
            }
        }
    };
    build = [this](scene& scene) { scene.create("o").add<owner>().j = &j; };
    load();
    auto* o = rt.find("o")->get<owner>();
    o->invoke_after(0.05, [this] { j.add("call"); });
    o->start_routine(o->forever());
    test::step(rt, 2, 0.01);
    EXPECT_EQ(j.lines.size(), 2u);
    rt.destroy(*rt.find("o"));
    test::step(rt, 10, 0.01);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"tick", "tick", "tick"}));  // its last frame, then nothing
}

TEST_F(scheduling, an_owner_can_cancel_its_calls_and_stop_its_routines_and_start_new_ones) {
    struct owner : component {
        journal* j = nullptr;
        routine ticking(std::string tag) {
            for (;;) {
                co_await next_frame();
                j->add(tag);
            }
        }
    };
    build = [this](scene& scene) { scene.create("o").add<owner>().j = &j; };
    load();
    auto* o = rt.find("o")->get<owner>();
    o->invoke_after(0.02, [this] { j.add("call"); });
    o->start_routine(o->ticking("old"));
    test::step(rt, 1, 0.01);
    o->cancel_invokes();
    o->stop_routines();
    o->start_routine(o->ticking("new"));
    test::step(rt, 3, 0.01);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"old", "new", "new", "new"}));
}

TEST_F(scheduling, delayed_calls_fire_once_in_due_order) {
    build = [](scene& scene) { scene.create("o").add<timer_owner>(); };
    load();
    auto* o = rt.find("o")->get<timer_owner>();
    o->invoke_after(0.3, [this] { j.add("c"); });
    o->invoke_after(0.1, [this] { j.add("a"); });
    o->invoke_after(0.1, [this] { j.add("b"); });
    test::step(rt, 40, 0.01);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(scheduling, a_routine_step_that_finds_nothing_ends_that_routine_only) {
    struct seeker : component {
        int steps = 0;
        routine seek() {
            ++steps;
            co_await next_frame();
            require("nowhere");
            ++steps;
        }
    };
    build = [](scene& scene) { scene.create("o").add<seeker>(); };
    load();
    auto* o = rt.find("o")->get<seeker>();
    log_capture log;
    o->start_routine(o->seek());
    o->start_routine(o->seek());
    test::step(rt, 3);
    EXPECT_EQ(o->steps, 2);
    EXPECT_EQ(log.count_at(log_level::warning), 2);
}

TEST_F(scheduling, the_loop_may_sleep_only_after_a_frame_of_plain_updates) {
    build = [](scene& scene) { scene.create("o").add<timer_owner>(); };
    load();
    test::step(rt, 2);
    EXPECT_TRUE(rt.idle());
    auto* o = rt.find("o")->get<timer_owner>();
    o->invoke_after(0.05, [] {});
    EXPECT_TRUE(rt.idle()) << "a pending call is a timeout, not work";
    EXPECT_NEAR(rt.next_due(), rt.time().since_start + 0.05, 1e-9);
    test::step(rt, 5, 0.01);  // the call runs in the fifth frame
    EXPECT_FALSE(rt.idle()) << "updates get one more frame to follow what the call changed";
    test::step(rt);
    EXPECT_TRUE(rt.idle());
}

TEST(background_load, progress_holds_at_0_9_until_activation_is_allowed) {
    runtime rt;
    int built = 0;
    rt.set_scene_list({{"menu", [](scene& scene) { scene.create("menu_root"); }}, {"level", [&](scene& scene) {
                                                                                       ++built;
                                                                                       scene.create("level_root");
                                                                                   }}});
    rt.load_scene_now(0);
    auto load = rt.load_scene_async(1);
    ASSERT_TRUE(load);
    load->allow_activation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.f);
    test::step(rt, 5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(built, 1);                       // prepared once, then held
    EXPECT_NE(rt.find("menu_root"), nullptr);  // the old scene stays until activation
    EXPECT_EQ(rt.find("level_root"), nullptr);
    load->allow_activation = true;
    test::step(rt);
    EXPECT_TRUE(load->done());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(rt.current_scene_index(), 1);
    EXPECT_EQ(rt.find("menu_root"), nullptr);
    EXPECT_NE(rt.find("level_root"), nullptr);

    log_capture log;
    EXPECT_EQ(rt.load_scene_async(-1), nullptr);
    EXPECT_EQ(log.count_at(log_level::error), 1);
}

TEST(background_load, a_switch_asked_in_the_frame_a_load_activates_wins) {
    runtime rt;
    rt.set_scene_list({{"menu", [](scene& scene) { scene.create("menu_root"); }},
                       {"level", [](scene& scene) { scene.create("level_root"); }},
                       {"other", [](scene& scene) { scene.create("other_root"); }}});
    rt.load_scene_now(0);
    auto load = rt.load_scene_async(1);
    load->allow_activation = false;
    test::step(rt, 2);  // staged and held
    load->allow_activation = true;
    rt.load_scene(2);  // asked in the same frame as the activation
    test::step(rt);
    EXPECT_EQ(rt.current_scene_index(), 2);
    EXPECT_NE(rt.find("other_root"), nullptr);
    EXPECT_TRUE(load->done()) << "the load is over, without activating";
    test::step(rt, 2);
    EXPECT_EQ(rt.current_scene_index(), 2) << "and it never activates later";
}

TEST(background_load, a_load_its_loader_let_go_of_is_dropped) {
    runtime rt;
    rt.set_scene_list({{"menu", [](scene& scene) { scene.create("menu_root"); }}, {"level", [](scene&) {}}});
    rt.load_scene_now(0);
    {
        auto load = rt.load_scene_async(1);
        load->allow_activation = false;
        test::step(rt);
    }
    test::step(rt, 2);
    EXPECT_TRUE(rt.idle()) << "nothing left waiting";
    EXPECT_EQ(rt.current_scene_index(), 0);
    EXPECT_NE(rt.find("menu_root"), nullptr);
}

TEST(background_load, a_scene_whose_level_file_cannot_be_used_is_refused_and_play_goes_on) {
    runtime rt;
    auto broken = [](scene& s) {
        s.create("half_built");
        throw content_error("levels/mode.json", "3", "words", "missing");
    };
    rt.set_scene_list({{"menu", [](scene& s) { s.create("menu_root"); }}, {"level", broken}});
    rt.load_scene_now(0);
    log_capture log;
    rt.load_scene(1);  // a switch
    test::step(rt, 2);
    auto load = rt.load_scene_async(1);  // a background load
    test::step(rt, 2);
    EXPECT_TRUE(load->done()) << "its loader stops waiting";
    EXPECT_EQ(rt.current_scene_index(), 0);
    EXPECT_NE(rt.find("menu_root"), nullptr);
    EXPECT_EQ(rt.find("half_built"), nullptr);
    ASSERT_EQ(log.count_at(log_level::error), 2);
    EXPECT_NE(log.entries().front().line.find("levels/mode.json: level 3: field 'words': missing"), std::string::npos)
        << log.entries().front().line;
}

TEST(posted_work, work_from_another_thread_runs_on_the_main_thread_in_the_next_frame) {
    runtime rt;
    rt.set_scene_list({{"s", [](scene&) {}}});
    rt.load_scene_now(0);
    std::thread::id ran_on;
    std::thread worker([&] { rt.post([&] { ran_on = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_EQ(ran_on, std::thread::id{});
    rt.frame(1.0 / 60);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

}  // namespace
