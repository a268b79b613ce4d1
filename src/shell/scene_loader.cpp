#include "shell/scene_loader.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace shell {

engine::component_ref<scene_loader> scene_loader::instance;

void scene_loader::awake() {
    if (instance.get() && instance.get() != this) {
        rt().destroy(object());
        return;
    }
    instance = this;
}

void scene_loader::show_group(bool on) {
    if (auto* loading_panel = panel.get(rt())) loading_panel->set_active(on);
}

void scene_loader::load(int scene) { start_routine(load_routine(scene)); }

void scene_loader::load(int scene, std::function<void()> callback) {
    on_loaded = std::move(callback);
    load(scene);
}

void scene_loader::load(const std::string& scene_name) {
    const int index = rt().scene_index_of(scene_name);
    if (index < 0) {
        engine::log_error("scene loader: no scene named \"" + scene_name + "\"");
        show_group(false);
        return;
    }
    load(index);
}

engine::routine scene_loader::load_routine(int scene) {
    show_group(true);
    co_await engine::seconds(0.2);
    auto load = rt().load_scene_async(scene);
    if (!load) {
        // Refused (the engine logged why): do not leave the panel up over a menu that still works.
        show_group(false);
        co_return;
    }
    load->allow_activation = false;
    for (;;) {
        if (load->done()) {
            show_group(false);
            if (on_loaded) on_loaded();
            co_return;
        }
        if (auto* bar = progress_bar.get()) bar->value = load->progress();
        if (load->progress() >= 0.9f && !load->allow_activation) {
            load->allow_activation = true;
            ++activations_;
        }
        co_await engine::seconds(0.1);
    }
}

}  // namespace shell
