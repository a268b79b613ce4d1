#include "shell/level_wiring.hpp"

#include "ads/ads_manager.hpp"
#include "audio/music.hpp"
#include "core/level_frame.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_list.hpp"

namespace shell {
namespace {

engine::game_object& root_of(engine::game_object& object) {
    engine::game_object* root = &object;
    while (root->parent()) root = root->parent();
    return *root;
}

level_flow& flow_of(engine::game_object& button) {
    auto& root = root_of(button);
    if (auto* flow = root.get<level_flow>()) return *flow;
    return root.add<level_flow>();
}

}  // namespace

void add_persistent_objects(engine::scene& scene) {
    auto& rt = scene.rt();
    if (!rt.find("ads")) scene.create("ads").add<ads::manager>();
    if (!rt.find("sounds_manager")) audio::add_sounds_manager(scene);
}

void install_level_wiring() {
    auto& hooks = core::frame_behaviours();
    hooks.scene = add_persistent_objects;
    hooks.next = [](engine::game_object& button) {
        auto* flow = &flow_of(button);
        button.require<engine::button>().on_click.push_back([flow] { flow->to_next_level(); });
    };
    hooks.back = [](engine::game_object& button) {
        auto* flow = &flow_of(button);
        button.require<engine::button>().on_click.push_back([flow] { flow->back_to_menu(""); });
    };
    // The mode's name beside the number the map gives the level.
    hooks.heading = [](int scene_index) {
        const std::string name = core::level_name(scene_index);
        const auto* mode = mode_at_scene(scene_index);
        return mode ? std::string(mode->title) + " – " + name : name;
    };
    ads::install_level_hooks();
    ads::install_watch_wiring();
    audio::install_music_wiring();
}

}  // namespace shell
