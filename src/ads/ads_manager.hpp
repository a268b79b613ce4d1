#pragma once
#include <memory>
#include <string>

#include "engine/ads_sdk.hpp"
#include "engine/component.hpp"

namespace ads {

// The game's one contact with the advertising SDK, on the persistent object "ads".
// Operations are logged as "--------------------------NAME------------------------------" by
// their callers, as the game always has.
class AdMobManager : public engine::component {
public:
    AdMobManager();

    // Settings; the defaults come from the build settings.
    std::string appId;
    std::string bannerAdId;
    std::string interstitialAdId;
    std::string rewardVideoAdId;
    bool isOnTop = false;
    std::string type_ads = "s";

    void awake() override;
    void start() override;

    void showBannerAd();
    void hideBannerAd();
    void destroyBannerAd();
    void loadInterstitial();
    void showInterstitial();
    void loadRewardVideo();
    void showRewardVideo();
    void type_call_ads(std::string str) { type_ads = std::move(str); }

    void onInterstitialEvent();
    void onInterstitialCloseEvent();
    void onRewardedVideoEvent(const std::string& type, double amount);

    // Class-wide: one of each for the whole process.
    static engine::component_ref<AdMobManager>
        _AdMobInstance;  // NOLINT(bugprone-reserved-identifier): the game's own name
    static std::shared_ptr<engine::banner_ad> bannerView;
    static std::shared_ptr<engine::interstitial_ad> interstitial;
    static engine::rewarded_video_ad* rewardBasedVideo;
    // Tests only: forget the process-wide state.
    static void reset_class_state();

    std::string_view type_name() const override { return "AdMobManager"; }

private:
    engine::ads_sdk& sdk() const;
    // The SDK's reward event, paid at most once per video this manager showed: a network that
    // repeats the event for one show (or sends one with no show) pays nothing extra.
    void on_reward_event(const std::string& type, double amount);
    bool reward_owed_ = false;
};

// Sentinel line the game writes around ad calls.
std::string ads_log_line(std::string_view operation);

// The watch-a-video-for-coins button.
class watch_ads : public engine::component {
public:
    void watch_ads_();
    std::string_view type_name() const override { return "watch_ads"; }
};

// Makes `button` a watch-a-video button: a watch_ads on it, and its click (a button is added when
// it has none) calls watch_ads_.
watch_ads& attach_watch_button(engine::game_object& button);
// Makes the watch-a-video button of every level scene built from now on such a button.
void install_watch_wiring();

// Components that scenes may carry; they do nothing.
class RewardVideo : public engine::component {
public:
    std::string_view type_name() const override { return "RewardVideo"; }
};
class admobdemo : public engine::component {
public:
    std::string_view type_name() const override { return "admobdemo"; }
};

}  // namespace ads
