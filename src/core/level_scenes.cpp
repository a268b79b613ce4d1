#include "core/level_scenes.hpp"

#include <string>

namespace core {

std::vector<engine::scene_entry> level_scenes(int first_index, int count,
                                              const std::function<void(engine::scene& s, int level)>& build) {
    std::vector<engine::scene_entry> out;
    for (int n = 1; n <= count; ++n)
        out.push_back({"game" + std::to_string(first_index + n - 1), [build, n](engine::scene& s) { build(s, n); }});
    return out;
}

}  // namespace core
