// Window to canvas mapping under letterboxing, and SDL events turned into engine input.
#include <gtest/gtest.h>

#include "backends/sdl/events.hpp"
#include "backends/sdl/viewport.hpp"

namespace {

using engine::input_event;
using engine::vec2;

void expect_near(vec2 got, vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST(viewport, letterboxes_the_canvas_and_maps_window_points_back) {
    struct window_case {
        const char* name;
        int w, h;
        float scale;
        vec2 offset;     // where the canvas's top left lands
        vec2 window_pt;  // a point in the window ...
        vec2 canvas_pt;  // ... and where it is on the canvas
    };
    const window_case cases[] = {
        {"exact fit", 540, 960, 0.5f, {0, 0}, {270, 480}, {540, 960}},
        {"exact at full size", 1080, 1920, 1.f, {0, 0}, {1080, 1920}, {1080, 1920}},
        {"wide: bars left and right", 1080, 960, 0.5f, {270, 0}, {270, 0}, {0, 0}},
        {"wide: the right edge", 1080, 960, 0.5f, {270, 0}, {810, 960}, {1080, 1920}},
        {"wide: inside the left bar", 1080, 960, 0.5f, {270, 0}, {170, 480}, {-200, 960}},
        {"tall: bars top and bottom", 540, 1920, 0.5f, {0, 480}, {270, 960}, {540, 960}},
        {"tall: the top of the canvas", 540, 1920, 0.5f, {0, 480}, {0, 480}, {0, 0}},
        {"tall: above the canvas", 540, 1920, 0.5f, {0, 480}, {100, 380}, {200, -200}},
        {"square", 1000, 1000, 1000.f / 1920.f, {218.75f, 0}, {500, 500}, {540, 960}},
    };
    for (const auto& c : cases) {
        const auto v = sdl::viewport::fit(c.w, c.h);
        EXPECT_NEAR(v.scale, c.scale, 1e-5f) << c.name;
        expect_near(v.offset, c.offset, c.name);
        expect_near(v.to_canvas(c.window_pt), c.canvas_pt, c.name);
        expect_near(v.to_output(c.canvas_pt), c.window_pt, c.name);
    }
}

TEST(viewport, content_rect_covers_what_is_not_a_bar) {
    const auto v = sdl::viewport::fit(1080, 960);
    EXPECT_EQ(v.content_x(), 270);
    EXPECT_EQ(v.content_y(), 0);
    EXPECT_EQ(v.content_w(), 540);
    EXPECT_EQ(v.content_h(), 960);
}

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(event_translator, mouse_and_touch_become_one_pointer_on_the_canvas) {
    struct event_case {
        const char* name;
        SDL_Event event;
        bool gives_input;
        input_event::kind_t kind;
        vec2 position;
    };
    // A wide 1080 x 960 window: the canvas is at half scale with 270-pixel bars on each side.
    const event_case cases[] = {
        {"mouse move", mouse_motion(540, 480), true, input_event::pointer_move, {540, 960}},
        {"mouse press", mouse_button(SDL_MOUSEBUTTONDOWN, 270, 0), true, input_event::pointer_down, {0, 0}},
        {"mouse release", mouse_button(SDL_MOUSEBUTTONUP, 810, 960), true, input_event::pointer_up, {1080, 1920}},
        {"right button is not the pointer",
         mouse_button(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_BUTTON_RIGHT),
         false,
         input_event::pointer_down,
         {}},
        {"mouse made up from a touch",
         mouse_button(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         false,
         input_event::pointer_down,
         {}},
        {"motion made up from a touch",
         mouse_motion(540, 480, SDL_TOUCH_MOUSEID),
         false,
         input_event::pointer_move,
         {}},
        {"finger down, normalized to the window",
         finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
         true,
         input_event::touch_down,
         {540, 960}},
        {"a second finger is ignored", finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), false, input_event::touch_down, {}},
        {"its moves too", finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), false, input_event::touch_move, {}},
        {"the first finger moves",
         finger(SDL_FINGERMOTION, 7, 0.75f, 0.99f),
         true,
         input_event::touch_move,
         {1080, 1900.8f}},
        {"the first finger lifts", finger(SDL_FINGERUP, 7, 0.25f, 0.f), true, input_event::touch_up, {0, 0}},
        {"then another finger is followed",
         finger(SDL_FINGERDOWN, 8, 0.5f, 0.f),
         true,
         input_event::touch_down,
         {540, 0}},
        {"sliding off the window's right edge lets go at the edge, in the bar",
         finger(SDL_FINGERMOTION, 8, 1.2f, 0.5f),
         true,
         input_event::touch_up,
         {1620, 960}},
        {"it is followed no further", finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f), false, input_event::touch_move, {}},
        {"nor is any other finger while it is down",
         finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
         false,
         input_event::touch_down,
         {}},
        {"and its lift is not a second release", finger(SDL_FINGERUP, 8, 0.5f, 0.5f), false, input_event::touch_up, {}},
        {"then a finger is followed again",
         finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
         true,
         input_event::touch_down,
         {540, 960}},
        {"off the top too", finger(SDL_FINGERMOTION, 9, 0.5f, -0.1f), true, input_event::touch_up, {540, 0}},
        {"a finger again", finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f), false, input_event::touch_down, {}},
        {"then the first lifts", finger(SDL_FINGERUP, 9, 0.5f, -0.1f), false, input_event::touch_up, {}},
        {"and a new one is followed", finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f), true, input_event::touch_down, {0, 960}},
        {"to the left edge, where SDL's renderer puts a touch beyond it",
         finger(SDL_FINGERMOTION, 11, 0.f, 0.5f),
         true,
         input_event::touch_up,
         {-540, 960}},
        {"space", key(SDLK_SPACE), true, input_event::key_down, {}},
        {"a held space repeating", key(SDLK_SPACE, true), false, input_event::key_down, {}},
        {"another key", key(SDLK_a), false, input_event::key_down, {}},
    };
    sdl::event_translator t;
    for (const auto& c : cases) {
        const auto r = t.translate(c.event, 1080, 960);
        EXPECT_FALSE(r.quit) << c.name;
        ASSERT_EQ(r.input.has_value(), c.gives_input) << c.name;
        if (!c.gives_input) continue;
        EXPECT_EQ(r.input->kind, c.kind) << c.name;
        if (c.kind == input_event::key_down)
            EXPECT_EQ(r.input->key, engine::key::space) << c.name;
        else
            expect_near(r.input->position, c.position, c.name);
    }
}

TEST(event_translator, closing_the_window_quits_and_the_keys_go_back_and_toggle_full_screen) {
    sdl::event_translator t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        const auto r = t.translate(key(back), 540, 960);
        EXPECT_FALSE(r.quit) << "the game decides what back does";
        ASSERT_TRUE(r.input);
        EXPECT_EQ(r.input->kind, engine::input_event::key_down);
        EXPECT_EQ(r.input->key, engine::key::back);
    }
    EXPECT_TRUE(t.translate(key(SDLK_F11), 540, 960).toggle_fullscreen);
    SDL_Event alt_enter = key(SDLK_RETURN);
    alt_enter.key.keysym.mod = KMOD_LALT;
    EXPECT_TRUE(t.translate(alt_enter, 540, 960).toggle_fullscreen);
    EXPECT_FALSE(t.translate(key(SDLK_RETURN), 540, 960).toggle_fullscreen);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const auto lost = t.translate(focus, 540, 960);
    EXPECT_EQ(lost.focus, false);
    ASSERT_TRUE(lost.input);
    EXPECT_EQ(lost.input->kind, engine::input_event::pointer_lost);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(t.translate(focus, 540, 960).focus, true);
    EXPECT_TRUE(t.translate(quit, 540, 960).quit);
    EXPECT_TRUE(t.translate(close, 540, 960).quit);
    const auto r = t.translate(exposed, 540, 960);
    EXPECT_FALSE(r.quit);
    EXPECT_TRUE(r.redraw);
}

}  // namespace
