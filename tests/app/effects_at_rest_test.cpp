// Every effect ends at rest: once a wrong move's shake, a pop, a pulse, the end panel's stars, a
// fade between scenes, the guide's finger or the coins offer is over, nothing waits on the next frame and a frame drawn
// then changes no pixel.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ads/simulated_network.hpp"
#include "app/script_runner.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "core/coins_offer.hpp"
#include "core/preference_keys.hpp"
#include "engine/runtime.hpp"
#include "modes/path/level_table.hpp"
#include "shell/scene_list.hpp"

namespace {

struct at_rest : ::testing::Test {
    engine::runtime rt;
    ads::simulated_network network{rt, ads::parse_network_settings("fill=0")};
    sdl::offscreen screen{270, 480, sdl::find_fonts()};
    struct renderer : engine::frame_renderer {
        sdl::offscreen* screen;
        std::int64_t drawn = 0;
        void render(const engine::draw_list& list) override {
            screen->renderer().render(list);
            drawn = screen->renderer().last_drawn_pixels();
        }
    } out;
    std::ostringstream log;
    app::script_runner runner{rt, log};

    void SetUp() override {
        rt.provide<engine::ads_sdk>(&network);
        rt.set_scene_list(shell::scene_list());
        rt.load_scene_now(0);
        out.screen = &screen;
        rt.set_renderer(&out);
    }
    void TearDown() override { rt.set_renderer(nullptr); }

    void play(const std::string& script) {
        std::istringstream in(script);
        runner.run(in);
    }
    // Frames until nothing waits on the next one (at most `seconds`); then one more frame must
    // draw nothing at all.
    void expect_rest_within(double seconds, const std::string& what) {
        int frames = 0;
        while (!rt.idle() && frames < int(seconds * 60)) {
            rt.frame(1.0 / 60);
            ++frames;
        }
        EXPECT_TRUE(rt.idle()) << what << ": still moving after " << seconds << " s";
        rt.frame(1.0 / 60);
        EXPECT_EQ(out.drawn, 0) << what << ": a frame at rest drew pixels";
    }
    static std::string trace(std::string_view path) {
        std::string line = "trace ";
        for (char c : path) line += c == '-' ? ' ' : c;
        return line + "\n";
    }
};

TEST_F(at_rest, after_each_effect_nothing_is_drawn) {
    play("load 2\n");
    expect_rest_within(1, "a level as it opens");
    play("trace 1 2\n");
    expect_rest_within(1, "a wrong move's shake and flash");
    const auto words = modes::path::level_words(2);
    play(trace(words[0]));
    expect_rest_within(1, "a found word's pulse and its cover opening");

    rt.prefs().set_int(core::keys::coins, 0);
    play("tap hint_button\n");
    expect_rest_within(core::coins_offer::shown_seconds + 1, "the coins offer, come and gone");
    rt.prefs().set_int(core::keys::coins, 50);

    for (std::size_t k = 1; k < words.size(); ++k) play(trace(words[k]));
    expect_rest_within(2, "the end panel, its stars and its count");

    play("click next_button\n");
    expect_rest_within(1, "the fade into the next level");

    play("load 1\n");
    expect_rest_within(8, "the guide's finger, its cycles over");
    play("tap level_title\n");
    expect_rest_within(1, "the guide put away");
}

}  // namespace
