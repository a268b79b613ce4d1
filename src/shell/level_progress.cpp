#include "shell/level_progress.hpp"

#include <string>

#include "core/mode.hpp"
#include "core/preference_keys.hpp"

namespace shell {

int level_scene_count(const engine::runtime& rt) {
    const auto& list = rt.scene_list();
    int count = 0;
    while (std::size_t(count) + 1 < list.size() &&
           list[std::size_t(count) + 1].name == core::level_scene_name(count + 1))
        ++count;
    return count;
}

recorded_progress read_progress(const engine::runtime& rt) {
    return {clamp_passed(rt.prefs().get_int(core::keys::levels_unlocked), level_scene_count(rt))};
}

bool all_levels_passed(const engine::runtime& rt) {
    const int count = level_scene_count(rt);
    return count > 0 && read_progress(rt).highest_passed >= count;
}

}  // namespace shell
