#pragma once
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace test {

// Writes what it sees into a shared journal, so tests can compare call orders.
struct journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

class probe : public engine::component {
public:
    probe(journal& j, std::string tag) : j_(&j), tag_(std::move(tag)) {}
    void awake() override { j_->add(tag_ + ".awake"); }
    void start() override { j_->add(tag_ + ".start"); }
    void update() override { j_->add(tag_ + ".update"); }
    void on_destroy() override { j_->add(tag_ + ".destroy"); }
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release |
               engine::pointer_click;
    }
    void on_pointer_enter(const engine::pointer_event&) override { j_->add(tag_ + ".enter"); }
    void on_pointer_leave(const engine::pointer_event&) override { j_->add(tag_ + ".leave"); }
    void on_pointer_press(const engine::pointer_event&) override { j_->add(tag_ + ".press"); }
    void on_pointer_release(const engine::pointer_event&) override { j_->add(tag_ + ".release"); }
    void on_pointer_click(const engine::pointer_event&) override { j_->add(tag_ + ".click"); }
    std::string_view type_name() const override { return "probe"; }

private:
    journal* j_;
    std::string tag_;
};

// Records pointer events only.
class pointer_probe : public probe {
public:
    using probe::probe;
    void awake() override {}
    void start() override {}
    void update() override {}
    void on_destroy() override {}
};

// A hit-testable square at a canvas position.
inline engine::game_object& square(engine::game_object& parent, std::string name, engine::vec2 pos) {
    auto& o = parent.create_child(std::move(name));
    o.transform().position = pos;
    o.transform().size = {100, 100};
    o.add<engine::image>("tile");
    return o;
}

inline engine::game_object& canvas_root(engine::scene& scene) {
    auto& root = scene.create("Canvas");
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    return root;
}

inline void step(engine::runtime& rt, int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
}

}  // namespace test
