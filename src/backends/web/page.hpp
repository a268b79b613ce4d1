#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "backends/sdl/audio_device.hpp"
#include "backends/sdl/events.hpp"
#include "backends/sdl/handles.hpp"
#include "backends/sdl/renderer.hpp"
#include "backends/sdl/sdl_system.hpp"
#include "backends/sdl/text_cache.hpp"
#include "backends/web/link_opener.hpp"
#include "engine/runtime.hpp"
#include "engine/vibration.hpp"

namespace web {

struct page_options {
    sdl::font_paths fonts;                          // files the build put in the page's file system
    bool mute = false;                              // opens no sound
    bool software = false;                          // SDL's software renderer on a 2D canvas, not WebGL
    std::function<bool(int scene_index)> is_level;  // the scenes that keep the screen on
};

// The browser's vibration (a phone's), where it has one and allows it.
class page_vibrator : public engine::vibrator {
public:
    void vibrate(std::span<const int> pattern_ms) override;
};

// The game in a browser page. The page's canvas is its window: it fills the page at the screen's
// pixel density with the canvas letterboxed into it, and follows rotation and resizing. The
// browser's animation frames drive the game, and a frame runs only when something moves, a
// timer falls due or input came, so an idle page draws nothing. Touches and the mouse reach the
// game through SDL and the desktop's event translation.
//
// What the browser does differently: sound starts at the first touch (browsers refuse it before);
// a hidden page falls silent, its game time stands still, and its progress is saved; the back
// button and Escape go back one screen, and the back button on the menu leaves the page; addresses
// open in a new tab; the screen stays on during a level, and a found word and a win are felt as
// well as heard. Attaches itself to the runtime and detaches when destroyed.
class page {
public:
    page(engine::runtime& rt, const page_options& settings);
    ~page();
    page(const page&) = delete;
    page& operator=(const page&) = delete;

    // One animation frame of the browser: the events that came, and a frame of the game if one is
    // needed.
    void tick();

    std::uint64_t frames_run() const { return frames_; }

private:
    // Events that cannot wait for the next animation frame (a hidden page gets none).
    static int watch(void* self, SDL_Event* event);
    void hidden(bool is_hidden);
    bool handle(const SDL_Event& event);

    engine::runtime& rt_;
    sdl::sdl_system system_;
    sdl::window_handle window_;
    sdl::renderer_handle sdl_;
    std::unique_ptr<sdl::font_set> fonts_;
    std::unique_ptr<sdl::sdl_renderer> renderer_;
    std::unique_ptr<sdl::sdl_audio_output> audio_;
    link_opener links_;
    page_vibrator vibrator_;
    std::function<bool(int)> is_level_;
    bool awake_ = false;  // the screen is asked to stay on
    engine::url_opener* previous_links_ = nullptr;
    sdl::event_translator events_;
    double last_ = 0;      // when the last frame ran, in seconds of the page's clock
    bool waited_ = false;  // frames were skipped since: the next one covers the whole wait
    bool redraw_ = true;
    bool is_hidden_ = false;
    bool first_shown_ = false;
    bool input_taken_ = false;  // a frame has handled a touch, a click or a key
    std::uint64_t frames_ = 0;
};

}  // namespace web
