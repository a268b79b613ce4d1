#pragma once
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace shell {

// Loads a scene in the background behind a loading panel, driving its progress bar.
class scene_loader : public engine::component {
public:
    engine::component_ref<engine::slider> progress_bar;
    engine::object_ref panel;
    std::function<void()> on_loaded;

    static engine::component_ref<scene_loader> instance;
    static void reset_class_state() { instance.reset(); }

    void awake() override;
    void load(int scene);
    void load(int scene, std::function<void()> callback);
    // Names resolve through the whole scene list; an unknown name is logged and the panel hides.
    void load(const std::string& scene_name);

    // How many times this loader let a load activate (tests).
    int activations() const { return activations_; }
    std::string_view type_name() const override { return "scene_loader"; }

private:
    engine::routine load_routine(int scene);
    void show_group(bool on);
    int activations_ = 0;
};

}  // namespace shell
