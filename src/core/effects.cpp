#include "core/effects.hpp"

#include <cmath>
#include <numbers>

#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace core {

using engine::game_object;
using engine::tween_on;

void pulse(game_object& object, float peak, double seconds, double delay) {
    auto& t = tween_on(object, "pulse");
    t.finish();  // back to the resting size before it is read
    const engine::vec2 rest = object.transform().scale;
    t.play(
        seconds,
        [&object, rest, peak](float u) {
            object.transform().scale = rest * (1 + (peak - 1) * std::sin(std::numbers::pi_v<float> * u));
        },
        {}, delay);
}

void pulse_in_turn(std::span<game_object* const> pieces, float peak, double stagger) {
    double delay = 0;
    for (auto* piece : pieces) {
        if (!piece) continue;
        pulse(*piece, peak, pulse_seconds, delay);
        delay += stagger;
    }
}

void pop_in(game_object& object, double seconds, double delay) {
    auto& t = tween_on(object, "pop");
    t.finish();
    const engine::vec2 rest = object.transform().scale;
    object.transform().scale = {0, 0};  // nothing shows while it waits its turn
    t.play(
        seconds, [&object, rest](float u) { object.transform().scale = rest * engine::overshoot(u); }, {}, delay);
}

void fade(game_object& object, float from, float to, double seconds, std::function<void()> done, double delay) {
    auto& t = tween_on(object, "fade");
    t.cancel();
    object.alpha = from;
    t.play(
        seconds, [&object, from, to](float u) { object.alpha = from + (to - from) * engine::ease_out(u); },
        std::move(done), delay);
}

void count_up(game_object& label, int from, int to, double seconds, std::function<std::string(int)> format,
              double delay) {
    auto& text = label.require<engine::text>();
    auto& t = tween_on(label, "count");
    t.cancel();
    text.content = format(from);
    if (from == to) return;
    t.play(
        seconds,
        [&text, from, to, format = std::move(format)](float u) {
            text.content = format(from + int(std::lround(float(to - from) * engine::ease_out(u))));
        },
        {}, delay);
}

}  // namespace core
