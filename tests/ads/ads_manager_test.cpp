// The ads manager over the simulated network, driven through real frames and pointer routing.
#include "ads_fixture.hpp"
#include "core/level_frame.hpp"

namespace {

using adtest::ads_test;

constexpr const char* ad_event_line = "OnAdLoaded event received.";

TEST_F(ads_test, entering_the_menu_again_keeps_the_first_ads_object_and_initialises_once) {
    open("menu");
    const auto first = rt.require("ads").id();
    rt.load_scene(0);
    wait(1);
    rt.load_scene(rt.scene_index_of("level"));
    wait(1);
    rt.load_scene(0);
    wait(1);

    EXPECT_EQ(rt.count_live<ads::manager>(), 1);
    EXPECT_EQ(rt.require("ads").id(), first);
    EXPECT_TRUE(rt.require("ads").persistent());
    EXPECT_EQ(net.initialize_count(), 1);
    EXPECT_EQ(net.app_id(), manager().app_id);
    const auto n = net.counts();
    EXPECT_EQ(n.banner_loads, 1);  // no second banner at start
    EXPECT_EQ(n.interstitial_loads, 1);
    EXPECT_EQ(n.video_loads, 1);
}

TEST_F(ads_test, the_copy_goes_at_once_and_never_starts) {
    open("menu");
    const auto first = rt.require("ads").id();
    rt.load_scene(0);
    step();  // the switch happens at the end of this frame, after its sweep
    EXPECT_EQ(rt.count_live<ads::manager>(), 1);
    EXPECT_EQ(rt.require("ads").id(), first);
    wait(1);
    EXPECT_EQ(net.initialize_count(), 1);
}

TEST_F(ads_test, show_interstitial_twice_shows_once_then_requests_a_new_one) {
    open("menu");
    manager().show_interstitial();
    EXPECT_NE(rt.find("ad_interstitial"), nullptr);
    manager().show_interstitial();
    auto n = net.counts();
    EXPECT_EQ(n.interstitial_shows, 1);
    EXPECT_EQ(n.interstitial_loads, 2);
    // The new one loads while the first is still on screen, and waits for the next level end.
    wait(0.1);
    EXPECT_TRUE(ads::manager::interstitial->is_loaded());
    expect_log(ad_event_line);
    rt.require("ad_interstitial_close").get<engine::button>()->click();
    EXPECT_EQ(rt.find("ad_interstitial"), nullptr);
    manager().show_interstitial();
    EXPECT_EQ(net.counts().interstitial_shows, 2);
}

TEST_F(ads_test, a_reward_while_type_ads_is_still_s_pays_nothing_and_asks_for_the_next_video) {
    rt.prefs().set_int(core::keys::coins, 25);
    open("level");
    ASSERT_EQ(manager().pending_reward, "s");
    manager().show_rewarded_video();
    wait(net.settings().video_seconds + 0.1);
    EXPECT_EQ(coins(), 25);
    EXPECT_EQ(label("Text_coins"), "25");
    EXPECT_EQ(net.counts().video_loads, 2);
    EXPECT_EQ(store().flush_count(), 0);
}

TEST_F(ads_test, a_reward_at_zero_coins_leaves_ten_on_the_store_and_the_label) {
    open("level");
    ASSERT_FALSE(rt.prefs().has_key(core::keys::coins));
    expect_log(adtest::watch_line);
    tap("watch_button");
    ASSERT_NE(rt.find("ad_video"), nullptr);
    wait(net.settings().video_seconds + 0.1);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(label("Text_coins"), "10");
    EXPECT_GE(store().flush_count(), 1);
    EXPECT_EQ(manager().pending_reward, "adsvid");  // not reset: every later reward pays
    EXPECT_EQ(net.counts().video_loads, 2);
}

TEST_F(ads_test, is_on_top_places_every_later_banner_at_the_top) {
    open("menu");
    auto banner_y = [&] { return rt.require("ad_banner").world_position().y; };
    EXPECT_FLOAT_EQ(banner_y(), 1920 - 75);  // the start's banner, at the bottom by default
    const auto size = rt.require("ad_banner").transform().size;
    EXPECT_FLOAT_EQ(size.x, 960);  // 320 x 50 at the canvas's 3 units a dp
    EXPECT_FLOAT_EQ(size.y, 150);

    manager().banner_on_top = true;
    for (int i = 0; i < 2; ++i) {
        manager().show_banner();
        wait(0.1);
        EXPECT_FLOAT_EQ(banner_y(), 75);
    }
}

TEST_F(ads_test, the_banner_hides_and_shows_without_being_discarded_and_a_new_one_replaces_it) {
    open("menu");
    auto* banner = rt.find("ad_banner");
    ASSERT_NE(banner, nullptr);
    const auto id = banner->id();
    manager().hide_banner();
    EXPECT_EQ(rt.find("ad_banner"), nullptr);
    ads::manager::banner->show();
    ASSERT_NE(rt.find("ad_banner"), nullptr);
    EXPECT_EQ(rt.find("ad_banner")->id(), id);
    EXPECT_EQ(net.counts().banner_loads, 1);

    manager().show_banner();  // the back button: a new banner, loaded afresh
    wait(0.1);
    EXPECT_EQ(net.counts().banner_loads, 2);
    ASSERT_NE(rt.find("ad_banner"), nullptr);
    EXPECT_NE(rt.find("ad_banner")->id(), id);
    int banners = 0;
    for (auto* r : rt.roots_in_order()) banners += r->name() == "ad_banner" && r->alive();
    EXPECT_EQ(banners, 1);
}

TEST_F(ads_test, a_scene_without_the_coin_label_keeps_the_credit_but_requests_no_new_video) {
    open("bare");
    expect_log(adtest::watch_line);
    tap("watch_button");
    expect_log("ads_manager on \"ads\" reward ended: no object Text_coins");
    wait(net.settings().video_seconds + 0.1);
    EXPECT_EQ(coins(), 10);
    EXPECT_GE(store().flush_count(), 1);  // durable although the handler stopped
    EXPECT_EQ(net.counts().video_loads, 1);
    EXPECT_TRUE(log.contains("ads_manager on \"ads\" reward ended: no object Text_coins"));

    rt.require("ad_video_close").get<engine::button>()->click();
    wait(0.5);            // past the close's guard against a double tap
    tap("watch_button");  // nothing loaded: a request, nothing shown
    EXPECT_EQ(rt.find("ad_video"), nullptr);
    EXPECT_EQ(net.counts().video_loads, 2);
}

TEST_F(ads_test, calls_and_events_write_their_log_lines) {
    EXPECT_EQ(core::ad_log_line("showInterstitial"),
              "--------------------------showInterstitial------------------------------");
    EXPECT_EQ(core::ad_log_line("x").size(), 26u + 1u + 30u);

    open("menu");
    const std::string watch_line = "--------------------------showRewardVideo------------------------------";
    ASSERT_EQ(watch_line, adtest::watch_line);
    expect_log(watch_line);
    tap("watch_button");
    EXPECT_EQ(log.count(watch_line), 1);
    rt.require("ad_video_close").get<engine::button>()->click();
    wait(0.5);  // past the close's guard against a double tap
    tap("watch_button");
    EXPECT_EQ(log.count(watch_line), 2);
    // The video closed early was asked for again at its close, so this tap shows one.
    rt.require("ad_video_close").get<engine::button>()->click();
    wait(0.5);

    // The first interstitial carries the handlers: opening and closed each write the line.
    expect_log(ad_event_line);
    manager().show_interstitial();
    EXPECT_EQ(log.count(ad_event_line), 0);  // events come through the network's thread
    wait(0.05);
    EXPECT_EQ(log.count(ad_event_line), 1);
    tap("ad_interstitial_close");
    wait(0.05);
    EXPECT_EQ(log.count(ad_event_line), 2);
    // Interstitials created later carry none.
    manager().show_interstitial();
    wait(0.1);
    manager().show_interstitial();
    ASSERT_NE(rt.find("ad_interstitial"), nullptr);
    tap("ad_interstitial_close");
    wait(0.1);
    EXPECT_EQ(log.count(ad_event_line), 2);
}

TEST_F(ads_test, a_watch_tap_with_no_video_loaded_says_so_and_the_notice_goes_by_itself) {
    net.set_fill(0);
    open("menu");
    expect_log(adtest::watch_line);
    tap("watch_button");
    EXPECT_EQ(rt.find("ad_video"), nullptr);
    ASSERT_NE(rt.find("no_video_notice"), nullptr) << "a tap that shows nothing says why";
    EXPECT_EQ(label("no_video_notice"), ads::no_video_text);
    // It takes no taps: the button beneath still answers, and a second tap keeps one notice.
    wait(1);
    tap("watch_button");
    EXPECT_EQ(rt.find_all_starting("no_video_notice").size(), 1u);
    wait(2);
    EXPECT_NE(rt.find("no_video_notice"), nullptr) << "shown afresh by the second tap";
    wait(1);
    EXPECT_EQ(rt.find("no_video_notice"), nullptr);
}

TEST_F(ads_test, failures_stop_the_handler_that_met_them) {
    open("no_ads");
    tap("watch_button");  // no "ads": nothing shown, no line
    expect_log("button on \"watch_button\" click ended: no object ads");
    EXPECT_EQ(rt.find("ad_video"), nullptr);
    EXPECT_EQ(log.count("--------------------------showRewardVideo------------------------------"), 0);
    EXPECT_EQ(log.count_at(engine::log_level::warning), 1);

    // hide_banner before any banner exists ends the caller's handler at that step.
    rt.load_scene_now(0);  // a fresh manager, not started yet
    bool reached = false;
    rt.dispatch(nullptr, "level start", [&] {
        rt.require("ads").require<ads::manager>().hide_banner();
        reached = true;
    });
    expect_log("handler level start ended: no object banner");
    EXPECT_FALSE(reached);
}

TEST_F(ads_test, the_level_frames_watch_button_pays_into_the_frames_coin_label) {
    ads::install_watch_wiring();
    rt.prefs().set_int(core::keys::coins, 30);
    rt.set_scene_list({{"menu", [](engine::scene& scene) { adtest::build_scene(scene, {}); }},
                       {"game1", [](engine::scene& scene) { core::build_level_frame(scene, {"test"}); }}});
    open("menu");
    rt.load_scene(1);
    wait(0.5);  // past the new screen's guard
    expect_log(adtest::watch_line);
    tap("watch_button");
    ASSERT_NE(rt.find("ad_video"), nullptr);
    wait(net.settings().video_seconds + 0.1);
    tap("ad_video_close");
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(label("Text_coins"), "40");
    core::reset_frame_behaviours();
}

}  // namespace
