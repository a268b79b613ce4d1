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

// How long the solved board and the end panel show before the interstitial is asked for: long
// enough to see the last word open, the stars light and the total count up.
inline constexpr double win_pause_seconds = 1.5;

// What a solved level earned.
struct level_result {
    int stars = 0;         // this time, by the hints it took
    int total_before = 0;  // the stars of every level, before this one's were kept
    int total_after = 0;   // and after
};

// The result of the level now open, from the hints bought in it; nothing is written.
level_result level_result_of(const engine::runtime& rt, const level_end_state& state);

// The progress a solved level makes, once: it keeps its stars, never lowering those it has, and
// raises "LevelsUnlocked" by one when it is below the scene index of this level. What changed is
// made durable at once: a phone may kill the game while the end panel or the interstitial shows,
// and a won level must stay won.
void record_level_progress(engine::runtime& rt, const level_result& result);

// Shows the end panel with what was earned: its stars light one by one and the total counts up.
void show_end_panel(engine::game_object& panel, const level_result& result);

// Ends a level, once: shows the end panel with the level's stars, plays the win sound, keeps the
// stars and raises "LevelsUnlocked" by one when it is below the scene index of this level (made
// durable at once), and `win_pause_seconds` later asks
// for an interstitial with its log line, so the player sees the solved board first. A level left
// before then asks for none (the next button asks for its own). Each step runs on its own, so a
// missing object skips that step alone (with the engine's usual warning), and `state.done` is set
// whatever happens, so the end is handled exactly once. Calls after the first do nothing.
void end_level(engine::component& controller, level_end_state& state, const level_end_parts& parts);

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
