#include <gtest/gtest.h>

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
        rt.set_scene_list({{"board", [this](scene& s) {
                                auto& root = test::canvas_root(s);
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
    cover.tf().position = {400, 500};
    cover.tf().size = {1000, 1000};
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
    rt.set_scene_list({{"s", [&](scene& s) {
                            auto& root = test::canvas_root(s);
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
