#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace engine {

class game_object;

// One change over time on its object: `step(u)` is called with u going from 0 to 1 over `seconds`
// of engine time, after `delay`, and `done` runs once u has reached 1. While it plays (its delay
// included) the component counts as moving, so the window keeps frames coming; once it has ended
// nothing of it is left to step and an idle scene draws nothing.
//
// A tween belongs to a `channel` of its object ("pulse", "fade", ...): play() on a channel that is
// already playing starts over from the new step, so effects of one kind never stack up.
class tween : public component {
public:
    explicit tween(std::string channel) : channel_(std::move(channel)) {}

    using step_fn = std::function<void(float u)>;
    void play(double seconds, step_fn step, std::function<void()> done = {}, double delay = 0);
    // Jumps to the end: the last step, then `done`.
    void finish();
    // Stops where it is, without the last step or `done`.
    void cancel();
    bool playing() const { return playing_; }
    const std::string& channel() const { return channel_; }

    void update() override;
    bool moving() const override { return playing_; }
    std::string_view type_name() const override { return "tween"; }

private:
    std::string channel_;
    step_fn step_;
    std::function<void()> done_;
    double seconds_ = 0;
    double elapsed_ = 0;  // from the end of the delay; negative while it waits
    std::uint64_t played_frame_ = 0;
    bool playing_ = false;
};

// The object's tween on `channel`, added when it has none.
tween& tween_on(game_object& object, std::string_view channel);

// Easing curves on u in 0..1.
float ease_out(float u);     // fast, then settling
float ease_in_out(float u);  // slow at both ends
float overshoot(float u);    // past 1 and back, for things that pop into place

}  // namespace engine
