#pragma once
#include <SDL.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/audio_device.hpp"
#include "backends/sdl/events.hpp"
#include "backends/sdl/handles.hpp"
#include "backends/sdl/renderer.hpp"
#include "backends/sdl/sdl_system.hpp"
#include "backends/sdl/sprite_cache.hpp"
#include "backends/sdl/text_cache.hpp"
#include "backends/sdl/url_opener.hpp"
#include "engine/runtime.hpp"

namespace sdl {

struct window_options {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool mute = false;  // opens no audio device
    std::string font;   // the letters font file; empty: found through fontconfig
};

// How long the loop may wait for an event before the next frame, in milliseconds: 0 when the
// runtime has work for the next frame, -1 (until an event) when nothing is scheduled, else until
// the next delayed call or timed routine is due, rounded up so it is due when the wait ends.
int idle_wait_ms(bool idle, double now, double next_due);

// Whether a GPU is there to draw with. Without one, GL is Mesa drawing in software, slower to
// start and to draw than SDL's own software renderer on the window's surface.
bool gpu_present();

// What a window needs before its first frame, started as early as the game can start it (before
// its own start-up, which a window's start need not wait for): the settings SDL's video start
// reads, SDL_ttf, and the fonts found by fontconfig and opened on a thread of their own.
class window_start {
public:
    // `font`: the letters font file; empty: found through fontconfig.
    explicit window_start(const std::string& font);
    ~window_start();
    window_start(const window_start&) = delete;
    window_start& operator=(const window_start&) = delete;

private:
    friend class window;
    // An environment variable set while SDL starts, where the player has not set it, and unset
    // again after: programs the game starts (the URL opener) get the environment as it was.
    struct start_setting {
        const char* name;
        bool set = false;
        start_setting(const char* variable, const char* value, bool wanted = true);
        void restore();
    };
    struct ttf_library {
        ttf_library();
        ~ttf_library();
    };
    // The settings go back once nothing reads the environment: after the fonts are found.
    void restore();

    // The game takes no typed text, so X11's input method needs no compose table, the biggest
    // file SDL's video start reads: none is read while SDL starts, unless the player names one.
    start_setting compose_;
    // Without a session bus, libdbus forks the whole process to run dbus-launch while SDL's video
    // starts: not where dbus-launch is not installed and that fork can only fail.
    start_setting bus_;
    // Started here, before the fonts are opened off this thread.
    ttf_library ttf_;
    std::future<std::unique_ptr<font_set>> fonts_;
};

// The game in a desktop window: a portrait, resizable window with the canvas letterboxed into
// it, sound on the audio device, addresses opened by the desktop. With a GPU it draws through a
// hardware renderer with vsync; without one (or when it cannot be had) in software on the window's
// own surface. Either way only what changed is drawn (see sdl_renderer). SDL_RENDER_DRIVER, when
// set, picks the renderer instead. Attaches itself to the runtime and detaches when destroyed.
class window {
public:
    // `start`: begun earlier by the game (see window_start), or null to begin it here.
    window(engine::runtime& rt, const window_options& options, std::unique_ptr<window_start> start = nullptr);
    ~window();
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    // One pass of the loop: waits while the runtime is idle (unless `may_sleep` is false), handles
    // the events that came, then runs one frame. False once the player has quit (Escape, or
    // closing the window).
    bool step(bool may_sleep = true);
    // A frame of automation, `seconds` long: the window's events are handled (the pointer's
    // excepted: the script is the pointer) and the frame drawn, with no wait. False, running no
    // frame, once the window has been closed.
    bool scripted_frame(double seconds);
    // Draws the runtime's objects and writes what the window shows as a PNG.
    void screenshot(const std::string& path);
    // F11 and Alt+Enter.
    void toggle_fullscreen();
    bool fullscreen() const;
    // Steps until the player quits.
    void run();
    // The wall-clock time (CLOCK_REALTIME, in nanoseconds) at which the first frame was on the
    // screen, or 0 before it.
    std::int64_t first_present_ns() const { return first_present_ns_; }

    SDL_Window* handle() const { return window_.get(); }
    sdl_renderer& renderer() { return *renderer_; }
    bool hardware() const { return hardware_; }
    bool vsync() const { return vsync_; }
    sdl_audio_output* audio() const { return audio_.get(); }
    std::uint64_t frames_run() const { return frames_; }
    std::uint64_t presents() const { return renderer_->presents(); }

private:
    bool handle_event(const SDL_Event& e, bool pointer = true);
    bool wait_for_event(SDL_Event& e, int ms);
    void open_renderer();
    void after_frame();

    // The scene as it stands, its strings copied, to rasterize off this thread while SDL starts:
    // the first frame draws much the same, and whatever else it draws it rasterizes itself.
    struct scene_copy {
        engine::draw_list list;
        std::vector<std::string> strings;  // each command's sprite and content
        int width = 0, height = 0;         // the window's pixels; 0 when not known yet
    };
    static std::shared_ptr<const scene_copy> copy_scene(const engine::runtime& rt, const window_options& o);
    struct prepared_texts {
        std::unique_ptr<font_set> fonts;
        std::unique_ptr<text_cache> texts;
    };
    static prepared_texts prepare_texts(const std::shared_ptr<const scene_copy>& scene,
                                        std::future<std::unique_ptr<font_set>>* fonts);
    static std::unique_ptr<sprite_cache> prepare_sprites(const std::shared_ptr<const scene_copy>& scene);

    engine::runtime& rt_;
    std::unique_ptr<window_start> start_;
    std::shared_ptr<const scene_copy> scene_;
    // The first frame's strings (once the fonts are open) and its sprites, each on a thread of
    // its own, while SDL starts its video.
    std::future<prepared_texts> texts_ahead_;
    std::future<std::unique_ptr<sprite_cache>> sprites_ahead_;
    sdl_system system_;
    window_handle window_;
    renderer_handle sdl_;
    std::unique_ptr<font_set> fonts_;
    std::unique_ptr<sdl_renderer> renderer_;
    std::unique_ptr<sdl_audio_output> audio_;
    sdl_url_opener urls_;
    engine::url_opener* previous_urls_ = nullptr;
    event_translator events_;
    bool hardware_ = false, vsync_ = false;
    bool displayless_ = false;  // the dummy or offscreen video driver
    bool quit_ = false, redraw_ = true;
    std::uint64_t last_counter_ = 0;
    std::uint64_t frames_ = 0;
    std::int64_t first_present_ns_ = 0;
};

}  // namespace sdl
