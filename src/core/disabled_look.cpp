#include "core/disabled_look.hpp"

#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace core {

void disabled_look::update() {
    const auto* button = object().get<engine::button>();
    object().alpha = !button || button->interactable ? 1.f : faded_alpha;
}

}  // namespace core
