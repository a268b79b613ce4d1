#include "core/level_end.hpp"

#include "core/level_hooks.hpp"
#include "core/preference_keys.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"

namespace core {

void raise_unlock_progress(engine::runtime& rt) {
    auto& prefs = rt.prefs();
    const int unlocked = prefs.get_int(keys::levels_unlocked);
    if (unlocked >= rt.current_scene_index()) return;
    prefs.set_int(keys::levels_unlocked, unlocked + 1);
    prefs.flush();
}

void end_level(engine::component& controller, level_end_state& state, const level_end_parts& parts) {
    if (state.done) return;
    state.done = true;
    auto& rt = controller.rt();
    auto& prefs = rt.prefs();
    isolated_step(controller, "end panel", [&] { parts.end_panel.require(rt, "end panel").set_active(true); });
    if (prefs.get_int(keys::music_play) == 1)
        isolated_step(controller, "win sound",
                      [&] { parts.win_sound.require(rt, "win").require<engine::audio_source>().play(); });
    if (!state.unlock_pending) return;
    state.unlock_pending = false;
    raise_unlock_progress(rt);
    isolated_step(controller, "interstitial", [&] {
        if (auto& show = ad_hooks().show_interstitial) show(controller);
    });
    engine::log_info(ad_log_line("showInterstitial"));
}

}  // namespace core
