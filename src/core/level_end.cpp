#include "core/level_end.hpp"

#include "core/end_panel.hpp"
#include "core/haptics.hpp"
#include "core/level_hooks.hpp"
#include "core/level_stars.hpp"
#include "core/preference_keys.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"

namespace core {

namespace {
// Every level scene follows the menu: the list's length less one is the count of levels.
int level_count(const engine::runtime& rt) { return int(rt.scene_list().size()) - 1; }
}  // namespace

level_result level_result_of(const engine::runtime& rt, const level_end_state& state) {
    const auto& prefs = rt.prefs();
    level_result result;
    result.stars = stars_for_hints(state.coins_spent_on_hints);
    result.total_before = total_stars(prefs, level_count(rt));
    const int kept = kept_stars(prefs, rt.current_scene_index());
    result.total_after = result.total_before + (result.stars > kept ? result.stars - kept : 0);
    return result;
}

void record_level_progress(engine::runtime& rt, const level_result& result) {
    const int level = rt.current_scene_index();
    auto& prefs = rt.prefs();
    bool changed = false;
    if (level >= 1 && kept_stars(prefs, level) < result.stars) {
        keep_stars(prefs, level, result.stars);
        changed = true;
    }
    if (const int unlocked = prefs.get_int(keys::levels_unlocked); unlocked < level) {
        prefs.set_int(keys::levels_unlocked, unlocked + 1);
        changed = true;
    }
    if (changed) prefs.flush();
}

void show_end_panel(engine::game_object& panel, const level_result& result) {
    panel.set_active(true);
    if (auto* reward = panel.get<end_panel_reward>()) reward->show(result);
}

void end_level(engine::component& controller, level_end_state& state, const level_end_parts& parts) {
    if (state.done) return;
    state.done = true;
    auto& rt = controller.rt();
    auto& prefs = rt.prefs();
    const level_result result = level_result_of(rt, state);
    isolated_step(controller, "end panel", [&] { show_end_panel(parts.end_panel.require(rt, "end panel"), result); });
    feel(controller, buzz::level_won);
    if (prefs.get_int(keys::music_play) == 1)
        isolated_step(controller, "win sound",
                      [&] { parts.win_sound.require(rt, "win").require<engine::audio_source>().play(); });
    if (!state.unlock_pending) return;
    state.unlock_pending = false;
    record_level_progress(rt, result);
    controller.invoke_after(win_pause_seconds, [&controller] {
        isolated_step(controller, "interstitial", [&] {
            if (auto& show = ad_hooks().show_interstitial) show(controller);
        });
        engine::log_info(ad_log_line("showInterstitial"));
    });
}

}  // namespace core
