#include "engine/animator.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace engine {

void animator::play(std::string_view state) {
    if (clips.find(state) == clips.end()) {
        log_warning("animator on \"" + object().name() + "\" has no state " + std::string(state));
        return;
    }
    if (!has_rest_) {
        // The resting pose is taken once, so replaying a state never drifts.
        rest_position_ = object().transform().position;
        rest_scale_ = object().transform().scale;
        rest_rotation_ = object().transform().rotation;
        rest_alpha_ = object().alpha;
        has_rest_ = true;
    }
    state_ = std::string(state);
    time_ = 0;
    finished_ = false;
    step(0);
}

void animator::apply(const keyframe& key) {
    auto& t = object().transform();
    t.position = rest_position_ + key.offset;
    t.scale = rest_scale_ * key.scale;
    t.rotation = rest_rotation_ + key.rotation;
    object().alpha = rest_alpha_ * key.alpha;
}

void animator::step(float dt) {
    if (state_.empty() || finished_) return;
    const auto& clip = clips.find(state_)->second;
    if (clip.keys.empty()) {
        finished_ = true;
        return;
    }
    time_ += dt;
    const float dur = clip.duration();
    float t = time_;
    if (t >= dur) {
        if (clip.loop && dur > 0) {
            t = std::fmod(t, dur);
        } else {
            apply(clip.keys.back());
            finished_ = true;
            return;
        }
    }
    const auto& keys = clip.keys;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const keyframe& key) { return v < key.time; });
    if (next == keys.begin()) {
        apply(keys.front());
        return;
    }
    if (next == keys.end()) {
        apply(keys.back());
        return;
    }
    const keyframe& a = *(next - 1);
    const keyframe& b = *next;
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1.f;
    keyframe k;
    k.offset = a.offset + (b.offset - a.offset) * u;
    k.scale = a.scale + (b.scale - a.scale) * u;
    k.rotation = a.rotation + (b.rotation - a.rotation) * u;
    k.alpha = a.alpha + (b.alpha - a.alpha) * u;
    apply(k);
}

}  // namespace engine
