#include "core/mode.hpp"

#include <stdexcept>

namespace core {

void check_mode(const mode_descriptor& mode) {
    auto fail = [&mode](const std::string& what) {
        throw std::logic_error("mode '" + std::string(mode.name) + "' " + what);
    };
    if (mode.name.empty()) fail("has no name");
    if (mode.title.empty()) fail("has no title for the level map");
    if (!mode.look.art) fail("has no map look (its section's artwork)");
    if (mode.level_count < 1) fail("has no levels");
    if (!mode.build_level) fail("has no scene builder");
    if (!mode.reset_class_state) fail("has no class-state reset");
    if (!mode.read_level_file) fail("has no level file reader");
    if (!mode.load_levels) fail("has no loader of its own level file");
}

std::string level_scene_name(int scene_index) { return "game" + std::to_string(scene_index); }

std::vector<engine::scene_entry> level_scenes(const mode_descriptor& mode, int first_index) {
    std::vector<engine::scene_entry> out;
    for (int n = 1; n <= mode.level_count; ++n)
        out.push_back({level_scene_name(first_index + n - 1),
                       [build = mode.build_level, n](engine::scene& scene) { build(scene, n); }});
    return out;
}

}  // namespace core
