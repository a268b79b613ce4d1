#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "ads/simulated_network.hpp"
#include "ads/store_links.hpp"
#include "core/mode.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/url_opener.hpp"
#include "shell/menu_scene.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_loader.hpp"

using namespace engine;

namespace {

// The real menu, with three plain level scenes behind it.
struct menu : ::testing::Test {
    runtime rt;
    ads::simulated_network net{rt, ads::network_settings{.latency = 0}};
    void SetUp() override {
        ads::manager::reset_class_state();
        shell::scene_loader::reset_class_state();
        rt.provide<ads_sdk>(&net);
        std::vector<scene_entry> list{{"menu", shell::build_menu_scene}};
        for (int i = 1; i <= 3; ++i)
            list.push_back({core::level_scene_name(i), [](scene& scene) { scene.create("level_root"); }});
        rt.set_scene_list(std::move(list));
    }
    void TearDown() override {
        ads::manager::reset_class_state();
        shell::scene_loader::reset_class_state();
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    std::string text_of(std::string_view name) { return rt.require(name).require<text>().content; }
};

TEST_F(menu, the_splash_shows_for_five_seconds_then_the_menu_with_a_fresh_balance) {
    rt.load_scene_now(0);
    frames(1);
    EXPECT_NE(rt.find("splash"), nullptr);
    EXPECT_EQ(rt.find("play_button"), nullptr);
    frames(60, 0.1);  // 6 s
    EXPECT_EQ(rt.find("splash"), nullptr);
    ASSERT_NE(rt.find("play_button"), nullptr);
    EXPECT_EQ(rt.prefs().get_int("coins"), 50);
    EXPECT_EQ(text_of("Text_coins"), "50");
}

TEST_F(menu, play_opens_the_level_after_the_progress) {
    rt.prefs().set_int("LevelsUnlocked", 1);
    rt.load_scene_now(0);
    frames(60, 0.1);
    rt.require("play_button").require<button>().click();
    frames(2);
    EXPECT_EQ(rt.current_scene_index(), 2);
}

TEST_F(menu, level_buttons_open_through_the_loader_and_locked_ones_do_not) {
    rt.load_scene_now(0);
    frames(60, 0.1);
    EXPECT_FALSE(rt.require("level_3").require<button>().interactable);
    ASSERT_TRUE(rt.require("level_1").require<button>().interactable);
    rt.require("level_1").require<button>().click();
    EXPECT_NE(rt.find("loading"), nullptr);  // the loading panel shows while it loads
    frames(30, 0.05);
    EXPECT_EQ(rt.current_scene_index(), 1);
    EXPECT_NE(rt.find("level_root"), nullptr);
}

TEST_F(menu, entering_the_menu_again_keeps_one_ads_object_and_initialises_once) {
    rt.load_scene_now(0);
    frames(2);
    rt.load_scene(1);
    frames(2);
    rt.load_scene(0);
    frames(2);
    EXPECT_EQ(rt.count_live<ads::manager>(), 1);
    EXPECT_EQ(net.initialize_count(), 1);
}

TEST_F(menu, the_store_buttons_hide_at_placeholders_and_open_the_two_store_pages) {
    recording_url_opener urls;
    rt.set_urls(&urls);
    rt.load_scene_now(0);
    const auto& defaults = rt.find_any("rate_button")->require<ads::own_store_link>();
    const bool placeholder = ads::is_placeholder_link(defaults.store, defaults.package_id);
    frames(60, 0.1);
    EXPECT_EQ(rt.find("rate_button") == nullptr, placeholder);
    EXPECT_EQ(rt.find("more_games_button") == nullptr, placeholder);

    // With real listings, as a release build sets them.
    rt.load_scene_now(0);
    auto& own = rt.find_any("rate_button")->require<ads::own_store_link>();
    auto& other = rt.find_any("more_games_button")->require<ads::other_game_link>();
    own.store = other.store = "https://store.huroof.net";
    own.package_id = "net.huroof.game";
    other.package_id = "net.huroof.other";
    frames(60, 0.1);
    rt.require("rate_button").require<button>().click();
    rt.require("more_games_button").require<button>().click();
    ASSERT_EQ(urls.opened.size(), 2u);
    for (const auto& url : urls.opened) EXPECT_NE(url.find("/store/apps/details?id="), std::string::npos) << url;
    EXPECT_NE(urls.opened[0], urls.opened[1]);
}

}  // namespace
