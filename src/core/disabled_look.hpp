#pragma once
#include "engine/component.hpp"

namespace core {

// Fades its object while the object's button is not interactable, so a player sees which
// buttons do nothing now (the game switches them on and off as the level goes).
class disabled_look : public engine::component {
public:
    static constexpr float faded_alpha = 0.4f;
    void start() override { update(); }
    void update() override;
    std::string_view type_name() const override { return "disabled_look"; }
};

}  // namespace core
