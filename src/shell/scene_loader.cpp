#include "shell/scene_loader.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace shell {

engine::component_ref<SceneLoader> SceneLoader::Instance;

void SceneLoader::awake() {
    if (Instance.get() && Instance.get() != this) {
        rt().destroy(object());
        return;
    }
    Instance = this;
}

void SceneLoader::show_group(bool on) {
    if (auto* g = LoadGroup.get(rt())) g->set_active(on);
}

void SceneLoader::LoadScene(int scene) { start_routine(load_routine(scene)); }

void SceneLoader::LoadScene(int scene, std::function<void()> callback) {
    LoadingCallBack = std::move(callback);
    LoadScene(scene);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    const int index = rt().scene_index_of(sceneName);
    if (index < 0) {
        engine::log_error("SceneLoader: no scene named \"" + sceneName + "\"");
        show_group(false);
        return;
    }
    LoadScene(index);
}

engine::routine SceneLoader::load_routine(int scene) {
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
            if (LoadingCallBack) LoadingCallBack();
            co_return;
        }
        if (auto* bar = loadingBar.get()) bar->value = load->progress();
        if (load->progress() >= 0.9f && !load->allow_activation) {
            load->allow_activation = true;
            ++activations_;
        }
        co_await engine::seconds(0.1);
    }
}

}  // namespace shell
