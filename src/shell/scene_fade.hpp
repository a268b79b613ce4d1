#pragma once
#include <cstdint>

#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace shell {

// Between the menu and a level, and from one level to the next, the scene that arrives fades in
// from the game's background. The switch itself is never held back: a tap answers at once, and
// automation that jumps between scenes (a script's load) is not faded at all.
//
// It lives on the persistent object "scene_fade", over every scene and under the banner and the
// full-screen ads; its veil takes no input, so the new scene can be played while it clears.
class scene_fade : public engine::component {
public:
    static constexpr double seconds = 0.2;
    static constexpr int layer = 800;

    // The next scene to arrive fades in; when no switch follows (one that was refused), nothing
    // happens.
    void arm();
    void update() override;
    bool moving() const override { return armed_; }
    std::string_view type_name() const override { return "scene_fade"; }

private:
    engine::object_ref veil_;
    std::uintptr_t from_ = 0;  // the scene that was showing when it was armed
    std::uint64_t armed_frame_ = 0;
    bool armed_ = false;
};

// Fades into the scene that the switch being asked for now brings, making "scene_fade" when the
// game has none yet.
void fade_into_next_scene(engine::runtime& rt);

}  // namespace shell
