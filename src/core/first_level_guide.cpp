#include "core/first_level_guide.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace core {

namespace {

using engine::vec2;

constexpr float finger_size = 96;
constexpr float finger_alpha = 0.92f;
constexpr float trail_width = 46;
// The fingertip sits below the letter's middle, so the letter it points at still shows.
constexpr vec2 fingertip{10, 26};

// Share of a span [from, to] of the cycle that `t` has reached, 0 to 1.
float within(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.f, 1.f); }

vec2 lerp(vec2 a, vec2 b, float u) { return a + (b - a) * u; }

struct finger_pose {
    vec2 at;
    float scale = 1, alpha = 0;
    float ring = -1;  // share of the ring's burst; below 0 when none
    vec2 ring_at;
    bool trail = false;  // the path drawn from the first letter to the finger
};

// Seconds into a cycle, for each gesture.
finger_pose trace_pose(float t, vec2 a, vec2 b) {
    finger_pose p;
    const float slide = engine::ease_in_out(within(t, 0.4f, 1.2f));
    p.at = lerp(a, b, slide);
    p.alpha = std::min(engine::ease_out(within(t, 0.f, 0.25f)), 1 - within(t, 1.2f, 1.45f));
    p.scale = t < 0.25f  ? 1.3f - 0.3f * engine::ease_out(within(t, 0.f, 0.25f))
              : t < 1.2f ? 1 - 0.18f * within(t, 0.25f, 0.4f)
                         : 0.82f + 0.28f * within(t, 1.2f, 1.45f);
    if (t >= 0.3f && t < 0.65f) {
        p.ring = within(t, 0.3f, 0.65f);
        p.ring_at = a;
    }
    p.trail = t >= 0.4f && t < 1.45f;
    return p;
}

finger_pose taps_pose(float t, vec2 a, vec2 b) {
    finger_pose p;
    p.at = lerp(a, b, engine::ease_in_out(within(t, 0.44f, 0.9f)));
    p.alpha = std::min(engine::ease_out(within(t, 0.f, 0.2f)), 1 - within(t, 1.14f, 1.4f));
    auto press = [&](float from) {
        return 0.18f * (within(t, from, from + 0.12f) - within(t, from + 0.12f, from + 0.24f));
    };
    p.scale = (t < 0.2f ? 1.3f - 0.3f * engine::ease_out(within(t, 0.f, 0.2f)) : 1.f) - press(0.2f) - press(0.9f);
    if (t >= 0.26f && t < 0.61f) {
        p.ring = within(t, 0.26f, 0.61f);
        p.ring_at = a;
    } else if (t >= 0.96f && t < 1.31f) {
        p.ring = within(t, 0.96f, 1.31f);
        p.ring_at = b;
    }
    return p;
}

engine::game_object& dot(engine::game_object& parent, std::string name, float size, float alpha) {
    auto& d = engine::build::picture(parent, std::move(name), {0, 0}, {size, size}, "circle", colors::white);
    d.alpha = alpha;
    return d;
}

}  // namespace

void first_level_guide::start() {
    presses_at_start_ = rt().router().presses();
    play_cycle(cycles);
}

void first_level_guide::play_cycle(int left) {
    std::vector<engine::game_object*> pieces =
        settings.targets ? settings.targets() : std::vector<engine::game_object*>{};
    auto* dot = finger.get(rt());
    if (!dot || pieces.size() < 2 || !pieces[0] || !pieces[1]) {
        if (dot) dot->set_active(false);
        return;
    }
    engine::object_ref a = pieces[0], b = pieces[1];
    auto& t = engine::tween_on(object(), "guide");
    if (left <= 0) {
        // At rest on the first letter, still, until the player touches.
        place_finger(-1, a.require(rt(), "guide target").world_position(), {});
        return;
    }
    t.play(
        cycle_seconds,
        [this, a, b](float u) {
            auto* from = a.get(rt());
            auto* to = b.get(rt());
            if (from && to) place_finger(u, from->world_position(), to->world_position());
        },
        [this, left] { play_cycle(left - 1); });
}

void first_level_guide::place_finger(float u, vec2 a, vec2 b) {
    auto* tip = finger.get(rt());
    auto* burst = ring.get(rt());
    if (!tip || !burst) return;
    finger_pose pose;
    if (u < 0) {
        pose = {a, 1, 1};
    } else {
        const float t = u * float(cycle_seconds);
        pose = settings.gesture == guide_gesture::trace ? trace_pose(t, a, b) : taps_pose(t, a, b);
    }
    if (auto* path = trail.get(rt())) {
        const vec2 d = pose.at - a;
        path->set_active(pose.trail && engine::length(d) > 1);
        if (path->active_self()) {
            path->set_world_position((a + pose.at) * 0.5f + fingertip);
            path->transform().size = {engine::length(d) + trail_width, trail_width};
            path->transform().rotation = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
            path->alpha = 0.45f * pose.alpha;
        }
    }
    tip->set_world_position(pose.at + fingertip);
    tip->transform().scale = {pose.scale, pose.scale};
    tip->alpha = finger_alpha * pose.alpha;
    burst->set_active(pose.ring >= 0);
    if (pose.ring >= 0) {
        burst->set_world_position(pose.ring_at);
        const float s = 0.5f + pose.ring;
        burst->transform().scale = {s, s};
        burst->alpha = 0.6f * (1 - pose.ring);
    }
}

void first_level_guide::update() {
    if (settings.first_word_found && settings.first_word_found()) {
        rt().prefs().set_int(keys::guide_done(settings.mode), 1);
        rt().destroy(object());
        return;
    }
    if (shown_ && rt().router().presses() != presses_at_start_) put_away();
}

void first_level_guide::put_away() {
    shown_ = false;
    engine::tween_on(object(), "guide").cancel();
    for (const auto& ref : {finger, ring, trail, line})
        if (auto* piece = ref.get(rt())) piece->set_active(false);
}

std::function<std::vector<engine::game_object*>()> first_two_tiles(engine::runtime& rt, std::string_view path) {
    auto cells = split_path(path);
    cells.resize(std::min<std::size_t>(cells.size(), 2));
    return [&rt, cells] {
        std::vector<engine::game_object*> tiles;
        tiles.reserve(cells.size());
        for (const auto& cell : cells) tiles.push_back(rt.find(cell));
        return tiles;
    };
}

void add_first_level_guide(engine::game_object& canvas, int level, guide_settings settings) {
    if (level != 1 || canvas.rt().prefs().get_int(keys::guide_done(settings.mode)) == 1) return;
    auto& root = canvas.create_child("first_level_guide");
    auto& line = engine::build::picture(root, "guide_line", {0, above_board_y}, {900, 84}, "button", colors::bar);
    engine::build::label(line, "guide_text", {0, -3}, {860, 70}, settings.line, 42, colors::gold);
    auto& path =
        engine::build::picture(root, "guide_trail", {0, 0}, {trail_width, trail_width}, "button", colors::gold);
    path.set_active(false);
    auto& burst = dot(root, "guide_ring", finger_size * 1.5f, 0);
    burst.set_active(false);
    // A white fingertip with a dark rim, so it reads on light and dark tiles alike.
    auto& tip = engine::build::picture(root, "guide_finger", {0, 0}, {finger_size + 10, finger_size + 10}, "circle",
                                       colors::background);
    tip.alpha = 0;
    dot(tip, "guide_fingertip", finger_size, 1);
    auto& guide = root.add<first_level_guide>();
    guide.settings = std::move(settings);
    guide.finger = &tip;
    guide.ring = &burst;
    guide.trail = &path;
    guide.line = &line;
}

}  // namespace core
