#include "shell/scene_fade.hpp"

#include "core/colors.hpp"
#include "core/effects.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace shell {

namespace {
std::uintptr_t showing(const engine::runtime& rt) { return reinterpret_cast<std::uintptr_t>(rt.current_scene()); }
}  // namespace

void scene_fade::arm() {
    armed_ = true;
    from_ = showing(rt());
    armed_frame_ = rt().time().frame;
}

void scene_fade::update() {
    if (!armed_) return;
    if (showing(rt()) == from_) {
        // A switch comes at the end of the frame that asks for it: by the next frame's update it
        // has happened, or it was refused.
        if (rt().time().frame > armed_frame_ + 1) armed_ = false;
        return;
    }
    armed_ = false;
    auto* veil = veil_.get(rt());
    if (!veil) {
        veil = &object().create_child("scene_fade_veil");
        veil->transform().size = engine::canvas_size;
        veil->add<engine::image>("", core::colors::background).raycast_target = false;
        veil_ = veil;
    }
    veil->set_active(true);
    // The tween is the veil's own, so the veil is there when it ends.
    core::fade(*veil, 1, 0, seconds, [veil] { veil->set_active(false); });
}

void fade_into_next_scene(engine::runtime& rt) {
    auto* holder = rt.find_any("scene_fade");
    if (!holder) {
        holder = &rt.create("scene_fade");
        holder->transform().position = engine::canvas_size * 0.5f;
        holder->transform().size = engine::canvas_size;
        holder->layer = scene_fade::layer;
        rt.make_persistent(*holder);
        holder->add<scene_fade>();
    }
    if (auto* fade = holder->get<scene_fade>()) fade->arm();
}

}  // namespace shell
