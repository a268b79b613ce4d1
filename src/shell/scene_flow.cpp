#include "shell/scene_flow.hpp"

#include "ads/ads_manager.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace shell {

void splash::start() {
    if (auto* c = canvas.get(rt())) c->set_active(false);
    invoke_after(seconds_shown, [this] { SP(); });
}

void splash::SP() {
    if (auto* c = canvas.get(rt())) c->set_active(true);
    object().set_active(false);
}

void LoadingLevel::LoadingLevelMenu(int load) { rt().load_scene(load + 1); }

void main_lev::start() {
    auto& prefs = rt().prefs();
    if (!prefs.has_key(core::keys::coins)) prefs.set_int(core::keys::coins, core::keys::starting_coins);
}

void main_lev::return_levels(const std::string&) {
    require<ads::AdMobManager>("ads").showBannerAd();
    engine::log_info(ads::ads_log_line("showBannerAd"));
    rt().load_scene(0);
}

void main_lev::next_levels() {
    const int index = rt().current_scene_index();
    if (index > 0) {
        require<ads::AdMobManager>("ads").showInterstitial();
        engine::log_info(ads::ads_log_line("showInterstitial"));
    }
    // Past the last level the engine logs the bad index and the scene stays.
    rt().load_scene(index + 1);
}

void DontDestroyObj::awake() { rt().make_persistent(object()); }

}  // namespace shell
