#include "shell/map_button.hpp"

#include "engine/game_object.hpp"

namespace shell {

namespace {
void show(const engine::runtime& rt, const engine::object_ref& ref, bool on) {
    if (auto* o = ref.get(rt)) o->set_active(on);
}
}  // namespace

void map_button::show_state(bool active, int stars, bool passed) {
    const auto& r = rt();
    show(r, middle_star, passed && stars >= 1);
    show(r, left_star, passed && stars >= 2);
    show(r, right_star, passed && stars >= 3);
    interactable = (active || passed) && !unplayable;
    if (auto* b = button.get()) b->interactable = interactable;
    show(r, lock, (!passed && !active) || unplayable);
    if (auto* f = face.get()) f->tint = passed ? passed_tint : active ? active_tint : locked_tint;
    if (auto* n = number.get()) n->color = interactable ? number_colour : locked_number_colour;
}

}  // namespace shell
