#include "engine/tween.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

void tween::play(double seconds, step_fn step, std::function<void()> done, double delay) {
    step_ = std::move(step);
    done_ = std::move(done);
    seconds_ = std::max(seconds, 0.0);
    elapsed_ = -std::max(delay, 0.0);
    playing_ = true;
    // The first look is there at once, in the frame that asked for it, and time runs from the
    // next frame, whether or not this tween's update is still to come in this one.
    played_frame_ = rt().time().frame;
    if (elapsed_ >= 0 && step_) step_(0.f);
}

void tween::finish() {
    if (!playing_) return;
    playing_ = false;
    if (step_) step_(1.f);
    // `done` may start this channel again: take it first.
    auto done = std::move(done_);
    done_ = {};
    if (done) done();
}

void tween::cancel() {
    playing_ = false;
    done_ = {};
}

void tween::update() {
    if (!playing_ || rt().time().frame == played_frame_) return;
    const bool waiting = elapsed_ < 0;
    elapsed_ += rt().time().delta;
    if (elapsed_ < 0) return;
    if (elapsed_ >= seconds_) {
        finish();
        return;
    }
    // The frame the delay ends in shows the start, so no part of the change is skipped.
    if (step_) step_(waiting ? 0.f : float(elapsed_ / seconds_));
}

tween& tween_on(game_object& object, std::string_view channel) {
    for (auto& c : object.components())
        if (auto* t = dynamic_cast<tween*>(c.get()); t && t->alive() && t->channel() == channel) return *t;
    return object.add<tween>(std::string(channel));
}

float ease_out(float u) {
    const float v = 1 - u;
    return 1 - v * v * v;
}

float ease_in_out(float u) { return u < 0.5f ? 4 * u * u * u : 1 - 4 * (1 - u) * (1 - u) * (1 - u); }

float overshoot(float u) {
    constexpr float k = 1.70158f * 1.2f;
    const float v = u - 1;
    return 1 + v * v * ((k + 1) * v + k);
}

}  // namespace engine
