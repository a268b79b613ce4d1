// The level map in the real menu: what each button shows for the recorded progress, the numbering,
// the scroll to the active button, presses, and the map's structure read back.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "core/preference_keys.hpp"
#include "core/wrong_move.hpp"
#include "engine/log.hpp"
#include "engine/ui_build.hpp"
#include "menu_fixture.hpp"
#include "shell/map_avatar.hpp"
#include "shell/map_layout.hpp"
#include "shell/scene_list.hpp"

using namespace engine;

namespace {

struct map_world : test::menu_world {
    struct shown {
        bool enabled, lock, passed_face, active_face;
        std::array<bool, 3> stars;  // left, middle, right
        std::string number;
    };
    shown state(int n) {
        auto& b = map_button(n);
        auto on = [&](const object_ref& r) { return r.get(rt)->active_self(); };
        return {b.button->interactable,
                on(b.lock),
                b.face->tint == b.passed_tint,
                b.face->tint == b.active_tint,
                {on(b.left_star), on(b.middle_star), on(b.right_star)},
                b.number->content};
    }
    int avatar_level() {
        auto* active = shell::level_map::instance->active_button.get();
        return active ? std::stoi(active->object().name().substr(6)) : 0;
    }
    scroll_view& view() { return object("map_view").require<scroll_view>(); }
    // How far the content reaches past the view: a drag of that far runs the whole way.
    float slack() { return object("map_content").transform().size.y - object("map_view").transform().size.y; }
    // Where a button sits in the map's view, from -0.5 (top) to 0.5 (bottom).
    float place_in_view(int n) {
        return (object("level_" + std::to_string(n)).world_position().y - object("map_view").world_position().y) /
               object("map_view").transform().size.y;
    }
};

TEST(map_menu, buttons_show_the_recorded_progress) {
    struct progress_case {
        const char* name;
        int levels;
        std::optional<int> levels_unlocked;
        std::vector<std::pair<int, int>> stars;  // level, stored stars
        int highest_passed;                      // as the map shows it
    };
    const progress_case cases[] = {
        {"fresh install", 30, std::nullopt, {}, 0},
        {"five levels passed", 30, 5, {}, 5},
        {"every level passed, and more recorded: all gold", 30, 40, {{30, 3}}, 30},
        {"stars on passed levels", 30, 5, {{3, 2}, {4, 3}, {5, 1}}, 5},
        {"stars on a level not passed stay hidden", 30, 1, {{3, 2}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_world world;
        if (c.levels_unlocked) world.rt.prefs().set_int(core::keys::levels_unlocked, *c.levels_unlocked);
        for (auto [level, stars] : c.stars) world.rt.prefs().set_int(core::keys::stars(level), stars);
        world.open_menu(c.levels);
        ASSERT_EQ(int(shell::level_map::instance->buttons.size()), c.levels);
        for (int n = 1; n <= c.levels; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            const auto s = world.state(n);
            const bool passed = n <= c.highest_passed, active = n == c.highest_passed + 1;
            EXPECT_EQ(s.number, std::to_string(n));
            EXPECT_EQ(s.enabled, passed || active);
            EXPECT_EQ(s.lock, !passed && !active);
            EXPECT_EQ(s.passed_face, passed);
            EXPECT_EQ(s.active_face, active);
            int stored = 0;
            for (auto [level, stars] : c.stars)
                if (level == n) stored = stars;
            const int shown = passed ? stored : 0;
            EXPECT_EQ(s.stars, (std::array<bool, 3>{shown >= 2, shown >= 1, shown >= 3}));
        }
        EXPECT_EQ(world.avatar_level(), std::min(c.highest_passed + 1, c.levels)) << "the last keeps it at the end";
        EXPECT_EQ(shell::level_map::highest_passed, c.highest_passed);
    }
}

TEST(map_menu, a_pressed_passed_level_is_active_again_and_the_avatar_sits_on_the_higher) {
    map_world world;
    world.rt.prefs().set_int(core::keys::levels_unlocked, 5);
    world.open_menu(30);
    log_capture log;
    world.touch.tap(world.object("level_3").world_position());
    EXPECT_TRUE(log.contains("load scene : 3"));
    world.frames(30, 0.05);
    ASSERT_EQ(world.rt.current_scene_index(), 3) << "the loader opened the level";
    world.object("level_root").require<shell::level_flow>().back_to_menu("");
    world.frames(5, 0.1);
    EXPECT_EQ(shell::level_map::chosen_level, 3);
    EXPECT_TRUE(world.state(3).passed_face) << "still passed";
    EXPECT_TRUE(world.state(3).enabled);
    EXPECT_TRUE(world.state(6).enabled);
    EXPECT_EQ(world.avatar_level(), 6);
}

TEST(map_menu, a_press_clicks_records_logs_and_opens_the_level_once) {
    map_world world;
    world.rt.prefs().set_int(core::keys::levels_unlocked, 1);
    world.open_menu(30);
    auto& click = world.object("sound_master").require<audio_source>();
    log_capture log;
    // A locked button says it is locked: the click, a shake and a flash; and it opens nothing.
    auto& locked = world.object("level_5");
    const auto rest = locked.transform().position;
    world.touch.tap(locked.world_position());
    EXPECT_EQ(click.play_count(), 1);
    ASSERT_NE(locked.get<core::wrong_move_effect>(), nullptr);
    EXPECT_TRUE(locked.get<core::wrong_move_effect>()->playing());
    world.frames(20, 0.05);
    EXPECT_FALSE(locked.get<core::wrong_move_effect>()->playing());
    EXPECT_EQ(locked.transform().position, rest);
    EXPECT_EQ(log.count("load scene : 5"), 0);
    EXPECT_EQ(world.rt.current_scene_index(), 0);
    // A drag that starts on a locked button scrolls and shakes nothing, even back where it began.
    const auto six = world.object("level_6").world_position();
    world.touch.drag({six, six + engine::vec2{0, 300}, six}, 6);
    world.frames(20, 0.05);
    EXPECT_EQ(world.object("level_6").get<core::wrong_move_effect>(), nullptr);
    // A double tap on the active one: one click, one load.
    world.touch.tap(world.object("level_2").world_position());
    world.touch.tap(world.object("level_2").world_position());
    EXPECT_EQ(click.play_count(), 2);
    EXPECT_EQ(log.count("load scene : 2"), 1);
    EXPECT_EQ(shell::level_map::chosen_level, 2);
    EXPECT_NE(world.rt.find("loading"), nullptr) << "the loading panel shows";
    world.frames(30, 0.05);
    EXPECT_EQ(world.rt.current_scene_index(), 2);
}

TEST(map_menu, drags_scroll_the_map_without_opening_a_level_slow_or_fast) {
    for (float step : {6.f, 400.f}) {
        SCOPED_TRACE(step < 10 ? "slow" : "fast");
        map_world world;
        world.open_menu(29);
        const float before = world.view().normalized_position.y;
        // From the active button down: the map follows the finger and shows more of its top.
        log_capture log;
        const vec2 from = world.object("level_1").world_position();
        world.touch.drag({from, from + vec2{0, 300}}, step);
        EXPECT_NEAR(world.view().normalized_position.y - before, 300.f / world.slack(), 1e-4);
        world.frames(20, 0.05);
        EXPECT_EQ(world.rt.current_scene_index(), 0);
        EXPECT_EQ(log.count("load scene : 1"), 0);
    }
}

TEST(map_menu, the_view_starts_with_the_active_button_in_the_middle_as_far_as_the_ends_allow) {
    struct scroll_case {
        const char* name;
        int levels_unlocked;
        std::optional<float> normalized;  // none: strictly between the ends, with the button centred
    };
    const scroll_case cases[] = {
        {"level 1, at the bottom", 0, 0.f},
        {"a level in the middle", 14, std::nullopt},
        {"the last level, at the top", 28, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_world world;
        world.rt.prefs().set_int(core::keys::levels_unlocked, c.levels_unlocked);
        world.open_menu(29);
        const float place = world.place_in_view(c.levels_unlocked + 1);
        EXPECT_GT(place, -0.45f) << "inside the view";
        EXPECT_LT(place, 0.45f) << "inside the view";
        if (c.normalized) {
            EXPECT_FLOAT_EQ(world.view().normalized_position.y, *c.normalized);
        } else {
            EXPECT_NEAR(place, 0.f, 1e-3) << "in the middle";
            EXPECT_GT(world.view().normalized_position.y, 0.f);
            EXPECT_LT(world.view().normalized_position.y, 1.f);
        }
    }
}

TEST(map_menu, the_avatar_sits_on_the_active_button_and_turns_over_in_the_upper_half_of_the_view) {
    struct avatar_case {
        const char* name;
        int levels_unlocked;
        float turned;  // degrees, about which it wobbles
    };
    const avatar_case cases[] = {{"level 1, low in the view", 0, 0}, {"the last level, high in the view", 28, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_world world;
        world.rt.prefs().set_int(core::keys::levels_unlocked, c.levels_unlocked);
        world.open_menu(29);
        auto& avatar = world.object("map_avatar");
        auto& marker = avatar.require<shell::map_avatar>();
        EXPECT_TRUE(marker.moving()) << "lively once it sits on its button";
        EXPECT_TRUE(avatar.world_position() ==
                    world.object("level_" + std::to_string(c.levels_unlocked + 1)).world_position());
        // It turns, wobbles, and comes to rest near upright or upside down, so the menu can sleep.
        for (int i = 0; i < 100 && marker.moving(); ++i) world.frames(1, 0.05);
        EXPECT_FALSE(marker.moving());
        EXPECT_NEAR(avatar.transform().rotation, c.turned, 0.5f);
        EXPECT_TRUE(world.rt.idle()) << "nothing else keeps the menu's frames coming";
        // The face turns back against the avatar, a frame behind it.
        const float face = world.object("avatar_face").world_rotation();
        EXPECT_NEAR(std::remainder(face, 360.f), 0.f, 1.5f);
    }
}

TEST(map_menu, back_from_a_level_the_view_lands_on_the_active_level) {
    map_world world;
    world.rt.prefs().set_int(core::keys::levels_unlocked, 14);
    world.open_menu(29);
    world.touch.tap(world.object("level_15").world_position());
    world.frames(30, 0.05);
    ASSERT_EQ(world.rt.current_scene_index(), 15);
    world.rt.prefs().set_int(core::keys::levels_unlocked, 15);  // the level was won
    world.object("level_root").require<shell::level_flow>().back_to_menu("");
    world.frames(5, 0.1);
    EXPECT_NEAR(world.place_in_view(16), 0.f, 1e-3);
    EXPECT_EQ(world.avatar_level(), 16);
}

TEST(map_menu, the_map_shows_only_level_scenes_of_the_list_and_skips_what_it_cannot_scroll) {
    struct list_case {
        const char* name;
        std::vector<std::string> scenes;  // after the menu; "" is "game" + its index
        int buttons;
        bool scrolls;
    };
    const list_case cases[] = {
        {"a few levels fit the view", {"", "", ""}, 3, false},
        {"a scene that is not a level ends the map", {"", "", "bonus", ""}, 2, false},
        {"a level out of its place ends the map", {"", "game3"}, 1, false},
        {"one section taller than the view", std::vector<std::string>(29, ""), 29, true},
        {"two sections", std::vector<std::string>(40, ""), 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map_world world;
        std::vector<scene_entry> list{{"menu", shell::build_menu_scene}};
        for (std::size_t i = 0; i < c.scenes.size(); ++i)
            list.push_back({c.scenes[i].empty() ? core::level_scene_name(int(i) + 1) : c.scenes[i], [](scene&) {}});
        world.open_menu(std::move(list));
        auto& map = *shell::level_map::instance.get();
        EXPECT_EQ(int(map.buttons.size()), c.buttons);
        EXPECT_EQ(world.rt.find_all_starting("level_").size(), std::size_t(c.buttons));
        EXPECT_TRUE(map.active_button);
        EXPECT_EQ(map.scroll_target().has_value(), c.scrolls);
        if (!c.scrolls) {
            EXPECT_EQ(world.view().normalized_position.y, 0.f) << "left where it started";
        }
    }
}

TEST(map_menu, every_mode_the_build_registers_is_in_the_list_in_play_order) {
    std::istringstream registered(HUROOF_MODES);
    std::set<std::string> built;
    for (std::string name; std::getline(registered, name, ',');) built.insert(name);
    std::set<std::string> listed;
    for (const auto* mode : shell::modes_in_play_order()) listed.insert(std::string(mode->name));
    EXPECT_EQ(listed, built) << "a mode's folder calls huroof_mode(); its descriptor belongs in modes_in_play_order()";
}

TEST(map_menu, every_mode_has_its_section_with_its_own_heading_and_a_button_for_each_level) {
    map_world world;
    std::vector<scene_entry> list{{"menu", shell::build_menu_scene}};
    for (const auto* mode : shell::modes_in_play_order())
        for (int n = 0; n < mode->level_count; ++n)
            list.push_back({core::level_scene_name(int(list.size())), [](scene&) {}});
    world.open_menu(std::move(list));
    int level = 1;
    for (const auto* mode : shell::modes_in_play_order()) {
        SCOPED_TRACE(mode->name);
        auto& section = world.object("section_" + std::string(mode->name));
        EXPECT_EQ(section.require<image>().tint, ui_color(mode->look.ground));
        EXPECT_EQ(section.child("heading")->child("heading_text")->require<text>().content, mode->title);
        for (int n = 0; n < mode->level_count; ++n, ++level)
            EXPECT_EQ(world.map_button(level).object().parent(), &section) << level;
    }
    EXPECT_EQ(world.rt.find("section_levels"), nullptr) << "every level scene belongs to a mode";
}

// A map built by hand: sections A, B and C in layout order (two, none and three buttons), with an
// empty entry between them.
struct hand_built_map : ::testing::Test {
    runtime rt;
    void SetUp() override { shell::level_map::reset_class_state(); }
    void TearDown() override { shell::level_map::reset_class_state(); }
    void build(shell::map_axis axis, bool with_layout = true, bool with_sections = true, bool with_view = true,
               std::array<int, 3> counts = {2, 0, 3}) {
        rt.set_scene_list(
            {{"map", [=](scene& scene) {
                  auto& root = scene.create("Canvas");
                  root.add<canvas>();
                  root.transform().size = canvas_size;
                  auto& view = build::placed(root, "view", {0, 0}, {600, 600});
                  auto& content = build::placed(view, "content", {0, 0}, {600, 600});
                  if (with_view) view.add<scroll_view>().content = &content;
                  if (!with_layout) {
                      content.add<shell::level_map>();
                      return;
                  }
                  auto& layout = content.add<shell::map_layout>();
                  layout.axis = axis;
                  content.add<shell::level_map>();
                  if (!with_sections) return;
                  const std::pair<const char*, int> sections[] = {{"A", counts[0]}, {"B", counts[1]}, {"C", counts[2]}};
                  for (auto [name, count] : sections) {
                      auto& section = layout.add_section([&](game_object& c) -> shell::map_section& {
                          auto& o = build::placed(c, name, {0, 0}, {600, 400});
                          return o.add<shell::map_section>();
                      });
                      section.button_count = count;
                      section.button_template = [name](game_object& parent, int k) -> shell::map_button& {
                          auto& b = build::button_box(parent, name + std::to_string(k + 1), {0, 0}, {50, 50}, "circle",
                                                      color32{});
                          auto& mb = b.add<shell::map_button>();
                          mb.button = b.get<button>();
                          mb.number = &build::label(b, "n", {0, 0}, {50, 50}, "", 20, color32{}).require<text>();
                          return mb;
                      };
                      section.create_buttons();
                      if (std::string_view(name) == "A") layout.sections.emplace_back();
                  }
                  layout.lay_out();
              }}});
        rt.load_scene_now(0);
        rt.frame(0.2);
        rt.frame(0.2);
    }
    std::string number_of(const char* name) { return rt.require(name).get_in_children<text>()->content; }
};

TEST_F(hand_built_map, a_vertical_map_numbers_from_its_last_section_and_a_horizontal_one_from_its_first) {
    struct axis_case {
        shell::map_axis axis;
        std::vector<std::pair<const char*, const char*>> numbers;
    };
    const axis_case cases[] = {
        {shell::map_axis::vertical, {{"C1", "1"}, {"C2", "2"}, {"C3", "3"}, {"A1", "4"}, {"A2", "5"}}},
        {shell::map_axis::horizontal, {{"A1", "1"}, {"A2", "2"}, {"C1", "3"}, {"C2", "4"}, {"C3", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis == shell::map_axis::vertical ? "vertical" : "horizontal");
        TearDown();
        SetUp();
        build(c.axis);
        for (auto [name, number] : c.numbers) EXPECT_EQ(number_of(name), number) << name;
        EXPECT_EQ(shell::level_map::instance->buttons.size(), 5u);
    }
}

TEST_F(hand_built_map, a_map_missing_its_parts_logs_what_is_missing_and_stays_unbuilt) {
    struct missing_case {
        const char* name;
        bool layout, sections, view;
        const char* line;
        bool numbered;
    };
    const missing_case cases[] = {
        {"no layout", false, true, true, "No <MapMaker> component. Add <MapMaker.>", false},
        {"no sections", true, false, true, "No Maps. Add Biomes to MapMaker.", false},
        {"no scroll view", true, true, false, "no scrolling rect", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        log_capture log;
        build(shell::map_axis::vertical, c.layout, c.sections, c.view);
        EXPECT_TRUE(log.contains("Map controller started"));
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(shell::level_map::instance->buttons.empty(), !c.numbered);
    }
}

TEST_F(hand_built_map, sections_without_buttons_give_a_map_with_nothing_to_press_or_scroll_to) {
    build(shell::map_axis::vertical, true, true, true, {0, 0, 0});
    auto& map = *shell::level_map::instance.get();
    EXPECT_TRUE(map.buttons.empty());
    EXPECT_FALSE(map.active_button);
    EXPECT_EQ(shell::level_map::highest_passed, 0);
    EXPECT_FALSE(map.scroll_target());
    EXPECT_EQ(rt.require("view").require<scroll_view>().normalized_position.y, 1.f) << "left alone";
}

TEST_F(hand_built_map, switching_the_buttons_off_and_on_gives_back_what_the_map_left_enabled) {
    build(shell::map_axis::horizontal);
    auto& map = *shell::level_map::instance.get();
    auto enabled = [&] {
        std::vector<bool> out;
        for (auto& b : map.buttons) out.push_back(b->button->interactable);
        return out;
    };
    const auto built = enabled();
    EXPECT_EQ(built, (std::vector<bool>{true, false, false, false, false})) << "level 1 only, on a fresh store";
    map.enable_buttons(false);
    EXPECT_EQ(enabled(), std::vector<bool>(5, false));
    map.enable_buttons(true);
    EXPECT_EQ(enabled(), built);
}

}  // namespace
