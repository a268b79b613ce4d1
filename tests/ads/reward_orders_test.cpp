// The coin reward under the orders in which a network may deliver its events: paid once per
// finished video, whatever the order, never for a video closed early.
#include <thread>

#include "ads_fixture.hpp"

namespace {

struct action {
    enum kind_t { watch, wait, close, reward_from_thread, fill } kind;
    double value = 0;
};

struct order_case {
    const char* name;
    ads::network_settings settings;
    std::vector<action> steps;
    int coins_after;  // from 40
    int video_loads_after;
    int ignored_rewards = 0;
};

void PrintTo(const order_case& order, std::ostream* os) { *os << order.name; }

ads::network_settings with(void (*tweak)(ads::network_settings&)) {
    auto s = adtest::quick();
    tweak(s);
    return s;
}

const order_case cases[] = {
    {"reward_then_close", adtest::quick(), {{action::watch}, {action::wait, 5.1}, {action::close}}, 50, 2},
    {"close_then_reward",
     with([](ads::network_settings& settings) { settings.reward_delay = 1; }),
     {{action::watch}, {action::wait, 5.1}, {action::close}, {action::wait, 1.1}},
     50,
     2},
    {"reward_delivered_twice",
     with([](ads::network_settings& settings) { settings.reward_events = 2; }),
     {{action::watch}, {action::wait, 5.1}, {action::close}},
     50,
     2,
     1},
    {"close_without_reward",
     adtest::quick(),
     {{action::watch}, {action::wait, 2}, {action::close}, {action::wait, 5}},
     40,
     2},  // the next video is asked for at the close
    // A video closed early owes nothing: a reward event after it (a network that pays anyway) is
    // ignored.
    {"close_early_then_a_reward_event",
     adtest::quick(),
     {{action::watch}, {action::wait, 2}, {action::close}, {action::reward_from_thread}},
     40,
     2,
     1},
    {"reward_from_another_thread_then_the_video_end",
     adtest::quick(),
     {{action::watch}, {action::reward_from_thread}, {action::wait, 5.1}, {action::close}},
     50,
     2,
     1},
    {"reward_with_no_video_shown", adtest::quick(), {{action::reward_from_thread}, {action::wait, 0.1}}, 40, 1, 1},
    {"failed_load_then_show",
     with([](ads::network_settings& settings) { settings.fill = 0; }),
     // Nothing loaded: the press asks again (no ad either); with fill back, the next press asks
     // again, and the one after that shows.
     {{action::watch},
      {action::wait, 6},
      {action::fill, 1},
      {action::watch},
      {action::wait, 0.1},
      {action::watch},
      {action::wait, 5.1},
      {action::close}},
     50,
     4},
    {"two_videos_pay_twice",
     adtest::quick(),
     {{action::watch},
      {action::wait, 5.1},
      {action::close},
      {action::wait, 0.1},
      {action::watch},
      {action::wait, 5.1},
      {action::close}},
     60,
     3},
};

class reward_orders : public adtest::ads_test, public ::testing::WithParamInterface<order_case> {
public:
    reward_orders() : ads_test(GetParam().settings) {}
};

TEST_P(reward_orders, coins_end_right) {
    const order_case& order = GetParam();
    rt.prefs().set_int(core::keys::coins, 40);
    open("level");
    if (order.settings.fill < 1) {
        const auto& m = manager();
        expect_log("ad network: no banner for " + m.banner_unit);
        expect_log("ad network: no interstitial for " + m.interstitial_unit);
        expect_log("ad network: no rewarded video for " + m.rewarded_unit);
    }
    const auto main_thread = std::this_thread::get_id();
    std::vector<std::thread::id> handler_threads;
    net.rewarded_video().rewarded.add(
        [&](const std::string&, double) { handler_threads.push_back(std::this_thread::get_id()); });

    for (const action& s : order.steps) {
        switch (s.kind) {
            case action::watch: tap("watch_button"); break;
            case action::wait: wait(s.value); break;
            case action::close:
                ASSERT_NE(rt.find("ad_video"), nullptr) << "no video on screen to close";
                tap("ad_video_close");
                EXPECT_EQ(rt.find("ad_video"), nullptr);
                wait(0.5);  // a player's next tap comes after the close's guard
                break;
            case action::reward_from_thread: {
                const int before = coins();
                std::thread sdk([&] { net.send_reward("coins", 10); });
                sdk.join();
                EXPECT_EQ(coins(), before) << "handled off the main thread";
                step();
                break;
            }
            case action::fill: net.set_fill(s.value); break;
        }
    }
    EXPECT_EQ(coins(), order.coins_after);
    EXPECT_EQ(label("Text_coins"), std::to_string(order.coins_after));
    EXPECT_EQ(net.counts().video_loads, order.video_loads_after);
    EXPECT_EQ(log.count(adtest::ignored_reward_line), order.ignored_rewards);
    expect_log(adtest::watch_line);
    expect_log(adtest::ignored_reward_line);
    for (auto id : handler_threads) EXPECT_EQ(id, main_thread);
}

INSTANTIATE_TEST_SUITE_P(orders, reward_orders, ::testing::ValuesIn(cases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
