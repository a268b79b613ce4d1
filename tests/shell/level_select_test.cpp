// The two level-select cards of the menu: the blocks of twenty and the pages of four.
#include <gtest/gtest.h>

#include <optional>

#include "core/preference_keys.hpp"
#include "core/wrong_move.hpp"
#include "engine/log.hpp"
#include "engine/ui_build.hpp"
#include "menu_fixture.hpp"

using namespace engine;
namespace keys = core::keys;

namespace {

struct select_world : test::menu_world {
    shell::block_level_menu& blocks() { return object("Canvas").require<shell::block_level_menu>(); }
    shell::page_level_menu& pages() { return object("pages_panel").require<shell::page_level_menu>(); }
    game_object& block_button(int block, int k) {
        return *blocks().block_buttons[std::size_t(block)][std::size_t(k)].get(rt);
    }
    bool lock_shown(game_object& b) { return b.children()[1]->active_self(); }
    game_object& page(int p) { return *pages().pages[std::size_t(p)].get(rt); }
    std::vector<int> shown_pages() {
        std::vector<int> out;
        for (std::size_t p = 0; p < pages().pages.size(); ++p)
            if (page(int(p)).active_in_hierarchy()) out.push_back(int(p));
        return out;
    }
    float dot(int p) { return rt.find_any("p" + std::to_string(p))->transform().size.x; }
    void open_pages() {
        click("pages_button");
        frames(2);
    }
    // A level opens by switching to its scene at the end of the frame.
    int opened_by(const std::function<void()>& press) {
        press();
        frames(1);
        return rt.current_scene_index();
    }
};

TEST(block_menu, a_first_run_writes_its_keys_and_opens_only_level_1) {
    select_world world;
    world.open_menu(40);
    auto& prefs = world.rt.prefs();
    EXPECT_EQ(prefs.get_int(keys::level_n), 1);
    EXPECT_EQ(prefs.get_int(keys::level_locked(1)), 1);
    EXPECT_EQ(prefs.get_int(keys::level_start(1)), 1);
    ASSERT_TRUE(prefs.has_key(keys::level_block2_open));
    EXPECT_EQ(prefs.get_int(keys::level_block2_open), 0);
    EXPECT_FALSE(prefs.has_key(keys::level_finish(1))) << "the other menu's key: its first run has passed";

    world.click("blocks_button");
    world.blocks().open_second_block();
    EXPECT_FALSE(world.rt.find_any("levels_block_2")->active_self()) << "the second block stays closed";
    world.blocks().open_first_block();
    ASSERT_TRUE(world.object("levels_block_1").active_in_hierarchy());
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(world.block_button(0, k).children()[0]->require<text>().content, std::to_string(k + 1));
        EXPECT_EQ(world.lock_shown(world.block_button(0, k)), k != 0) << "level " << k + 1;
    }
    EXPECT_EQ(world.opened_by([&] { world.blocks().start_level(2); }), 0);
    EXPECT_EQ(world.opened_by([&] { world.touch.tap(world.block_button(0, 0).world_position()); }), 1);
    EXPECT_FALSE(prefs.has_key(keys::level_finish(1))) << "no keys beyond the first run's";
}

TEST(level_menus, a_tap_on_a_locked_level_clicks_and_shakes_it_as_the_map_does) {
    for (const bool pages : {false, true}) {
        SCOPED_TRACE(pages ? "pages" : "blocks");
        select_world world;
        world.open_menu(40);
        if (pages) {
            world.open_pages();
        } else {
            world.click("blocks_button");
            world.blocks().open_first_block();
        }
        auto& locked = pages ? *world.page(0).children()[1] : world.block_button(0, 1);  // level 2
        auto& click = world.object("sound_master").require<audio_source>();
        const int clicks = click.play_count();
        EXPECT_EQ(world.opened_by([&] { world.touch.tap(locked.world_position()); }), 0);
        EXPECT_EQ(click.play_count(), clicks + 1);
        ASSERT_NE(locked.get<core::wrong_move_effect>(), nullptr);
        EXPECT_TRUE(locked.get<core::wrong_move_effect>()->playing());
    }
}

TEST(block_menu, the_second_block_opens_past_level_20_by_its_key_or_by_the_progress) {
    struct block_case {
        const char* name;
        std::optional<int> level_n, levels_unlocked;
        bool opens;
        int stored_open;  // "level_block2_open" afterwards
    };
    const block_case cases[] = {
        {"level_n 21", 21, std::nullopt, true, 1},
        {"level_n 20", 20, std::nullopt, false, 0},
        {"20 levels passed", std::nullopt, 20, true, 0},
        {"19 levels passed", std::nullopt, 19, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select_world world;
        if (c.level_n) {
            world.rt.prefs().set_int(keys::level_n, *c.level_n);
            world.rt.prefs().set_int(keys::level_block2_open, 0);
        }
        if (c.levels_unlocked) world.rt.prefs().set_int(keys::levels_unlocked, *c.levels_unlocked);
        world.open_menu(40);
        auto& second = *world.blocks().block_openers[1].get(world.rt);
        auto& first = *world.blocks().block_openers[0].get(world.rt);
        EXPECT_EQ(second.children()[1]->active_self(), !c.opens) << "its lock";
        const color32 white{255, 255, 255, 255};
        for (std::size_t i = 2; i <= 4; ++i) EXPECT_EQ(second.children()[i]->require<image>().tint == white, c.opens);
        for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(first.children()[i]->require<image>().tint == white, c.opens);
        EXPECT_EQ(world.rt.prefs().get_int(keys::level_block2_open), c.stored_open);
        world.click("blocks_button");
        world.blocks().open_second_block();
        EXPECT_EQ(world.rt.find_any("levels_block_2")->active_self(), c.opens);
        if (c.opens) {
            EXPECT_EQ(world.block_button(1, 0).children()[0]->require<text>().content, "21");
        }
    }
}

TEST(level_menus, honour_the_recorded_progress_for_locks_finished_marks_and_starts) {
    select_world world;
    world.rt.prefs().set_int(keys::levels_unlocked, 3);
    world.open_menu(40);
    world.blocks().open_first_block();
    for (int k = 0; k < 20; ++k) EXPECT_EQ(world.lock_shown(world.block_button(0, k)), k + 1 > 4) << "level " << k + 1;
    world.open_pages();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        auto& b = *world.page(0).children()[std::size_t(k)];
        EXPECT_FALSE(b.children()[1]->active_self()) << "unlocked";
        EXPECT_EQ(b.children()[2]->active_self(), k + 1 <= 3) << "finished";
        EXPECT_TRUE(b.children()[3]->active_self()) << "playable";
    }
    world.pages().turn_pages(1);
    EXPECT_TRUE(world.page(1).children()[0]->children()[1]->active_self()) << "level 5 is locked";
    EXPECT_FALSE(world.page(1).children()[0]->children()[3]->active_self());
    EXPECT_FALSE(world.rt.prefs().has_key(keys::level_locked(4))) << "no keys written for them";
}

TEST(level_menus, start_a_level_only_when_its_keys_or_the_progress_allow) {
    struct start_case {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;
        int levels_unlocked;
        int level;
        bool blocks_open, pages_open;
    };
    const start_case cases[] = {
        {"level 1 on a first run", {}, 0, 1, true, true},
        {"level 2 on a first run", {}, 0, 2, false, false},
        {"a level the progress reached", {}, 6, 7, true, true},
        {"a passed level is played again", {}, 6, 3, true, true},
        {"a level past the progress", {}, 6, 8, false, false},
        {"its own keys open it", {{"level_locked9", 1}, {"level_start9", 1}}, 0, 9, true, true},
        {"finished by its own key: not from the pages",
         {{"level_locked9", 1}, {"level_start9", 1}, {"level_finsh9", 1}},
         0,
         9,
         true,
         false},
        {"unlocked but not startable", {{"level_locked9", 1}}, 0, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool pages : {false, true}) {
            SCOPED_TRACE(pages ? "pages" : "blocks");
            select_world world;
            for (const auto& [key, value] : c.stored) world.rt.prefs().set_int(key, value);
            world.rt.prefs().set_int(keys::levels_unlocked, c.levels_unlocked);
            world.open_menu(12);
            if (pages) world.open_pages();
            const int opened = world.opened_by([&] {
                if (pages)
                    world.pages().start_level(c.level);
                else
                    world.blocks().start_level(c.level);
            });
            EXPECT_EQ(opened, (pages ? c.pages_open : c.blocks_open) ? c.level : 0);
        }
    }
}

TEST(level_menus, the_back_key_closes_what_is_open_one_step_at_a_time) {
    select_world world;
    world.open_menu(40);
    auto back = [&] {
        world.rt.queue_input({input_event::key_down, {}, key::back});
        world.frames(1);
    };
    auto shown = [&](const char* name) { return world.rt.find_any(name)->active_in_hierarchy(); };
    world.click("blocks_button");
    world.blocks().open_first_block();
    back();
    EXPECT_FALSE(shown("levels_block_1"));
    EXPECT_TRUE(shown("blocks_panel")) << "one step back: the block, not the card";
    back();
    EXPECT_FALSE(shown("blocks_panel"));
    for (const char* opener : {"pages_button", "settings_button"}) {
        world.click(opener);
        world.frames(1);
        back();
        EXPECT_FALSE(shown("pages_panel"));
        EXPECT_FALSE(shown("settings_panel"));
    }
    EXPECT_FALSE(world.rt.quit_requested());
    back();
    EXPECT_TRUE(world.rt.quit_requested()) << "from the bare menu the back key quits";
}

TEST(page_menu, moves_one_page_at_a_time_with_its_dot_twice_the_others) {
    select_world world;
    world.open_menu(12);  // three pages
    world.open_pages();
    struct move_case {
        const char* name;
        int step;
        int shown;
    };
    const move_case moves[] = {
        {"back from the first page", -1, 0}, {"on to the second", 1, 1}, {"on to the third", 1, 2},
        {"past the last page", 1, 2},        {"two back", -2, 0},        {"too far", 3, 0},
    };
    EXPECT_EQ(world.shown_pages(), std::vector<int>{0});
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        world.pages().turn_pages(m.step);
        EXPECT_EQ(world.shown_pages(), std::vector<int>{m.shown});
        EXPECT_EQ(shell::page_level_menu::current_page, m.shown);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(world.dot(p), p == m.shown ? 60.f : 30.f) << "dot " << p;
            EXPECT_EQ(world.rt.find_any("p" + std::to_string(p))->require<image>().sprite,
                      world.pages().dot_sprites[p == m.shown ? 0 : 1]);
        }
    }
}

TEST(page_menu, shows_the_first_page_again_after_the_menu_is_entered_again) {
    select_world world;
    world.open_menu(12);
    world.open_pages();
    world.pages().turn_pages(1);
    world.pages().turn_pages(1);
    ASSERT_EQ(shell::page_level_menu::current_page, 2);
    // Off to level 1 and back: a new menu.
    world.pages().start_level(1);
    world.frames(2);
    ASSERT_EQ(world.rt.current_scene_index(), 1);
    world.object("level_root").require<shell::level_flow>().back_to_menu("");
    world.frames(3);
    world.open_pages();
    EXPECT_EQ(shell::page_level_menu::current_page, 0);
    EXPECT_EQ(world.shown_pages(), std::vector<int>{0});
    world.click("page_next");
    EXPECT_EQ(world.shown_pages(), std::vector<int>{1});
}

// A page menu built by hand with a dot missing and a short last page.
TEST(page_menu, a_missing_dot_or_a_short_page_still_leaves_exactly_one_page_shown) {
    test::reset_menu_state();
    runtime rt;
    rt.set_scene_list({{"pages", [](scene& scene) {
                            auto& root = scene.create("Canvas");
                            auto& menu = root.add<shell::page_level_menu>();
                            const int sizes[] = {4, 4, 1};
                            for (int p = 0; p < 3; ++p) {
                                auto& page = build::placed(root, "page" + std::to_string(p), {0, 0}, {10, 10});
                                for (int k = 0; k < sizes[p]; ++k) {
                                    auto& b = build::placed(page, std::to_string(p * 4 + k + 1), {0, 0}, {1, 1});
                                    for (const char* child : {"number", "lock", "finished", "playable"})
                                        build::picture(b, child, {0, 0}, {1, 1}, "", color32{});
                                }
                                menu.pages.emplace_back(&page);
                                if (p != 1)
                                    build::picture(root, "p" + std::to_string(p), {0, 0}, {1, 1}, "", color32{});
                            }
                        }}});
    rt.load_scene_now(0);
    rt.frame(1.0 / 60);
    int shown = 0;
    for (int p = 0; p < 3; ++p) shown += rt.find_any("page" + std::to_string(p))->active_self() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(rt.require("page0").active_self());
    EXPECT_EQ(rt.require("p0").transform().size.x, 60.f);
    EXPECT_EQ(rt.find_any("p2")->transform().size.x, 30.f);
    // Its own first run: the pages menu's keys.
    EXPECT_EQ(rt.prefs().get_int(keys::level_n), 1);
    ASSERT_TRUE(rt.prefs().has_key(keys::level_finish(1)));
    EXPECT_EQ(rt.prefs().get_int(keys::level_finish(1)), 0);
    EXPECT_FALSE(rt.prefs().has_key(keys::level_block2_open));
    test::reset_menu_state();
}

}  // namespace
