#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

// One keyframe of an animation clip; values are relative to the object's resting state.
struct keyframe {
    float time = 0;
    vec2 offset{};
    float scale = 1;
    float rotation = 0;
    float alpha = 1;
};

struct animation_clip {
    std::vector<keyframe> keys;  // in time order
    bool loop = false;
    float duration() const { return keys.empty() ? 0.f : keys.back().time; }
};

// Plays small named clips on its object. The engine steps it once a frame while enabled.
class animator : public component {
public:
    std::map<std::string, animation_clip, std::less<>> clips;

    // Starts the named state from its beginning; an unknown name is logged and ignored.
    void play(std::string_view state);
    const std::string& state() const { return state_; }
    bool playing() const { return !state_.empty() && !finished_; }

    void step(float dt);
    std::string_view type_name() const override { return "animator"; }

private:
    void apply(const keyframe& key);
    std::string state_;
    float time_ = 0;
    bool finished_ = false;
    bool has_rest_ = false;
    vec2 rest_position_{};
    vec2 rest_scale_{1, 1};
    float rest_rotation_ = 0;
    float rest_alpha_ = 1;
};

}  // namespace engine
