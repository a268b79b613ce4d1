#pragma once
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

    void update() override;
    // Once placed it wobbles for ever; without the wobble it turns at once and rests.
    bool moving() const override;
    std::string_view type_name() const override { return "map_avatar"; }

private:
    bool placed_ = false;
};

}  // namespace shell
