#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "core/mode.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "shell/scene_fade.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_loader.hpp"

using namespace engine;

namespace {

// Counts what the ads manager asks of the SDK; loads complete at once.
struct counting_sdk : ads_sdk {
    struct banner : banner_ad {
        counting_sdk* sdk;
        explicit banner(counting_sdk* owner) : sdk(owner) {}
        void load(const ad_request&) override {}
        void show() override { ++sdk->banner_shows; }
        void hide() override { ++sdk->banner_hides; }
        void destroy() override {}
    };
    struct interstitial : interstitial_ad {
        counting_sdk* sdk;
        bool loaded = false;
        explicit interstitial(counting_sdk* owner) : sdk(owner) {}
        void load(const ad_request&) override { loaded = true; }
        bool is_loaded() const override { return loaded; }
        void show() override {
            loaded = false;
            ++sdk->interstitial_shows;
        }
    };
    struct video : rewarded_video_ad {
        void load(const ad_request&, std::string_view) override {}
        bool is_loaded() const override { return false; }
        void show() override {}
    };
    int inits = 0, banner_shows = 0, banner_hides = 0, interstitial_shows = 0, interstitial_loads = 0;
    video v;
    void initialize(std::string_view) override { ++inits; }
    std::shared_ptr<banner_ad> create_banner(std::string_view, int, int, banner_position) override {
        return std::make_shared<banner>(this);
    }
    std::shared_ptr<interstitial_ad> create_interstitial(std::string_view) override {
        ++interstitial_loads;
        return std::make_shared<interstitial>(this);
    }
    rewarded_video_ad& rewarded_video() override { return v; }
};

// A menu at index 0 holding "ads" and level_flow, then plain level scenes game1..game9, each with
// level_flow so next/back can be pressed there.
struct scene_flow : ::testing::Test {
    counting_sdk sdk;
    runtime rt;
    bool menu_has_ads = true;
    void SetUp() override {
        ads::manager::reset_class_state();
        shell::scene_loader::reset_class_state();
        rt.provide<ads_sdk>(&sdk);
        std::vector<scene_entry> list;
        list.push_back({"menu", [this](scene& scene) {
                            if (menu_has_ads) scene.create("ads").add<ads::manager>();
                            auto& flow = scene.create("flow");
                            flow.add<shell::level_flow>();
                            flow.add<shell::level_opener>();
                        }});
        for (int i = 1; i <= 9; ++i)
            list.push_back(
                {core::level_scene_name(i), [](scene& scene) { scene.create("flow").add<shell::level_flow>(); }});
        rt.set_scene_list(std::move(list));
    }
    void TearDown() override {
        ads::manager::reset_class_state();
        shell::scene_loader::reset_class_state();
    }
    void start(int index = 0) {
        rt.load_scene_now(index);
        rt.frame(1.0 / 60);
    }
    shell::level_flow& flow() { return rt.find("flow")->require<shell::level_flow>(); }
    void settle() { rt.frame(1.0 / 60), rt.frame(1.0 / 60); }
};

TEST_F(scene_flow, next_levels_asks_for_an_interstitial_only_from_a_level) {
    start();
    const int shows_before = sdk.interstitial_shows;
    flow().to_next_level();
    settle();
    EXPECT_EQ(rt.current_scene_index(), 1);
    EXPECT_EQ(sdk.interstitial_shows, shows_before);
    EXPECT_EQ(sdk.interstitial_loads, 1);  // only the one from the manager's start

    rt.load_scene(7);
    settle();
    log_capture log;
    flow().to_next_level();
    settle();
    EXPECT_EQ(rt.current_scene_index(), 8);
    EXPECT_EQ(sdk.interstitial_shows, shows_before + 1);
    EXPECT_TRUE(log.contains("--------------------------showInterstitial------------------------------"));
}

TEST_F(scene_flow, a_switch_the_player_asks_for_fades_the_new_scene_in_and_then_rests) {
    start();
    auto veil_alpha = [&] {
        auto* veil = rt.find("scene_fade_veil");
        return veil ? veil->alpha : -1.f;  // -1: not drawn at all
    };
    struct step {
        const char* what;
        void (*ask)(scene_flow&);
        int scene_after;
    };
    const step steps[] = {
        {"menu to level", [](scene_flow& f) { f.flow().to_next_level(); }, 1},
        {"level to level", [](scene_flow& f) { f.flow().to_next_level(); }, 2},
        {"level to menu", [](scene_flow& f) { f.flow().back_to_menu(""); }, 0},
        {"play", [](scene_flow& f) { f.rt.find("flow")->require<shell::level_opener>().open_level(4); }, 5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.ask(*this);
        rt.frame(1.0 / 60);  // the switch, at the end of this frame
        EXPECT_EQ(veil_alpha(), -1.f) << "the scene that was showing is not covered";
        rt.frame(1.0 / 60);
        EXPECT_EQ(rt.current_scene_index(), s.scene_after);
        EXPECT_EQ(veil_alpha(), 1.f) << "the new scene's first frame is the background";
        for (int i = 0; i < 6; ++i) rt.frame(1.0 / 60);
        EXPECT_GT(veil_alpha(), 0.f);
        EXPECT_LT(veil_alpha(), 1.f);
        for (int i = 0; i < int(shell::scene_fade::seconds * 60) - 5; ++i) rt.frame(1.0 / 60);
        EXPECT_EQ(veil_alpha(), -1.f) << "gone once the fade is over";
        EXPECT_TRUE(rt.idle());
    }
    // A switch that cannot happen fades nothing.
    settle();
    log_capture log;
    shell::fade_into_next_scene(rt);
    rt.load_scene(99);
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(veil_alpha(), -1.f);
    EXPECT_TRUE(rt.idle());
}

TEST_F(scene_flow, loading_level_menu_opens_the_position_plus_one) {
    for (int load : {0, 4}) {
        start();
        rt.find("flow")->require<shell::level_opener>().open_level(load);
        settle();
        EXPECT_EQ(rt.current_scene_index(), load + 1);
    }
}

TEST_F(scene_flow, return_levels_shows_the_banner_and_goes_to_the_menu_whatever_its_argument) {
    start();
    for (const char* arg : {"", "anything"}) {
        rt.load_scene(3);
        settle();
        const int shows = sdk.banner_shows;
        log_capture log;
        flow().back_to_menu(arg);
        settle();
        EXPECT_EQ(rt.current_scene_index(), 0);
        EXPECT_EQ(sdk.banner_shows, shows + 1);
        EXPECT_TRUE(log.contains("--------------------------showBannerAd------------------------------"));
    }
    EXPECT_EQ(sdk.inits, 1);  // the menu's second copy of "ads" removed itself
    EXPECT_EQ(rt.count_live<ads::manager>(), 1);
}

TEST_F(scene_flow, without_ads_the_buttons_stop_and_the_scene_stays) {
    menu_has_ads = false;
    start(3);
    log_capture log;
    // As a button click: the engine's dispatcher ends the handler at the missing lookup.
    rt.dispatch(&flow(), "click", [&] { flow().back_to_menu(""); });
    settle();
    EXPECT_EQ(rt.current_scene_index(), 3);
    rt.dispatch(&flow(), "click", [&] { flow().to_next_level(); });
    settle();
    EXPECT_EQ(rt.current_scene_index(), 3);
    EXPECT_EQ(log.count_at(log_level::warning), 2);
}

TEST_F(scene_flow, next_in_the_last_level_goes_to_the_menu) {
    start();
    rt.load_scene(9);
    settle();
    log_capture log;
    flow().to_next_level();
    settle();
    EXPECT_EQ(rt.current_scene_index(), 0) << "where the finished game shows";
    EXPECT_EQ(log.count_at(log_level::error), 0);
}

TEST_F(scene_flow, the_first_level_flow_gives_a_fresh_install_50_coins_and_keeps_any_balance) {
    struct balance_case {
        bool stored;
        int value;
        int expected;
    };
    for (const auto& c : {balance_case{false, 0, 50}, balance_case{true, 0, 0}, balance_case{true, 7, 7}}) {
        rt.set_prefs(std::make_unique<memory_preference_store>());
        if (c.stored) rt.prefs().set_int("coins", c.value);
        start();
        EXPECT_EQ(rt.prefs().get_int("coins"), c.expected);
    }
}

TEST_F(scene_flow, splash_hides_the_menu_canvas_for_five_seconds) {
    rt.set_scene_list({{"menu", [](scene& scene) {
                            auto& canvas = scene.create("menu_canvas");
                            scene.create("splash").add<shell::splash>().canvas = &canvas;
                        }}});
    rt.load_scene_now(0);
    rt.frame(0.5);
    EXPECT_EQ(rt.find("menu_canvas"), nullptr);
    EXPECT_NE(rt.find("splash"), nullptr);
    for (int i = 0; i < 9; ++i) rt.frame(0.5);
    EXPECT_EQ(rt.find("menu_canvas"), nullptr);  // 5.0 s after start: not quite yet
    rt.frame(0.5);
    EXPECT_NE(rt.find("menu_canvas"), nullptr);
    EXPECT_EQ(rt.find("splash"), nullptr);
}

// The loader lives on a persistent object so it sees the load complete.
struct loader : scene_flow {
    shell::scene_loader* ld = nullptr;
    int callbacks = 0;
    void SetUp() override {
        scene_flow::SetUp();
        auto list = rt.scene_list();
        list[0].build = [](scene& scene) {
            auto& o = scene.create("loader");
            o.add<shell::keep_across_scenes>();
            auto& l = o.add<shell::scene_loader>();
            auto& group = o.create_child("loading_panel");
            l.panel = &group;
            l.progress_bar = &group.create_child("bar").add<slider>();
            group.set_active(false);
        };
        rt.set_scene_list(list);
        start();
        ld = rt.find("loader")->get<shell::scene_loader>();
    }
};

TEST_F(loader, activation_is_allowed_once_and_the_bar_follows_in_tenth_second_steps) {
    ld->load(5, [this] { ++callbacks; });
    EXPECT_NE(rt.find("loading_panel"), nullptr);
    auto* bar = rt.find("bar")->get<slider>();
    std::vector<std::pair<double, float>> seen;
    float last = bar->value;
    for (int i = 0; i < 60 && callbacks == 0; ++i) {
        rt.frame(0.05);
        if (bar->value != last) seen.push_back({rt.time().since_start, last = bar->value});
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rt.current_scene_index(), 5);
    EXPECT_EQ(ld->activations(), 1);
    EXPECT_EQ(rt.find("loading_panel"), nullptr);  // hidden once done
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back().second, 0.9f);
    // 0.2 s wait, then a poll every 0.1 s.
    EXPECT_GE(seen.front().first, 0.2);

    // The callback is kept: a later load without one calls it again.
    ld->load(2);
    for (int i = 0; i < 40; ++i) rt.frame(0.05);
    EXPECT_EQ(rt.current_scene_index(), 2);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(loader, names_resolve_through_the_whole_list_and_unknown_names_hide_the_panel) {
    ld->load(std::string("game4"));
    for (int i = 0; i < 40; ++i) rt.frame(0.05);
    EXPECT_EQ(rt.current_scene_index(), 4);

    log_capture log;
    ld->load(std::string("game404"));
    rt.frame(0.05);
    EXPECT_EQ(rt.find("loading_panel"), nullptr);
    EXPECT_EQ(log.count_at(log_level::error), 1);
    EXPECT_EQ(rt.current_scene_index(), 4);
}

TEST_F(loader, a_second_loader_removes_itself) {
    auto& dup = rt.create("loader2");
    dup.add<shell::scene_loader>();
    rt.frame(0.05);
    EXPECT_EQ(rt.find("loader2"), nullptr);
    EXPECT_EQ(shell::scene_loader::instance.get(), ld);
}

}  // namespace
