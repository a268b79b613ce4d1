#include "shell/scene_list.hpp"

#include "shell/demo_scene.hpp"

namespace shell {

std::vector<engine::scene_entry> scene_list() {
    std::vector<engine::scene_entry> list;
    list.push_back({"menu", build_demo_scene});
    return list;
}

}  // namespace shell
