#include "shell/demo_scene.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/shaper.hpp"
#include "engine/ui.hpp"

namespace shell {
namespace {

// Counts taps on its button and shows the count.
class tap_counter : public engine::component {
public:
    int taps = 0;
    void awake() override {
        object().get<engine::button>()->on_click.push_back([this] {
            ++taps;
            require("count").get_in_children<engine::text>()->content = std::to_string(taps);
        });
    }
    std::string_view type_name() const override { return "tap_counter"; }
};

}  // namespace

void build_demo_scene(engine::scene& s) {
    using namespace engine;
    auto& root = s.create("Canvas");
    root.add<canvas>();
    root.tf().position = canvas_size * 0.5f;
    root.tf().size = canvas_size;
    root.add<image>("", color32{32, 24, 44, 255});

    auto& title = root.create_child("title");
    title.tf().position = {0, -700};
    title.tf().size = {1000, 160};
    title.add<text>(s.rt().shaper().shape("حروف"), 120, color32{250, 220, 150, 255}).face = font_face::title;

    const char* letters[] = {"ح", "ر", "و", "ف", "ب"};
    for (int i = 0; i < 5; ++i) {
        auto& tile = root.create_child(std::to_string(i + 1));
        tile.tf().position = {float(240 - i * 120), -200};
        tile.add<image>("tile", color32{255, 255, 255, 255});
        auto& letter = tile.create_child("letter");
        letter.add<text>(isolated_form(letters[i]), 64);
    }

    auto& b = root.create_child("count_button");
    b.tf().position = {0, 300};
    b.tf().size = {400, 140};
    b.add<image>("button", color32{240, 190, 80, 255});
    b.add<button>();
    b.add<tap_counter>();
    auto& count = root.create_child("count");
    count.tf().position = {0, 500};
    count.tf().size = {400, 120};
    count.add<text>("0", 90, color32{255, 255, 255, 255});
}

}  // namespace shell
