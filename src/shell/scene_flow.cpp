#include "shell/scene_flow.hpp"

#include "ads/ads_manager.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "shell/level_progress.hpp"
#include "shell/scene_fade.hpp"

namespace shell {

void splash::start() {
    if (auto* menu_canvas = canvas.get(rt())) menu_canvas->set_active(false);
    invoke_after(seconds_shown, [this] { reveal_menu(); });
}

void splash::reveal_menu() {
    if (auto* menu_canvas = canvas.get(rt())) menu_canvas->set_active(true);
    object().set_active(false);
}

void level_opener::open_level(int position) {
    fade_into_next_scene(rt());
    rt().load_scene(position + 1);
}

void level_flow::start() {
    auto& prefs = rt().prefs();
    if (!prefs.has_key(core::keys::coins)) prefs.set_int(core::keys::coins, core::keys::starting_coins);
}

void level_flow::back_to_menu(const std::string&) {
    require<ads::manager>("ads").show_banner();
    engine::log_info(core::ad_log_line("showBannerAd"));
    fade_into_next_scene(rt());
    rt().load_scene(0);
}

void level_flow::to_next_level() {
    const int index = rt().current_scene_index();
    // After the last level, the menu, where the finished game shows.
    if (index >= level_scene_count(rt())) {
        back_to_menu("");
        return;
    }
    if (index > 0) {
        require<ads::manager>("ads").show_interstitial();
        engine::log_info(core::ad_log_line("showInterstitial"));
    }
    // Past the last level the engine logs the bad index and the scene stays.
    fade_into_next_scene(rt());
    rt().load_scene(index + 1);
}

void keep_across_scenes::awake() { rt().make_persistent(object()); }

}  // namespace shell
