#include "backends/web/page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

// The page's side (page.js) of what C++ cannot reach.
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, huroof_take_back_presses, (), { return Module.huroofPage.takeBackPresses(); });
EM_JS(void, huroof_leave_page, (), { Module.huroofPage.leave(); });
EM_JS(void, huroof_back_handled, (), { Module.huroofPage.guard(); });
EM_JS(void, huroof_frame_shown, (int presents), { Module.huroofPage.frameShown(presents); });
EM_JS(void, huroof_sound_hidden, (int hidden), { Module.huroofPage.soundHidden(hidden); });
EM_JS(void, huroof_sleep, (double wake_in_ms), { Module.huroofPage.sleep(wake_in_ms); });
EM_JS(void, huroof_input_taken, (), { Module.huroofPage.inputTaken(); });
EM_JS(void, huroof_keep_awake, (int on), { Module.huroofPage.keepAwake(on); });
EM_JS(void, huroof_vibrate, (const int* pattern, int count), {
    Module.huroofPage.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});
// clang-format on

// The page's wake-up call to a sleeping game (page.js): an input, a resize, a shown page, a timer.
extern "C" EMSCRIPTEN_KEEPALIVE void huroof_wake() { emscripten_resume_main_loop(); }

namespace web {
namespace {

constexpr double max_frame_seconds = 0.1;

double page_seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

void page_vibrator::vibrate(std::span<const int> pattern_ms) {
    if (!pattern_ms.empty()) huroof_vibrate(pattern_ms.data(), int(pattern_ms.size()));
}

page::page(engine::runtime& rt, const page_options& settings)
    : rt_(rt), system_(sdl::sdl_system::mode::window), is_level_(settings.is_level) {
    fonts_ = std::make_unique<sdl::font_set>(settings.fonts);
    // The page's stylesheet sizes the canvas; SDL follows it, at the screen's pixel density.
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    // SDL writes the window's title into the page's: the page's own, in both scripts.
    window_.reset(SDL_CreateWindow("حروف · Huroof", 0, 0, std::max(int(width), 1), std::max(int(height), 1),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw sdl::sdl_error("cannot use the page's canvas");
    if (!settings.software) {
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!sdl_) engine::log_info(std::string("no WebGL renderer, drawing in software: ") + SDL_GetError());
    }
    if (!sdl_) {
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!sdl_) throw sdl::sdl_error("cannot draw on the page's canvas");
    }
    // A WebGL canvas is cleared once it is shown: what changed is drawn into a texture that holds
    // the picture, which is then drawn whole. Software draws on the canvas's own surface.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.get(), &info);
    auto output = sdl::sdl_renderer::output::redrawn;
    if (info.flags & SDL_RENDERER_SOFTWARE)
        output = sdl::sdl_renderer::output::window_surface;
    else if (info.flags & SDL_RENDERER_TARGETTEXTURE)
        output = sdl::sdl_renderer::output::layered;
    renderer_ = std::make_unique<sdl::sdl_renderer>(sdl_.get(), *fonts_, output, window_.get());
    // The device is opened after the first frame: nothing is heard before a touch anyway, and its
    // first clips are made when it first plays them.
    if (!settings.mute) audio_ = sdl::sdl_audio_output::unopened();

    rt_.set_renderer(renderer_.get());
    rt_.set_audio(audio_.get());
    previous_links_ = &rt_.urls();
    rt_.set_urls(&links_);
    rt_.provide<engine::vibrator>(&vibrator_);
    SDL_AddEventWatch(&page::watch, this);
    last_ = page_seconds();
}

page::~page() {
    SDL_DelEventWatch(&page::watch, this);
    rt_.set_renderer(nullptr);
    rt_.set_audio(nullptr);
    rt_.set_urls(previous_links_);
    rt_.provide<engine::vibrator>(nullptr);
    if (awake_) huroof_keep_awake(0);
}

int page::watch(void* self, SDL_Event* event) {
    auto* the_page = static_cast<page*>(self);
    const bool shown_or_hidden = event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_HIDDEN ||
                                                                    event->window.event == SDL_WINDOWEVENT_SHOWN);
    if (shown_or_hidden)
        the_page->hidden(event->window.event == SDL_WINDOWEVENT_HIDDEN);
    else if (event->type == SDL_APP_TERMINATING)
        the_page->rt_.prefs().flush();
    return 0;
}

void page::hidden(bool is_hidden) {
    if (is_hidden == is_hidden_) return;
    is_hidden_ = is_hidden;
    if (audio_) audio_->pause(is_hidden);
    huroof_sound_hidden(is_hidden ? 1 : 0);
    if (is_hidden) {
        // The player may never come back: what is written is saved now (a phone closes hidden
        // pages without a word).
        rt_.prefs().flush();
    } else {
        // The time away is not game time: a video or a timer does not run on while no one looks.
        last_ = page_seconds();
        waited_ = false;
        redraw_ = true;
        renderer_->invalidate();
    }
}

bool page::handle(const SDL_Event& event) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const auto result = events_.translate(event, width, height);
    if (result.redraw) {
        redraw_ = true;
        renderer_->invalidate();
    }
    // Away from the page the game falls silent, as the desktop's window does.
    if (result.focus && audio_ && !is_hidden_) audio_->pause(!*result.focus);
    // A page cannot be closed from inside (result.quit), and F11 is the browser's own full screen.
    if (!result.input) return false;
    rt_.queue_input(*result.input);
    return true;
}

void page::tick() {
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = handle(event) || input;
    const int back_presses = huroof_take_back_presses();
    for (int i = 0; i < back_presses; ++i) {
        engine::input_event back;
        back.kind = engine::input_event::key_down;
        back.key = engine::key::back;
        rt_.queue_input(back);
        input = true;
    }

    const double now = page_seconds();
    const double since = std::max(now - last_, 0.0);
    const bool due = rt_.time().since_start + since >= rt_.next_due();
    if (!redraw_ && !input && !due && rt_.idle()) {
        // Nothing moves: the canvas keeps its picture, and the page asks for no animation frames
        // until something can change (the page wakes the game) or the next timer falls due.
        waited_ = true;
        const double wait = rt_.next_due() - (rt_.time().since_start + since);
        emscripten_pause_main_loop();
        huroof_sleep(std::isfinite(wait) ? std::max(wait, 0.0) * 1000.0 : -1.0);
        return;
    }
    // A frame after skipped ones covers the whole wait, so timers fall due on time; otherwise a
    // stall (a busy page) must not leap the game ahead.
    const double delta = waited_ ? since : std::min(since, max_frame_seconds);
    last_ = now;
    waited_ = false;
    redraw_ = false;
    rt_.frame(delta);
    ++frames_;
    if (input && !input_taken_) {
        input_taken_ = true;
        huroof_input_taken();
    }
    // The screen stays on while a level is open: a player thinking over a board touches nothing.
    const bool in_level = is_level_ && is_level_(rt_.current_scene_index());
    if (in_level != awake_) {
        awake_ = in_level;
        huroof_keep_awake(in_level ? 1 : 0);
    }
    if (first_shown_) huroof_frame_shown(int(std::min<std::uint64_t>(renderer_->presents(), 1u << 30)));
    if (!first_shown_ && renderer_->presents() > 0) {
        first_shown_ = true;
        huroof_frame_shown(1);
        if (audio_ && !audio_->start()) {
            rt_.set_audio(nullptr);
            audio_.reset();
        }
    }

    if (rt_.quit_requested()) {
        // Back on the menu: the phone's back key leaves the game, so the browser's leaves the
        // page. Escape does nothing there: a page cannot close itself.
        rt_.cancel_quit();
        if (back_presses > 0) huroof_leave_page();
    } else if (back_presses > 0) {
        huroof_back_handled();
    }
}

}  // namespace web
