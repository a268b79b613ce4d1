// Drawing only what changed gives the very picture of drawing everything: real scenes of each mode
// played through pointer drags, fades, flights and panels, compared pixel for pixel every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "ads/simulated_network.hpp"
#include "app/script_runner.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

// Hands every frame to both: one renderer drawing only the changes, one drawing all of it.
struct both_ways : engine::frame_renderer {
    sdl::offscreen changes{270, 480, sdl::find_fonts()};
    sdl::offscreen whole{270, 480, sdl::find_fonts()};
    int frames = 0, differing = 0, changed = 0, partial = 0;
    std::string first_difference;

    void render(const engine::draw_list& list) override {
        changes.renderer().render(list);
        whole.renderer().draw(list);
        ++frames;
        const auto drawn = changes.renderer().last_drawn_pixels();
        if (drawn > 0) ++changed;
        if (drawn > 0 && drawn < 270 * 480) ++partial;
        SDL_Surface* a = changes.surface();
        SDL_Surface* b = whole.surface();
        SDL_RenderFlush(changes.renderer().handle());
        SDL_RenderFlush(whole.renderer().handle());
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + std::size_t(y) * a->pitch;
            const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + std::size_t(y) * b->pitch;
            if (std::memcmp(ra, rb, std::size_t(a->w) * 4) == 0) continue;
            if (differing++ == 0) first_difference = "frame " + std::to_string(frames) + ", row " + std::to_string(y);
            break;
        }
    }
};

TEST(incremental_drawing, draws_what_a_whole_redraw_draws_in_every_mode) {
    // A level of each mode, with a drag across its board, a wait for the animations it starts,
    // and the hint button; then the menu with its fades.
    std::string script;
    for (const auto* mode : shell::modes_in_play_order())
        script += "load " + std::to_string(shell::first_scene_of(mode->name)) +
                  "\nframes 2\ndrag 300 900 800 1000 12\ndrag 800 700 300 1200 12\nwait 1\n"
                  "press 800 1700\nrelease\nwait 1.5\npress 280 1700\nrelease\nwait 1\n";
    script += "load 0\nwait 2\nquit\n";

    engine::runtime rt;
    rt.random().seed(7);
    ads::simulated_network network(rt, ads::parse_network_settings(""));
    rt.provide<engine::ads_sdk>(&network);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(1);
    both_ways out;
    rt.set_renderer(&out);
    app::script_runner runner(rt, std::cout);
    std::istringstream in(script);
    runner.run(in);
    rt.set_renderer(nullptr);
    EXPECT_EQ(out.differing, 0) << "first at " << out.first_difference << " of " << out.frames;
    EXPECT_GT(out.partial, out.changed / 2) << "most changes draw a part of the screen";
}

}  // namespace
