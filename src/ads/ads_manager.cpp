#include "ads/ads_manager.hpp"

#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace ads {

engine::component_ref<AdMobManager> AdMobManager::_AdMobInstance;
std::shared_ptr<engine::banner_ad> AdMobManager::bannerView;
std::shared_ptr<engine::interstitial_ad> AdMobManager::interstitial;
engine::rewarded_video_ad* AdMobManager::rewardBasedVideo = nullptr;

std::string ads_log_line(std::string_view operation) {
    return std::string(26, '-') + std::string(operation) + std::string(30, '-');
}

AdMobManager::AdMobManager()
    : appId(HUROOF_AD_APP_ID),
      bannerAdId(HUROOF_AD_BANNER_ID),
      interstitialAdId(HUROOF_AD_INTERSTITIAL_ID),
      rewardVideoAdId(HUROOF_AD_REWARDED_ID) {}

void AdMobManager::reset_class_state() {
    _AdMobInstance.reset();
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo = nullptr;
}

engine::ads_sdk& AdMobManager::sdk() const {
    auto* s = rt().service<engine::ads_sdk>();
    if (!s) throw engine::missing_object("advertising SDK");
    return *s;
}

void AdMobManager::awake() {
    if (_AdMobInstance) {
        // Removed at once, so a lookup of "ads" later in this frame finds only the first one.
        rt().destroy(object(), engine::when::now);
        return;
    }
    rt().make_persistent(object());
    _AdMobInstance = this;
}

void AdMobManager::start() {
    sdk().initialize(appId);
    loadRewardVideo();
    loadInterstitial();
    showBannerAd();
    engine::component_ref<AdMobManager> self(this);
    interstitial->opening.add([self] {
        if (auto* m = self.get()) m->rt().dispatch(m, "interstitial opening", [m] { m->onInterstitialEvent(); });
    });
    interstitial->closed.add([self] {
        if (auto* m = self.get()) m->rt().dispatch(m, "interstitial closed", [m] { m->onInterstitialCloseEvent(); });
    });
    rewardBasedVideo->rewarded.add([self](const std::string& type, double amount) {
        if (auto* m = self.get()) m->rt().dispatch(m, "reward", [&] { m->on_reward_event(type, amount); });
    });
}

void AdMobManager::showBannerAd() {
    // The previous banner is let go: only one is ever on screen.
    if (bannerView) bannerView->destroy();
    bannerView = sdk().create_banner(bannerAdId, 320, 50,
                                     isOnTop ? engine::banner_position::top : engine::banner_position::bottom);
    bannerView->load(engine::ad_request{});
    bannerView->show();
}

void AdMobManager::hideBannerAd() {
    if (!bannerView) throw engine::missing_object("banner");
    bannerView->hide();
}

void AdMobManager::destroyBannerAd() {
    if (!bannerView) throw engine::missing_object("banner");
    bannerView->destroy();
}

void AdMobManager::loadInterstitial() {
    interstitial = sdk().create_interstitial(interstitialAdId);
    interstitial->load(engine::ad_request{});
}

void AdMobManager::showInterstitial() {
    if (interstitial && interstitial->is_loaded())
        interstitial->show();
    else
        loadInterstitial();
}

void AdMobManager::loadRewardVideo() {
    rewardBasedVideo = &sdk().rewarded_video();
    rewardBasedVideo->load(engine::ad_request{}, rewardVideoAdId);
}

void AdMobManager::showRewardVideo() {
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
        rewardBasedVideo->show();
        reward_owed_ = true;
    } else {
        loadRewardVideo();
    }
}

void AdMobManager::on_reward_event(const std::string& type, double amount) {
    if (!reward_owed_) {
        engine::log_info("reward event for a video already paid for; ignored");
        return;
    }
    reward_owed_ = false;
    onRewardedVideoEvent(type, amount);
}

void AdMobManager::onInterstitialEvent() { engine::log_info("OnAdLoaded event received."); }
void AdMobManager::onInterstitialCloseEvent() { engine::log_info("OnAdLoaded event received."); }

void AdMobManager::onRewardedVideoEvent(const std::string&, double) {
    if (type_ads == "adsvid") {
        auto& prefs = rt().prefs();
        const int coins = prefs.get_int(core::keys::coins) + 10;
        prefs.set_int(core::keys::coins, coins);
        // The credit is durable before anything else can fail.
        prefs.flush();
        require("Text_coins").require<engine::text>().content = std::to_string(coins);
    }
    loadRewardVideo();
}

watch_ads& attach_watch_button(engine::game_object& button) {
    auto& w = button.add<watch_ads>();
    auto* b = button.get<engine::button>();
    if (!b) b = &button.add<engine::button>();
    engine::component_ref<watch_ads> ref(&w);
    b->on_click.push_back([ref] {
        if (auto* p = ref.get()) p->watch_ads_();
    });
    return w;
}

void install_watch_wiring() {
    core::frame_behaviours().watch = [](engine::game_object& button) { attach_watch_button(button); };
}

void watch_ads::watch_ads_() {
    require<AdMobManager>("ads").type_call_ads("adsvid");
    require<AdMobManager>("ads").showRewardVideo();
    engine::log_info(ads_log_line("showRewardVideo"));
}

}  // namespace ads
