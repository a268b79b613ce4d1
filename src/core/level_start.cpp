#include "core/level_start.hpp"

#include <string>

#include "core/level_hooks.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace core {

void show_balance(const engine::component& asker, int balance) {
    asker.require("Text_coins").require<engine::text>().content = std::to_string(balance);
}

int start_level(engine::component& controller, level_end_state& end, const std::function<void()>& load_level) {
    engine::log_info(ad_log_line("hideBannerAd"));
    if (auto* canvas = controller.object().get<engine::canvas>()) canvas->draw_in_camera_space("Main Camera");
    auto& prefs = controller.rt().prefs();
    const int balance = prefs.get_int(keys::coins);
    show_balance(controller, balance);
    if (!prefs.has_key(keys::levels_num_unlocked)) prefs.set_int(keys::levels_num_unlocked, 1);
    end.unlock_pending = true;
    if (load_level) load_level();
    if (auto& hide = ad_hooks().hide_banner) hide(controller);
    return balance;
}

}  // namespace core
