#include "shell/map_button.hpp"

#include "audio/sound_master.hpp"
#include "core/wrong_move.hpp"
#include "engine/game_object.hpp"

namespace shell {

namespace {
void show(const engine::runtime& rt, const engine::object_ref& ref, bool on) {
    if (auto* found = ref.get(rt)) found->set_active(on);
}
}  // namespace

void map_button::show_state(bool active, int stars, bool passed) {
    const auto& runtime = rt();
    show(runtime, middle_star, passed && stars >= 1);
    show(runtime, left_star, passed && stars >= 2);
    show(runtime, right_star, passed && stars >= 3);
    interactable = (active || passed) && !unplayable;
    if (auto* button_widget = button.get()) button_widget->interactable = interactable;
    show(runtime, lock, (!passed && !active) || unplayable);
    if (auto* face_image = face.get()) face_image->tint = passed ? passed_tint : active ? active_tint : locked_tint;
    if (auto* number_text = number.get()) number_text->color = interactable ? number_color : locked_number_color;
}

void map_button::on_pointer_click(const engine::pointer_event&) {
    if (!interactable) show_locked(object());
}

void show_locked(engine::game_object& level_button) {
    if (auto* sounds = audio::sound_master::instance.get()) sounds->play_click();
    engine::game_object* const self[] = {&level_button};
    core::show_wrong_move(self);
}

}  // namespace shell
