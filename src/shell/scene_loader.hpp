#pragma once
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace shell {

// Loads a scene in the background behind a loading panel, driving its progress bar.
class SceneLoader : public engine::component {
public:
    engine::component_ref<engine::slider> loadingBar;
    engine::object_ref LoadGroup;
    std::function<void()> LoadingCallBack;

    static engine::component_ref<SceneLoader> Instance;
    static void reset_class_state() { Instance.reset(); }

    void awake() override;
    void LoadScene(int scene);
    void LoadScene(int scene, std::function<void()> callback);
    // Names resolve through the whole scene list; an unknown name is logged and the panel hides.
    void LoadScene(const std::string& sceneName);

    // How many times this loader let a load activate (tests).
    int activations() const { return activations_; }
    std::string_view type_name() const override { return "SceneLoader"; }

private:
    engine::routine load_routine(int scene);
    void show_group(bool on);
    int activations_ = 0;
};

}  // namespace shell
