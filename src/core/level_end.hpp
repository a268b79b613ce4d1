#pragma once
#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace core {

// The scene objects a level's end uses.
struct level_end_parts {
    engine::object_ref end_panel;  // shown
    engine::object_ref win_sound;  // the "win" object, whose source plays when "music_play" is 1
};

// Ends a level, once: shows the end panel, plays the win sound, raises "LevelsUnlocked" by one
// when it is below the scene index of this level (made durable at once), and asks for an
// interstitial with its log line. Each step runs on its own, so a
// missing object skips that step alone (with the engine's usual warning), and `state.done` is set
// whatever happens, so the end is handled exactly once. Calls after the first do nothing.
void end_level(engine::component& controller, level_end_state& state, const level_end_parts& parts);

// The unlock step of a level's end on its own: "LevelsUnlocked" goes up by one when it is below
// the scene index of the current level, and the store is flushed at once: a phone may kill the
// game while the end panel or the interstitial shows, and a won level must stay won.
void raise_unlock_progress(engine::runtime& rt);

// Runs one step of a sequence on its own: a missing object ends the step with the engine's
// warning, and the sequence goes on.
template <class F>
void isolated_step(engine::component& owner, std::string_view what, F&& step) {
    try {
        step();
    } catch (const engine::missing_object& missing) {
        owner.rt().report_missing(&owner, what, missing);
    }
}

}  // namespace core
