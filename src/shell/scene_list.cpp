#include "shell/scene_list.hpp"

#include "modes/path/path_scene.hpp"
#include "shell/level_wiring.hpp"
#include "shell/menu_scene.hpp"

namespace shell {

std::vector<engine::scene_entry> scene_list() {
    install_level_wiring();
    std::vector<engine::scene_entry> list;
    list.push_back({"menu", build_menu_scene});
    // Path-search levels: scene indexes 1 to 29.
    for (auto& e : modes::path::scene_entries()) list.push_back(std::move(e));
    return list;
}

}  // namespace shell
