#include <gtest/gtest.h>

#include <algorithm>

#include "engine_test_support.hpp"

using namespace engine;
using test::journal;
using test::pointer_probe;

namespace {

// Three tiles in a row at x = 300, 400, 500 (y = 500), each with a probe, under one canvas.
struct routing : ::testing::Test {
    journal j;  // outlives the runtime, whose teardown still reports
    runtime rt;
    void SetUp() override {
        rt.set_scene_list({{"board", [this](scene& scene) {
                                auto& root = test::canvas_root(scene);
                                for (int i = 0; i < 3; ++i) {
                                    auto& t = test::square(root, "t" + std::to_string(i + 1),
                                                           vec2{300.f + 100.f * i, 500.f} - canvas_size * 0.5f);
                                    t.add<test::pointer_probe>(j, "t" + std::to_string(i + 1));
                                    // A letter child that is hit first: events still reach the tile.
                                    auto& letter = t.create_child("letter");
                                    letter.add<text>("x").raycast_target = true;
                                }
                            }}});
        rt.load_scene_now(0);
        rt.frame(1.0 / 60);
        j.lines.clear();
    }
    void send(input_event::kind_t k, float x, float y = 500) {
        rt.queue_input({k, {x, y}});
        rt.frame(1.0 / 60);
    }
};

TEST_F(routing, a_drag_across_tiles_enters_and_leaves_each_and_releases_on_the_first) {
    send(input_event::touch_down, 300);
    send(input_event::touch_move, 400);
    send(input_event::touch_move, 500);
    send(input_event::touch_up, 500);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t1.enter", "t1.press", "t1.leave", "t2.enter", "t2.leave", "t3.enter",
                                                 "t1.release", "t3.leave"}));
}

TEST_F(routing, a_tap_clicks_and_a_release_away_from_the_press_does_not) {
    send(input_event::touch_down, 300);
    send(input_event::touch_up, 300);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t1.enter", "t1.press", "t1.release", "t1.click", "t1.leave"}));
    j.lines.clear();
    send(input_event::touch_down, 300);
    send(input_event::touch_move, 900, 1500);  // off the board
    send(input_event::touch_up, 900, 1500);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t1.enter", "t1.press", "t1.leave", "t1.release"}));
}

TEST_F(routing, a_removed_or_disabled_component_gets_nothing) {
    rt.find("t2")->remove<pointer_probe>(when::now);
    rt.find("t3")->get<pointer_probe>()->set_enabled(false);
    send(input_event::touch_down, 400);
    send(input_event::touch_move, 500);
    send(input_event::touch_up, 500);
    EXPECT_TRUE(j.lines.empty());
}

TEST_F(routing, mouse_hover_enters_and_leaves_without_a_press) {
    send(input_event::pointer_move, 300);
    send(input_event::pointer_move, 400);
    send(input_event::pointer_down, 400);
    send(input_event::pointer_up, 400);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"t1.enter", "t1.leave", "t2.enter", "t2.press", "t2.release", "t2.click"}));
}

TEST_F(routing, topmost_widget_takes_the_press) {
    auto& cover = rt.create("cover");
    cover.layer = 10;
    cover.transform().position = {400, 500};
    cover.transform().size = {1000, 1000};
    cover.add<image>("");
    cover.add<test::pointer_probe>(j, "cover");
    send(input_event::touch_down, 400);
    send(input_event::touch_up, 400);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"cover.enter", "cover.press", "cover.release", "cover.click", "cover.leave"}));
}

TEST(buttons, click_handlers_run_only_while_interactable) {
    runtime rt;
    int clicks = 0;
    rt.set_scene_list({{"s", [&](scene& scene) {
                            auto& root = test::canvas_root(scene);
                            auto& b = test::square(root, "b", {0, 0});
                            b.add<button>().on_click.push_back([&] { ++clicks; });
                        }}});
    rt.load_scene_now(0);
    auto tap = [&] {
        rt.queue_input({input_event::touch_down, canvas_size * 0.5f});
        rt.frame(0.016);
        rt.queue_input({input_event::touch_up, canvas_size * 0.5f});
        rt.frame(0.016);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    rt.find("b")->get<button>()->interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
}

// A scroll view of 400 units over content of 1400 (slack 1000) holding one button at its centre.
TEST(scroll_views, a_drag_that_starts_on_a_button_inside_scrolls_and_a_tap_still_clicks) {
    struct drag_case {
        const char* name;
        float start_x;  // the button spans 450 to 550; 700 is bare view
        float dy;       // how far the finger moves up, in steps of at most 50
        int clicks;
        float scrolled;  // the change of the normalized position
    };
    const drag_case cases[] = {
        {"tap on the button", 500, 0, 1, 0},
        {"tap that jitters on the button", 500, 12, 1, 0},
        {"drag up from the button", 500, 200, 0, 0.2f},
        {"drag up from bare view", 700, 200, 0, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime rt;
        int clicks = 0;
        rt.set_scene_list({{"s", [&](scene& scene) {
                                auto& root = test::canvas_root(scene);
                                auto& view = root.create_child("view");
                                view.transform().position = vec2{500, 500} - canvas_size * 0.5f;
                                view.transform().size = {600, 400};
                                view.add<image>("");
                                auto& content = view.create_child("content");
                                content.transform().size = {600, 1400};
                                auto& sv = view.add<scroll_view>();
                                sv.content = &content;
                                sv.normalized_position.y = 0.5f;
                                auto& b = test::square(content, "b", {0, 0});
                                b.add<button>().on_click.push_back([&] { ++clicks; });
                            }}});
        rt.load_scene_now(0);
        rt.frame(1.0 / 60);
        auto& sv = rt.require("view").require<scroll_view>();
        const float before = sv.normalized_position.y;
        auto send = [&](input_event::kind_t k, float y) {
            rt.queue_input({k, {c.start_x, y}});
            rt.frame(1.0 / 60);
        };
        send(input_event::touch_down, 500);
        for (float moved = 0; moved < c.dy;) {
            moved = std::min(c.dy, moved + 50);
            send(input_event::touch_move, 500 - moved);
        }
        send(input_event::touch_up, 500 - c.dy);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_NEAR(sv.normalized_position.y - before, -c.scrolled, 1e-4);
        EXPECT_FALSE(rt.require("b").require<button>().pressed());
    }
}

TEST(sliders, a_draggable_one_follows_the_finger_from_the_right_and_a_plain_one_takes_nothing) {
    // The bar spans x = 300 to 700 at y = 500; its value reads from the right edge.
    struct slide_case {
        const char* name;
        bool draggable;
        std::vector<float> xs;  // press at the first, drag through the rest
        float value;
        int changes;
    };
    const slide_case cases[] = {
        {"press at the right edge", true, {700}, 0.f, 1},
        {"press in the middle", true, {500}, 0.5f, 1},
        {"drag to the left end", true, {600, 450, 300}, 1.f, 3},
        {"drag past both ends stays in range", true, {500, 900, 100}, 1.f, 3},
        {"a progress bar ignores the pointer", false, {500, 300}, 0.25f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime rt;
        int changes = 0;
        rt.set_scene_list({{"s", [&](scene& scene) {
                                auto& root = test::canvas_root(scene);
                                auto& bar = root.create_child("bar");
                                bar.transform().position = vec2{500, 500} - canvas_size * 0.5f;
                                bar.transform().size = {400, 40};
                                auto& sl = bar.add<slider>();
                                sl.value = 0.25f;
                                sl.draggable = c.draggable;
                                sl.on_change = [&](float) { ++changes; };
                            }}});
        rt.load_scene_now(0);
        rt.frame(1.0 / 60);
        rt.queue_input({input_event::touch_down, {c.xs.front(), 500}});
        rt.frame(1.0 / 60);
        for (std::size_t i = 1; i < c.xs.size(); ++i) {
            rt.queue_input({input_event::touch_move, {c.xs[i], 510}});
            rt.frame(1.0 / 60);
        }
        rt.queue_input({input_event::touch_up, {c.xs.back(), 510}});
        rt.frame(1.0 / 60);
        EXPECT_NEAR(rt.require("bar").require<slider>().value, c.value, 1e-4);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(routing, a_new_scene_ignores_taps_and_the_back_key_for_a_moment_then_takes_them) {
    rt.load_scene(0);  // the switch happens at the end of this frame
    rt.frame(1.0 / 60);
    const double switched = rt.time().since_start;
    j.lines.clear();
    // The second half of a double tap, and of a double back, meant for the old screen.
    send(input_event::touch_down, 300);
    send(input_event::touch_up, 300);
    rt.queue_input({input_event::key_down, {}, key::back});
    rt.frame(1.0 / 60);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "t1.click"), 0);
    EXPECT_FALSE(rt.quit_requested());
    // Past the guard, a quick player's next tap and back land.
    while (rt.time().since_start < switched + input_router::switch_guard_seconds) rt.frame(1.0 / 60);
    j.lines.clear();
    send(input_event::touch_down, 300);
    send(input_event::touch_up, 300);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "t1.click"), 1);
    rt.queue_input({input_event::key_down, {}, key::back});
    rt.frame(1.0 / 60);
    EXPECT_TRUE(rt.quit_requested());
}

TEST(keys, space_bar_goes_down_for_one_frame) {
    runtime rt;
    rt.set_scene_list({{"s", [](scene&) {}}});
    rt.load_scene_now(0);
    rt.queue_input({input_event::key_down, {}, key::space});
    rt.frame(0.016);
    EXPECT_TRUE(rt.key_went_down(key::space));
    rt.frame(0.016);
    EXPECT_FALSE(rt.key_went_down(key::space));
}

}  // namespace
