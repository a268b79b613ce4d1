#pragma once
// A finger on the canvas for scene tests: every call queues real input events and runs a frame,
// so they go through the engine's pointer routing as a player's would.
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/runtime.hpp"

namespace test {

// A mouse is the same pointer, except that it stays over what it released on until it moves.
class finger {
public:
    enum class device { touch, mouse };
    explicit finger(engine::runtime& rt, double step = 1.0 / 60, device as = device::touch)
        : rt_(&rt), step_(step), mouse_(as == device::mouse) {}

    void press(engine::vec2 p) {
        send(mouse_ ? engine::input_event::pointer_down : engine::input_event::touch_down, p);
    }
    void move(engine::vec2 p) { send(mouse_ ? engine::input_event::pointer_move : engine::input_event::touch_move, p); }
    void release() { release(at_); }
    void release(engine::vec2 p) { send(mouse_ ? engine::input_event::pointer_up : engine::input_event::touch_up, p); }
    void tap(engine::vec2 p) {
        press(p);
        release(p);
    }
    // Moves in steps of at most `step` canvas units from where the finger is to `to`, as a hand
    // does: every point in between is visited, edges and gaps included.
    void slide(engine::vec2 to, float step) {
        const engine::vec2 from = at_;
        const engine::vec2 d = to - from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const int n = std::max(1, int(std::ceil(length / step)));
        for (int i = 1; i <= n; ++i) move(from + d * (float(i) / float(n)));
    }
    // Presses on the first point, slides through the rest in steps of `step`, lifts on the last.
    void drag(const std::vector<engine::vec2>& points, float step) {
        press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) slide(points[i], step);
        release();
    }
    engine::vec2 at() const { return at_; }

private:
    void send(engine::input_event::kind_t kind, engine::vec2 p) {
        at_ = p;
        rt_->queue_input({kind, p});
        rt_->frame(step_);
    }
    engine::runtime* rt_;
    double step_;
    bool mouse_;
    engine::vec2 at_{};
};

// The centres of named objects, for drags through tiles.
inline std::vector<engine::vec2> centres(const engine::runtime& rt, const std::vector<std::string>& names) {
    std::vector<engine::vec2> out;
    for (const auto& n : names) out.push_back(rt.require(n).world_position());
    return out;
}

}  // namespace test
