#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/trace_strip.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"

// The guide on the first level of each mode: a finger that shows the mode's gesture on the first
// word's first two letters, and one line saying what to do. It shows until the player has found
// that level's first word, once per mode ("guide_done_" + the mode's name); any touch puts it
// away for the rest of the visit, and it never takes the touch from the board.
namespace core {

enum class guide_gesture {
    trace,  // press on the first letter, slide to the second, lift
    taps,   // tap the first letter, then the second
};

struct guide_settings {
    std::string mode;  // the mode's name, which names its key
    guide_gesture gesture = guide_gesture::trace;
    std::string line;  // what to do, in reading order
    // The two pieces the finger shows the gesture on; asked for each time the finger starts, since
    // some modes deal their letters only when the level starts. Fewer than two: no finger.
    std::function<std::vector<engine::game_object*>()> targets;
    // Whether the player has found the level's first word.
    std::function<bool()> first_word_found;
};

class first_level_guide : public engine::component {
public:
    static constexpr double cycle_seconds = 2.2;
    static constexpr int cycles = 3;  // then the finger rests on the first letter: nothing moves

    guide_settings settings;
    engine::object_ref finger, ring, trail, line;  // its pieces

    void start() override;
    void update() override;
    bool shown() const { return shown_; }
    std::string_view type_name() const override { return "first_level_guide"; }

private:
    void play_cycle(int left);
    void put_away();
    // Where the finger is at share `u` of a cycle; false where it is not shown.
    void place_finger(float u, engine::vec2 a, engine::vec2 b);

    std::uint64_t presses_at_start_ = 0;
    bool shown_ = true;
};

// On level 1 of a mode whose guide has not been finished, adds the guide "first_level_guide" to the
// level's canvas, over the board.
void add_first_level_guide(engine::game_object& canvas, int level, guide_settings settings);

// Targets for a word given as a word path: the tiles of its first two cells, looked up by name
// when the finger starts.
std::function<std::vector<engine::game_object*>()> first_two_tiles(engine::runtime& rt, std::string_view path);

}  // namespace core
