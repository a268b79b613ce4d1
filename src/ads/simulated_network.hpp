#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads_sdk.hpp"

namespace engine {
class runtime;
}

namespace ads {

// How the simulated network behaves. Times are seconds of engine time, so a headless run that
// steps time faster than the wall clock sees the same ads in the same frames on every run.
struct network_settings {
    double latency = 0.5;      // from a load to its answer
    double fill = 1.0;         // share of loads that get an ad, 0 to 1
    double video_seconds = 5;  // length of a rewarded video
    double reward_delay = 0;   // from the end of a video to its reward event
    int reward_events = 1;     // reward events sent per finished video (a faulty network sends more)
    std::uint64_t seed = 1;    // the fill draws
};

// Parses "latency=SECONDS,fill=FRACTION[,video=SECONDS]" (any order, each at most once); an empty
// text gives the defaults. Throws std::invalid_argument naming the item that is wrong.
network_settings parse_network_settings(std::string_view text);

// What the network was asked and what it answered; read on the main thread.
struct network_counts {
    int banner_loads = 0;
    int interstitial_loads = 0;
    int video_loads = 0;
    int filled = 0;
    int unfilled = 0;
    int interstitial_shows = 0;
    int video_shows = 0;
};

namespace detail {
class network_core;
class sim_rewarded_video;
}  // namespace detail

// The ad SDK of the desktop and the web: a test network that serves clearly-labelled test ads as overlays.
//
// Loads and the events of shown ads are answered by a worker thread that keeps a queue of timers
// on engine time. The main thread hands it the time when a timer is due (through a delayed call of
// the persistent object "ad_network") and waits for it to finish that step, so every answer lands
// in a frame that does not depend on how the threads are scheduled. The worker never touches the
// game: it hands each answer to the main thread with runtime::post, and the SDK's events are
// raised there, before any handler runs. Where no second thread can be had (a browser page), the
// main thread runs the due timers itself at that step, with the same results.
//
// Overlays, each a persistent root object with its close button named for scripts:
//   "ad_banner"        over the game, top or bottom, taking only its own area's input;
//   "ad_interstitial"  full screen, blocks the game; close "ad_interstitial_close";
//   "ad_video"         full screen with the countdown "ad_video_countdown"; close "ad_video_close".
// Closing a video before its end raises no reward.
//
// Declare it after the runtime it serves, so it goes first: its destructor joins the worker and
// later calls on its ads do nothing.
class simulated_network : public engine::ads_sdk {
public:
    explicit simulated_network(engine::runtime& rt, network_settings settings = {});
    ~simulated_network() override;
    simulated_network(const simulated_network&) = delete;
    simulated_network& operator=(const simulated_network&) = delete;

    void initialize(std::string_view app_id) override;
    std::shared_ptr<engine::banner_ad> create_banner(std::string_view unit_id, int width, int height,
                                                     engine::banner_position pos) override;
    std::shared_ptr<engine::interstitial_ad> create_interstitial(std::string_view unit_id) override;
    engine::rewarded_video_ad& rewarded_video() override;

    int initialize_count() const;
    std::string app_id() const;
    network_counts counts() const;
    const network_settings& settings() const;
    // Later loads get an ad with this probability.
    void set_fill(double fraction);

    // Safe from any thread: the reward event of the rewarded video, as the SDK's own thread would
    // send it; it is raised on the main thread at the start of the next frame.
    void send_reward(std::string type, double amount);

private:
    std::shared_ptr<detail::network_core> core_;
    std::shared_ptr<detail::sim_rewarded_video> video_;
};

}  // namespace ads
