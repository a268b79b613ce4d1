#pragma once
#include <memory>
#include <string>

#include "core/level_hooks.hpp"
#include "engine/ads_sdk.hpp"
#include "engine/component.hpp"

namespace ads {

// The game's one contact with the advertising SDK, on the persistent object "ads".
// Operations are logged as "--------------------------NAME------------------------------" by
// their callers, as the game always has.
class manager : public engine::component {
public:
    manager();

    // Settings; the defaults come from the build settings.
    std::string app_id;
    std::string banner_unit;
    std::string interstitial_unit;
    std::string rewarded_unit;
    bool banner_on_top = false;
    std::string pending_reward = "s";

    void awake() override;
    void start() override;

    void show_banner();
    void hide_banner();
    void destroy_banner();
    void load_interstitial();
    void show_interstitial();
    void load_rewarded_video();
    // False when no video is loaded: one is asked for, and the player is told there is none now.
    bool show_rewarded_video();
    void set_pending_reward(std::string reward) { pending_reward = std::move(reward); }

    void on_interstitial_loaded();
    void on_interstitial_closed();
    void on_rewarded_video(const std::string& type, double amount);

    // Class-wide: one of each for the whole process.
    static engine::component_ref<manager> instance;  // NOLINT(bugprone-reserved-identifier): the game's own name
    static std::shared_ptr<engine::banner_ad> banner;
    static std::shared_ptr<engine::interstitial_ad> interstitial;
    static engine::rewarded_video_ad* rewarded_video;
    // Tests only: forget the process-wide state.
    static void reset_class_state();

    std::string_view type_name() const override { return "ads_manager"; }

private:
    engine::ads_sdk& sdk() const;
    // The SDK's reward event, paid at most once per video this manager showed: a network that
    // repeats the event for one show (or sends one with no show) pays nothing extra.
    void on_reward_event(const std::string& type, double amount);
    // A video closed early owes nothing, and the next one is asked for at once.
    void on_video_closed(bool ran_to_end);
    bool reward_owed_ = false;
};

// What a tap on a watch button says when no video is loaded: "no video available now", over the
// bottom of the screen for `shown_seconds`, taking no taps. Another tap shows it afresh.
inline constexpr const char* no_video_text = "لا يوجد فيديو متاح الآن";
void show_no_video_notice(engine::runtime& rt);

// The watch-a-video-for-coins button.
class watch_button : public engine::component {
public:
    void watch();
    std::string_view type_name() const override { return "watch_button"; }
};

// Makes `button` a watch-a-video button: a watch_button on it, and its click (a button is added when
// it has none) calls watch.
watch_button& attach_watch_button(engine::game_object& button);
// Points the level kit's banner and interstitial steps at the manager on "ads".
void install_level_hooks();

// Makes the watch-a-video button of every level scene built from now on such a button.
void install_watch_wiring();

}  // namespace ads
