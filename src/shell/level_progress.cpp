#include "shell/level_progress.hpp"

#include <string>

#include "core/mode.hpp"
#include "core/preference_keys.hpp"

namespace shell {

int level_scene_count(const engine::runtime& rt) {
    const auto& list = rt.scene_list();
    int n = 0;
    while (std::size_t(n) + 1 < list.size() && list[std::size_t(n) + 1].name == core::level_scene_name(n + 1)) ++n;
    return n;
}

recorded_progress read_progress(const engine::runtime& rt) {
    return {clamp_passed(rt.prefs().get_int(core::keys::levels_unlocked), level_scene_count(rt))};
}

}  // namespace shell
