// The simulated ad network on its own: settings, latency and fill on the engine clock, the hand-over
// of its events to the main thread, and the overlays.
#include <cmath>
#include <thread>

#include "ads/ad_overlays.hpp"
#include "ads_fixture.hpp"

namespace {

using adtest::ads_test;

TEST(network_settings, parse_accepts_the_flag_forms_and_names_what_is_wrong) {
    struct ok_case {
        const char* text;
        double latency, fill, video;
    };
    for (const ok_case c :
         {ok_case{"", 0.5, 1, 5}, ok_case{"latency=0,fill=1", 0, 1, 5}, ok_case{"fill=0.25,latency=2.5", 2.5, 0.25, 5},
          ok_case{"video=3", 0.5, 1, 3}, ok_case{"fill=0", 0.5, 0, 5}}) {
        SCOPED_TRACE(c.text);
        const auto s = ads::parse_network_settings(c.text);
        EXPECT_DOUBLE_EQ(s.latency, c.latency);
        EXPECT_DOUBLE_EQ(s.fill, c.fill);
        EXPECT_DOUBLE_EQ(s.video_seconds, c.video);
    }
    struct bad_case {
        const char* text;
        const char* message;
    };
    for (const bad_case c : {
             bad_case{"latency=-1", "latency: must be 0 or more seconds"},
             bad_case{"fill=1.5", "fill: must be a fraction from 0 to 1"},
             bad_case{"fill=abc", "fill: expected a number, got 'abc'"},
             bad_case{"fill=", "fill: expected a number, got ''"},
             bad_case{"latency=nan", "latency: expected a number, got 'nan'"},
             bad_case{"latency=1s", "latency: expected a number, got '1s'"},
             bad_case{"latency", "expected KEY=VALUE, got 'latency'"},
             bad_case{"latency=1,,fill=1", "empty item in 'latency=1,,fill=1'"},
             bad_case{"latency=1,", "empty item in 'latency=1,'"},
             bad_case{"speed=2", "unknown setting 'speed' (latency, fill, video)"},
             bad_case{"latency=1,latency=2", "latency given twice"},
             bad_case{"video=0", "video: must be more than 0 seconds"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            ads::parse_network_settings(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

ads::network_settings slow() {
    ads::network_settings settings;
    settings.latency = 0.5;
    return settings;
}

class slow_network : public ads_test {
public:
    slow_network() : ads_test(slow()) {}
};

TEST_F(slow_network, a_load_answers_after_its_latency_of_engine_time) {
    open("no_ads");
    net.initialize("app");
    auto ad = net.create_interstitial("unit");
    const double asked = rt.time().since_start;
    ad->load({});
    EXPECT_DOUBLE_EQ(rt.next_due(),
                     asked + 0.5);  // a frame loop that sleeps wakes for it  // a frame loop that sleeps wakes for it
    wait(0.45);
    EXPECT_FALSE(ad->is_loaded());
    // Run to the frame in which the network's thread answered: the answer waits on the main thread.
    while (std::isfinite(rt.next_due())) step();
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_FALSE(rt.idle());
    step();
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_GE(rt.time().since_start - asked, 0.5);
    EXPECT_LT(rt.time().since_start - asked, 0.5 + 2.0 / 60 + 1e-9);
}

TEST_F(ads_test, fill_decides_which_loads_get_an_ad_the_same_way_for_the_same_seed) {
    // Loads in a row on a fresh network; '1' for an ad, '0' for none.
    auto pattern = [](double fill, std::uint64_t seed) {
        engine::runtime rt;
        ads::network_settings settings = adtest::quick();
        settings.fill = fill;
        settings.seed = seed;
        ads::simulated_network network(rt, settings);
        rt.set_scene_list({{"empty", [](engine::scene&) {}}});
        rt.load_scene_now(0);
        network.initialize("app");
        std::string out;
        for (int i = 0; i < 24; ++i) {
            auto ad = network.create_interstitial("unit");
            ad->load({});
            rt.frame(0.02);
            rt.frame(0.02);
            out += ad->is_loaded() ? '1' : '0';
        }
        return out;
    };
    expect_log("ad network: no interstitial for unit");
    EXPECT_EQ(pattern(1, 1), std::string(24, '1'));
    EXPECT_EQ(pattern(0, 1), std::string(24, '0'));
    const std::string half = pattern(0.5, 7);
    EXPECT_EQ(pattern(0.5, 7), half);
    EXPECT_NE(half.find('0'), std::string::npos);
    EXPECT_NE(half.find('1'), std::string::npos);
}

TEST_F(ads_test, loads_before_initialise_or_without_a_unit_get_no_ad) {
    open("no_ads");
    auto early = net.create_interstitial("unit");
    early->load({});
    net.initialize("app");
    auto unnamed = net.create_interstitial("");
    unnamed->load({});
    wait(0.1);
    EXPECT_FALSE(early->is_loaded());
    EXPECT_FALSE(unnamed->is_loaded());
    expect_log("ad network: interstitial requested before initialise; no ad");
    expect_log("ad network: interstitial requested with no unit id; no ad");
    expect_log("ad network: no interstitial for unit");
    expect_log("ad network: no interstitial for ");
    EXPECT_EQ(net.counts().unfilled, 2);
}

TEST_F(ads_test, events_are_raised_on_the_main_thread_in_a_later_frame) {
    open("no_ads");
    net.initialize("app");
    auto ad = net.create_interstitial("unit");
    std::vector<std::string> seen;
    const auto main_thread = std::this_thread::get_id();
    ad->opening.add([&] { seen.push_back(std::this_thread::get_id() == main_thread ? "opening" : "opening@other"); });
    ad->closed.add([&] { seen.push_back(std::this_thread::get_id() == main_thread ? "closed" : "closed@other"); });
    ad->load({});
    wait(0.1);
    ad->show();
    EXPECT_TRUE(seen.empty());
    wait(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening"}));
    rt.require("ad_interstitial_close").get<engine::button>()->click();
    EXPECT_EQ(seen.size(), 1u);
    wait(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(ads_test, an_interstitial_shows_once_and_one_full_screen_ad_at_a_time) {
    open("no_ads");
    net.initialize("app");
    auto first = net.create_interstitial("unit");
    auto second = net.create_interstitial("unit");
    first->load({});
    second->load({});
    wait(0.1);
    first->show();
    EXPECT_FALSE(first->is_loaded());
    first->show();
    second->show();  // refused while the first is up; it stays loaded for later
    expect_log("ad network: interstitial shown before it loaded; nothing shown");
    expect_log("ad network: interstitial not shown: another full-screen ad is on screen");
    EXPECT_TRUE(second->is_loaded());
    EXPECT_EQ(net.counts().interstitial_shows, 1);
    first->load({});  // used up: no second life
    expect_log("ad network: an interstitial that was shown cannot load again");
    wait(0.1);
    EXPECT_FALSE(first->is_loaded());

    rt.require("ad_interstitial_close").get<engine::button>()->click();
    second->show();
    EXPECT_EQ(net.counts().interstitial_shows, 2);
    EXPECT_NE(rt.find("ad_interstitial"), nullptr);
}

TEST_F(ads_test, full_screen_ads_block_the_game_and_the_banner_takes_only_its_own_area) {
    open("no_ads");
    net.initialize("app");

    struct full_case {
        const char* overlay;
        const char* close;
    };
    for (const full_case c :
         {full_case{"ad_interstitial", "ad_interstitial_close"}, full_case{"ad_video", "ad_video_close"}}) {
        SCOPED_TRACE(c.overlay);
        const int before = clicks("middle_button");
        if (std::string(c.overlay) == "ad_video") {
            net.rewarded_video().load({}, "unit");
            wait(0.1);
            net.rewarded_video().show();
        } else {
            auto ad = net.create_interstitial("unit");
            ad->load({});
            wait(0.1);
            ad->show();
        }
        ASSERT_NE(rt.find(c.overlay), nullptr);
        EXPECT_EQ(rt.require(c.overlay).layer, ads::fullscreen_ad_layer);
        tap("middle_button");
        tap("bottom_button");
        EXPECT_EQ(clicks("middle_button"), before);
        tap(c.close);
        EXPECT_EQ(rt.find(c.overlay), nullptr);
        // The second tap of a double tap on the close button lands on nothing.
        tap("middle_button");
        EXPECT_EQ(clicks("middle_button"), before);
        wait(0.5);
        tap("middle_button");
        EXPECT_EQ(clicks("middle_button"), before + 1);
    }

    auto banner = net.create_banner("unit", 320, 50, engine::banner_position::bottom);
    banner->load({});
    banner->show();
    wait(0.1);
    ASSERT_NE(rt.find("ad_banner"), nullptr);
    const int bottom = clicks("bottom_button"), middle = clicks("middle_button");
    tap("bottom_button");  // under the banner
    tap("middle_button");
    EXPECT_EQ(clicks("bottom_button"), bottom);
    EXPECT_EQ(clicks("middle_button"), middle + 1);
    banner->hide();
    tap("bottom_button");
    EXPECT_EQ(clicks("bottom_button"), bottom + 1);
    banner->destroy();
    banner->show();  // a destroyed banner stays gone
    wait(0.1);
    EXPECT_EQ(rt.find("ad_banner"), nullptr);
}

TEST_F(ads_test, a_banner_appears_only_once_loaded_and_shown_and_not_at_all_without_an_ad) {
    open("no_ads");
    net.initialize("app");
    auto banner = net.create_banner("unit", 320, 50, engine::banner_position::top);
    banner->show();
    EXPECT_EQ(rt.find("ad_banner"), nullptr);
    banner->load({});
    EXPECT_EQ(rt.find("ad_banner"), nullptr);
    wait(0.1);
    ASSERT_NE(rt.find("ad_banner"), nullptr);
    EXPECT_FLOAT_EQ(rt.require("ad_banner").world_position().y, 75);

    net.set_fill(0);
    banner->destroy();
    auto empty = net.create_banner("unit", 320, 50, engine::banner_position::top);
    empty->load({});
    empty->show();
    wait(0.1);
    EXPECT_EQ(rt.find("ad_banner"), nullptr);
    expect_log("ad network: no banner for unit");
}

TEST_F(ads_test, the_video_counts_down_on_engine_time_and_only_its_end_earns_the_reward) {
    open("no_ads");
    net.initialize("app");
    int rewards = 0;
    net.rewarded_video().rewarded.add([&](const std::string& type, double amount) {
        EXPECT_EQ(type, "coins");
        EXPECT_EQ(amount, 10);
        ++rewards;
    });
    auto& video = net.rewarded_video();
    video.load({}, "unit");
    wait(0.1);
    const double shown_at = rt.time().since_start;
    video.show();
    EXPECT_FALSE(video.is_loaded());
    EXPECT_EQ(label("ad_video_countdown"), "5");
    EXPECT_DOUBLE_EQ(rt.next_due(), shown_at + 1);  // a loop that sleeps while idle wakes to turn the label
    wait(2.5);
    EXPECT_EQ(label("ad_video_countdown"), "3");
    wait(2.45);
    EXPECT_EQ(rewards, 0);
    wait(0.1);
    EXPECT_EQ(label("ad_video_countdown"), ads::reward_earned_text);
    EXPECT_EQ(rewards, 1);
    rt.require("ad_video_close").get<engine::button>()->click();

    // Closed early: nothing, even long after the end would have come.
    video.load({}, "unit");
    wait(0.1);
    video.show();
    wait(4);
    rt.require("ad_video_close").get<engine::button>()->click();
    wait(3);
    EXPECT_EQ(rewards, 1);
}

TEST(ad_overlays, the_countdown_shows_whole_seconds_left_rounded_up) {
    struct countdown_case {
        double left;
        const char* text;
    };
    for (const auto& c : {countdown_case{5, "5"}, countdown_case{4.2, "5"}, countdown_case{5.0000000001, "5"},
                          countdown_case{0.3, "1"}, countdown_case{0, "0"}, countdown_case{1e-7, "0"},
                          countdown_case{-2, "0"}, countdown_case{1e20, "100000000000000000000"}})
        EXPECT_EQ(ads::countdown_text(c.left), c.text) << c.left;
}

TEST(simulated_network_lifetime, shutting_down_with_work_pending_joins_and_leaves_its_ads_inert) {
    std::shared_ptr<engine::interstitial_ad> kept;
    {
        engine::runtime rt;
        ads::network_settings settings;
        settings.latency = 30;
        ads::simulated_network network(rt, settings);
        rt.set_scene_list({{"empty", [](engine::scene&) {}}});
        rt.load_scene_now(0);
        network.initialize("app");
        kept = network.create_interstitial("unit");
        kept->load({});
        rt.frame(0.1);
    }
    kept->load({});
    kept->show();
    EXPECT_FALSE(kept->is_loaded());
}

}  // namespace
