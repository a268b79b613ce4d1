#include "backends/sdl/window.hpp"

#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/icon.hpp"
#include "backends/sdl/kept_back_buffer.hpp"
#include "backends/sdl/png_writer.hpp"
#include "backends/sdl/shapes.hpp"
#include "engine/log.hpp"

namespace sdl {
namespace {

constexpr double max_frame_seconds = 0.1;
constexpr double frame_seconds = 1.0 / 60.0;

// The window icon, from the game's icon shape.
void set_icon(SDL_Window* w) {
    auto icon = draw_game_icon(64);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32, icon.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
}

std::int64_t wall_clock_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

bool gpu_present() {
    // Mesa told to draw in software, or no GPU device node at all.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

int idle_wait_ms(bool idle, double now, double next_due) {
    if (!idle) return 0;
    if (!std::isfinite(next_due)) return -1;
    const double ms = std::ceil((next_due - now) * 1000.0);
    if (ms <= 0) return 0;
    constexpr int longest = std::numeric_limits<int>::max() / 2;
    return int(std::min(ms, double(longest)));
}

window_start::start_setting::start_setting(const char* variable, const char* value, bool wanted)
    : name(variable), set(wanted && std::getenv(variable) == nullptr) {
    if (set) setenv(name, value, 1);
}

void window_start::start_setting::restore() {
    if (set) unsetenv(name);
    set = false;
}

namespace {

// Whether libdbus could find or start a session bus: an address given, the user's bus socket, or
// dbus-launch to start one (its own folder first, then PATH, as libdbus looks).
bool session_bus_reachable() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR");
        run && ::access((std::string(run) + "/bus").c_str(), F_OK) == 0)
        return true;
    if (::access("/usr/bin/dbus-launch", X_OK) == 0) return true;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        if (end > at && ::access((dirs.substr(at, end - at) + "/dbus-launch").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

window_start::ttf_library::ttf_library() {
    if (TTF_Init() != 0) throw sdl_error("cannot start SDL_ttf");
}
window_start::ttf_library::~ttf_library() { TTF_Quit(); }

window_start::window_start(const std::string& font)
    : compose_("XCOMPOSEFILE", "/dev/null"),
      bus_("DBUS_SESSION_BUS_ADDRESS", "disabled:", !session_bus_reachable()),
      fonts_(std::async(std::launch::async, [font] { return std::make_unique<font_set>(find_fonts(font)); })) {}

window_start::~window_start() {
    if (fonts_.valid()) fonts_.wait();
    restore();
}

void window_start::restore() {
    compose_.restore();
    bus_.restore();
}

std::shared_ptr<const window::scene_copy> window::copy_scene(const engine::runtime& rt, const window_options& o) {
    auto copy = std::make_shared<scene_copy>();
    copy->list = rt.build_draw_list();
    copy->strings.reserve(copy->list.size() * 2);
    for (auto& d : copy->list) {
        copy->strings.emplace_back(d.sprite);
        copy->strings.emplace_back(d.content);
    }
    for (std::size_t i = 0; i < copy->list.size(); ++i) {
        copy->list[i].sprite = copy->strings[2 * i];
        copy->list[i].content = copy->strings[2 * i + 1];
        copy->list[i].source = nullptr;
    }
    // Its size in pixels is the window's, but for a full screen, not known yet.
    if (!o.fullscreen) copy->width = o.width, copy->height = o.height;
    return copy;
}

window::prepared_texts window::prepare_texts(const std::shared_ptr<const scene_copy>& scene,
                                             std::future<std::unique_ptr<font_set>>* fonts) {
    prepared_texts p;
    p.fonts = fonts->get();
    p.texts = std::make_unique<text_cache>(nullptr, *p.fonts);
    if (scene->width > 0)
        sdl_renderer::rasterize_ahead(scene->list, scene->width, scene->height, p.texts.get(), nullptr);
    return p;
}

std::unique_ptr<sprite_cache> window::prepare_sprites(const std::shared_ptr<const scene_copy>& scene) {
    auto sprites = std::make_unique<sprite_cache>(nullptr);
    if (scene->width > 0)
        sdl_renderer::rasterize_ahead(scene->list, scene->width, scene->height, nullptr, sprites.get());
    return sprites;
}

window::window(engine::runtime& rt, const window_options& o, std::unique_ptr<window_start> start)
    : rt_(rt),
      start_(start ? std::move(start) : std::make_unique<window_start>(o.font)),
      scene_(copy_scene(rt, o)),
      texts_ahead_(std::async(std::launch::async, prepare_texts, scene_, &start_->fonts_)),
      sprites_ahead_(std::async(std::launch::async, prepare_sprites, scene_)),
      system_(sdl_system::mode::window) {
    // Fonts before the window: without them there is no game to show, and the error is clearer
    // before a window has appeared.
    prepared_texts texts;
    std::unique_ptr<sprite_cache> sprites;
    try {
        texts = texts_ahead_.get();
        sprites = sprites_ahead_.get();
    } catch (...) {
        start_->restore();
        throw;
    }
    start_->restore();  // after the work off this thread, which reads the environment
    fonts_ = std::move(texts.fonts);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Huroof \u2014 \u062d\u0631\u0648\u0641", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
    if (!window_) throw sdl_error("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    set_icon(window_.get());

    open_renderer();
    renderer_->texts().adopt(*texts.texts);
    renderer_->sprites().adopt(*sprites);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    displayless_ = driver == "dummy" || driver == "offscreen";

    // The sound server may be slow to answer: the first frame does not wait for it.
    if (!o.mute) audio_ = sdl_audio_output::open_in_background();

    rt_.set_renderer(renderer_.get());
    rt_.set_audio(audio_.get());
    previous_urls_ = &rt_.urls();
    rt_.set_urls(&urls_);
    last_counter_ = SDL_GetPerformanceCounter();
}

void window::open_renderer() {
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    const bool software = !(asked && *asked) && !gpu_present();
    if (software) {
        // The window's surface must be plain memory, not a texture of a GL renderer of SDL's own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!sdl_) engine::log_info(std::string("no software renderer on the window's surface: ") + SDL_GetError());
    }
    if (!sdl_) sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdl_) {
        engine::log_info(std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!sdl_) throw sdl_error("cannot make a renderer for the window");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.get(), &info);
    hardware_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL's software renderer draws into the window's surface, which keeps its pixels; GL into a
    // back buffer the platform keeps, where it does, else into a texture that holds the picture.
    const bool on_surface = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Presenting by copying areas skips vsync: only where GL draws in software, and a swap is a
    // copy of the whole window.
    back_buffer back;
    auto output = sdl_renderer::output::redrawn;
    if (on_surface)
        output = sdl_renderer::output::window_surface;
    else if ((back = keep_back_buffer(!gpu_present())).kept)
        output = sdl_renderer::output::retained;
    else if (info.flags & SDL_RENDERER_TARGETTEXTURE)
        output = sdl_renderer::output::layered;
    const char* const how[] = {"drawn whole", "changes drawn into a texture",
                               back.show ? "changes drawn into its back buffer and copied to the screen"
                                         : "changes drawn into its kept back buffer",
                               "", "changes drawn on the window's surface"};
    engine::log_debug(std::string("renderer: ") + (info.name ? info.name : "?") + ", " + how[int(output)]);
    renderer_ = std::make_unique<sdl_renderer>(sdl_.get(), *fonts_, output, window_.get());
    if (back.show) renderer_->show_areas_with(std::move(back.show));
}

window::~window() {
    rt_.set_renderer(nullptr);
    rt_.set_audio(nullptr);
    rt_.set_urls(previous_urls_);
    audio_.reset();
    renderer_.reset();
    fonts_.reset();
    sdl_.reset();
    window_.reset();
}

bool window::handle_event(const SDL_Event& e, bool pointer) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const auto r = events_.translate(e, w, h);
    if (r.quit) quit_ = true;
    if (r.redraw) {
        redraw_ = true;
        renderer_->invalidate();
    }
    if (r.input && (pointer || r.input->kind == engine::input_event::key_down)) rt_.queue_input(*r.input);
    if (r.toggle_fullscreen) toggle_fullscreen();
    // Away from the window the game falls silent, and the music goes on where it was on return.
    if (r.focus && audio_) audio_->pause(!*r.focus);
    return !quit_;
}

bool window::wait_for_event(SDL_Event& e, int ms) {
    if (!displayless_) return SDL_WaitEventTimeout(&e, ms) == 1;
    // Drivers without a display have no event wait of their own: SDL would poll every
    // millisecond. Nothing but a quit request can arrive there, so nap in longer steps.
    const Uint64 end = ms < 0 ? ~Uint64(0) : SDL_GetTicks64() + Uint64(ms);
    for (;;) {
        if (SDL_PollEvent(&e)) return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return false;
        SDL_Delay(Uint32(std::min<Uint64>(end - now, 50)));
    }
}

bool window::step(bool may_sleep) {
    if (quit_) return false;
    SDL_Event e;
    bool waited = false;
    if (!redraw_ && may_sleep) {
        // Nothing to animate and no input: sleep until an event or the next timer instead of
        // drawing the same picture again.
        const int ms = idle_wait_ms(rt_.idle(), rt_.time().since_start, rt_.next_due());
        if (ms != 0) {
            waited = true;
            if (wait_for_event(e, ms)) handle_event(e);
        }
    }
    while (!quit_ && SDL_PollEvent(&e)) handle_event(e);
    if (quit_) return false;

    const std::uint64_t now = SDL_GetPerformanceCounter();
    double delta = double(now - last_counter_) / double(SDL_GetPerformanceFrequency());
    last_counter_ = now;
    // A frame after a wait covers the whole wait (timers fall due, clips end on time); otherwise a
    // long stall (a dragged window) must not leap the game ahead.
    if (!waited) delta = std::min(delta, max_frame_seconds);
    rt_.frame(std::max(delta, 0.0));
    after_frame();
    if (!may_sleep) return true;

    // Pace to 60 frames a second. A present that waits for the display has already taken the rest
    // of the frame; one that returns at once would spin, and renderers claim vsync they do not have
    // (the software renderer, a hidden window, a virtual display), so the time spent decides.
    const double spent = double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
    const double rest = frame_seconds - spent;
    if (rest > 0.001) SDL_Delay(Uint32(rest * 1000.0));
    return true;
}

void window::after_frame() {
    redraw_ = false;
    if (rt_.quit_requested()) quit_ = true;
    ++frames_;
    if (first_present_ns_ == 0 && renderer_->presents() > 0) first_present_ns_ = wall_clock_ns();
}

bool window::scripted_frame(double seconds) {
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle_event(e, false);
    if (quit_) return false;
    last_counter_ = SDL_GetPerformanceCounter();
    rt_.frame(seconds);
    after_frame();
    return true;
}

void window::screenshot(const std::string& path) {
    renderer_->draw(rt_.build_draw_list());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    if (!shot || SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) != 0)
        throw sdl_error("cannot read the window's picture for " + path);
    write_png(shot.get(), path);
    // The drawing above is not on the screen yet: the next frame shows it whole.
    renderer_->invalidate();
}

void window::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log_warning(std::string("cannot switch full screen: ") + SDL_GetError());
    redraw_ = true;
}

bool window::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void window::run() {
    while (step()) {
    }
}

}  // namespace sdl
