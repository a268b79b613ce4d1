// The software renderer's picture: letterbox, tints, alpha, clipping, rotation; PNG screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log.hpp"
#include "sdl_fixture.hpp"
#include "support/process.hpp"

namespace {

using sdl_test::drawn_scene;

engine::game_object& rect(engine::game_object& parent, const std::string& name, engine::vec2 pos, engine::vec2 size,
                          std::string sprite, engine::ui_color tint) {
    auto& o = parent.create_child(name);
    o.transform().position = pos;
    o.transform().size = size;
    o.add<engine::image>(std::move(sprite), tint);
    return o;
}

void expect_color(SDL_Color got, int r, int g, int b, const std::string& what, int tolerance = 3) {
    EXPECT_NEAR(got.r, r, tolerance) << what;
    EXPECT_NEAR(got.g, g, tolerance) << what;
    EXPECT_NEAR(got.b, b, tolerance) << what;
}

TEST(renderer, draws_the_list_in_order_with_tints_alpha_clips_and_rotation) {
    drawn_scene d(
        [](engine::scene& s) {
            auto& root = sdl_test::canvas_root(s, {0, 0, 80, 255});
            // A float color above 1 saturates: (2, 0.5, 0) draws (255, 128, 0).
            rect(root, "float", {-400, -800}, {200, 200}, "", engine::colorf{2, 0.5f, 0, 1});
            // Drawn later, drawn on top.
            rect(root, "under", {0, -800}, {200, 200}, "", engine::color32{255, 0, 0, 255});
            rect(root, "over", {0, -800}, {100, 100}, "", engine::color32{0, 255, 0, 255});
            // Half transparent white over the blue background.
            rect(root, "faded", {400, -800}, {200, 200}, "", engine::color32{255, 255, 255, 255}).alpha = 0.5f;
            // A sprite multiplied by its tint.
            rect(root, "tile", {-400, -400}, {200, 200}, "tile", engine::color32{200, 100, 50, 255});
            // A scroll view shows its children through its own rect only.
            auto& view = root.create_child("view");
            view.transform().position = {0, -400};
            view.transform().size = {200, 200};
            view.add<engine::scroll_view>();
            rect(view, "inside", {0, 150}, {200, 300}, "", engine::color32{255, 255, 0, 255});
            // A long thin bar turned a quarter: it stands upright.
            rect(root, "turned", {0, 300}, {600, 40}, "", engine::color32{255, 0, 255, 255}).transform().rotation = 90;
            rect(root, "turned_sprite", {-350, 300}, {600, 40}, "bar", engine::color32{0, 255, 255, 255})
                .transform()
                .rotation = 90;
        },
        1080, 1920);
    d.frame();
    // Canvas coordinates (x, y) map one to one at 1080 x 1920.
    expect_color(d.at(140, 160), 255, 128, 0, "float color saturates");
    expect_color(d.at(540, 160), 0, 255, 0, "drawn on top");
    expect_color(d.at(460, 100), 255, 0, 0, "under, where the top one does not cover");
    expect_color(d.at(940, 160), 128, 128, 168, "half transparent", 4);
    const SDL_Color tile = d.at(140, 560);
    EXPECT_GT(tile.r, 150);
    EXPECT_NEAR(tile.r / 2.0, tile.g, 4) << "the tint's hue is kept";
    EXPECT_NEAR(tile.r / 4.0, tile.b, 4);
    expect_color(d.at(540, 640), 255, 255, 0, "inside the scroll view's rect");
    expect_color(d.at(540, 700), 0, 0, 80, "cut off below the scroll view");
    expect_color(d.at(540, 1260 - 250), 255, 0, 255, "the turned bar stands upright");
    expect_color(d.at(540 + 250, 1260), 0, 0, 80, "and no longer lies flat");
    expect_color(d.at(190, 1260 - 250), 0, 245, 245, "a turned sprite too", 15);
}

TEST(renderer, the_canvas_is_letterboxed_into_other_shapes) {
    struct box_case {
        const char* name;
        int w, h;
        int in_x, in_y;    // a pixel on the canvas
        int bar_x, bar_y;  // a pixel in a bar
    };
    const box_case cases[] = {
        {"wide", 1000, 900, 500, 450, 50, 450},
        {"tall", 400, 1000, 200, 500, 200, 20},
    };
    for (const auto& c : cases) {
        drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s, {200, 50, 50, 255}); }, c.w, c.h);
        d.frame();
        const SDL_Color bars = d.target->renderer().bars;
        expect_color(d.at(c.in_x, c.in_y), 200, 50, 50, c.name);
        expect_color(d.at(c.bar_x, c.bar_y), bars.r, bars.g, bars.b, c.name);
    }
}

TEST(renderer, sprites_are_drawn_once_per_size_and_recolored_without_redrawing) {
    engine::image* a = nullptr;
    engine::game_object* b = nullptr;
    drawn_scene d([&](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        a = rect(root, "a", {-300, 0}, {100, 100}, "tile", engine::color32{255, 255, 255, 255}).get<engine::image>();
        b = &rect(root, "b", {300, 0}, {100, 100}, "tile", engine::color32{255, 255, 255, 255});
    });
    auto& sprites = d.target->renderer().sprites();
    d.frame();
    EXPECT_EQ(sprites.rasterized(), 1u) << "two tiles of one size share a shape";
    a->tint = engine::color32{255, 0, 0, 255};
    d.frame();
    EXPECT_EQ(sprites.rasterized(), 1u) << "a new tint recolors the shape";
    expect_color(d.at(240, 960), 242, 0, 0, "and shows", 14);
    b->transform().scale = {1.5f, 1.5f};
    d.frame();
    EXPECT_EQ(sprites.rasterized(), 2u) << "a new size is drawn from its shape";
    d.frame();
    EXPECT_EQ(sprites.rasterized(), 2u);
}

TEST(renderer, an_unknown_sprite_is_a_plain_rect_with_one_warning) {
    engine::log_capture log;
    drawn_scene d([](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        rect(root, "odd", {0, 0}, {200, 200}, "no_such_sprite", engine::color32{10, 200, 10, 255});
    });
    d.frame();
    d.frame();
    expect_color(d.at(540, 960), 10, 200, 10, "filled with the tint");
    EXPECT_EQ(log.count("no sprite named 'no_such_sprite'; drawing a plain rect"), 1);
}

SDL_Surface* load_png(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    EXPECT_TRUE(s) << path << ": " << IMG_GetError();
    return s;
}

TEST(screenshot, writes_a_png_of_the_target_size) {
    const std::string path = testing::TempDir() + "/shot.png";
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{270, 480}}) {
        drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s, {30, 60, 90, 255}); }, w, h);
        d.target->screenshot(d.rt, path);
        SDL_Surface* s = load_png(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_Color c{};
        SDL_LockSurface(s);
        const auto* row = static_cast<const Uint8*>(s->pixels) + (h / 2) * s->pitch;
        Uint32 v = 0;
        std::memcpy(&v, row + (w / 2) * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
        SDL_UnlockSurface(s);
        expect_color(c, 30, 60, 90, "the background");
        SDL_FreeSurface(s);
    }
    std::remove(path.c_str());

    drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s); });
    EXPECT_THROW(d.target->screenshot(d.rt, "/no/such/dir/shot.png"), sdl::sdl_error);
}

test::process_result huroof(const std::vector<std::string>& args, const std::string& script = {}) {
    std::vector<std::string> argv{HUROOF_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_process(argv, script);
}

TEST(screenshot, the_game_writes_one_from_flags_or_a_script_without_a_display) {
    const std::string path = testing::TempDir() + "/game_shot.png";
    struct run_case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        int w, h;
    };
    const run_case cases[] = {
        {"headless flags", {"--headless", "--screenshot", path, "--frames", "3"}, "", 1080, 1920},
        {"without --headless", {"--screenshot", path, "--frames", "1", "--size", "360x640"}, "", 360, 640},
        {"script command", {"--headless", "--script", "-"}, "frames 2\nscreenshot " + path + "\n", 1080, 1920},
    };
    for (const auto& c : cases) {
        std::remove(path.c_str());
        const auto r = huroof(c.args, c.script);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        SDL_Surface* s = load_png(path);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->w, c.w) << c.name;
        EXPECT_EQ(s->h, c.h) << c.name;
        SDL_FreeSurface(s);
    }
    std::remove(path.c_str());

    const auto bad = huroof({"--headless", "--screenshot", "/no/such/dir/x.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot write the screenshot /no/such/dir/x.png"), std::string::npos) << bad.err;
}

}  // namespace
