#pragma once
#include <cstdint>

#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace shell {

// The marker on the level map's active button. Every frame it moves to the button, and in the upper
// half of its frame it turns over, so its pin hangs below the button instead of leaving the view at
// the top; it wobbles a few degrees while `wobble` is set, and its face always stays upright.
class map_avatar : public engine::component {
public:
    engine::object_ref face;   // turned back against the avatar's own rotation
    engine::object_ref frame;  // the rect it moves in; unset: the map's canvas
    bool wobble = true;
    bool flip = true;

    float angle = 0;  // degrees: 0 upright, 180 upside down, eased towards one or the other
    bool top_half = false;

    // How long it asks for frames once it sits on a button: the wobble then comes to rest near
    // upright, so an untouched menu lets the window sleep; any frame after that wobbles it again.
    static constexpr double lively_seconds = 2.5;

    void update() override;
    bool moving() const override;
    std::string_view type_name() const override { return "map_avatar"; }

private:
    bool placed_ = false;
    double placed_at_ = 0;
    std::uint64_t on_ = 0;  // the button it last sat on
};

}  // namespace shell
