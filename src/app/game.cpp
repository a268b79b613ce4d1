#include "app/game.hpp"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "ads/ads_manager.hpp"
#include "ads/simulated_network.hpp"
#include "app/progress_store.hpp"
#include "app/refusal_box.hpp"
#include "app/script_runner.hpp"
#include "app/setup.hpp"
#include "audio/synth.hpp"
#include "backends/headless/recording_audio.hpp"
#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "backends/sdl/window.hpp"
#include "core/assets.hpp"
#include "engine/audio.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/preferences_owner.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace app {
namespace {

// Attaches an output for one run and detaches it however the run ends (a bad level file throws):
// a source still playing at teardown, such as the persistent music, stops through it.
struct attached_audio {
    engine::runtime& rt;
    attached_audio(engine::runtime& runtime, engine::audio_output* out) : rt(runtime) { rt.set_audio(out); }
    ~attached_audio() { rt.set_audio(nullptr); }
    attached_audio(const attached_audio&) = delete;
    attached_audio& operator=(const attached_audio&) = delete;
};

// Screenshots are drawn at the canvas's own size unless --size asks for another.
std::unique_ptr<sdl::offscreen> make_offscreen(const options& flags) {
    const int w = flags.size_given ? flags.width : 1080, h = flags.size_given ? flags.height : 1920;
    return std::make_unique<sdl::offscreen>(w, h, sdl::find_fonts(flags.font));
}

// --screenshot without a script: `frames` frames on a fixed step, drawn in software with no
// display, then the last one written as a PNG.
int run_offscreen(engine::runtime& rt, const options& flags) {
    headless::recording_audio audio(headless::recording_audio::no_log);
    const attached_audio attach(rt, &audio);
    auto target = make_offscreen(flags);
    rt.set_renderer(&target->renderer());
    for (int i = 0; i < flags.frames; ++i) rt.frame(1.0 / 60.0);
    rt.set_renderer(nullptr);
    rt.set_audio(nullptr);
    target->save_png(flags.screenshot);
    return 0;
}

// Reads a script from a file or standard input into `run`; the exit status (2: a bad line, or a
// script that cannot be read).
int run_script(const options& flags, script_runner& runner) {
    try {
        if (flags.script == "-") {
            runner.run(std::cin);
        } else {
            // The type first: opening a pipe with no writer would wait for ever.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(flags.script, ec)) {
                std::cerr << "huroof: cannot read script " << flags.script << ": "
                          << (std::filesystem::exists(flags.script, ec) ? "not a regular file (give - to read a pipe)"
                                                                        : "no such file")
                          << "\n";
                return 2;
            }
            std::ifstream in(flags.script);
            if (!in) {
                std::cerr << "huroof: cannot read script " << flags.script << "\n";
                return 2;
            }
            runner.run(in);
        }
    } catch (const script_error& error) {
        std::cerr << "huroof: " << flags.script << ": " << error.what() << "\n";
        return 2;
    }
    return 0;
}

// --perf-file: the first frame's time as soon as it is known, then the counts at the end.
class perf_file {
public:
    perf_file(std::string path, const sdl::window& win) : path_(std::move(path)), win_(win) {}
    void after_frame() {
        if (!written_first_ && win_.first_present_ns() != 0) {
            written_first_ = true;
            write();
        }
    }
    void write() {
        if (path_.empty()) return;
        std::ofstream out(path_);
        out << "first_frame_ns=" << win_.first_present_ns() << "\nframes=" << win_.frames_run()
            << "\npresents=" << win_.presents() << "\n";
        // Said once, though the file is written twice.
        if (!out && !failed_) std::cerr << "huroof: cannot write " << path_ << "\n";
        failed_ = failed_ || !out;
    }

private:
    std::string path_;
    const sdl::window& win_;
    bool written_first_ = false;
    bool failed_ = false;
};

int run_window(engine::runtime& rt, const options& flags, std::unique_ptr<sdl::window_start> start) {
    sdl::window_options settings;
    settings.width = flags.width;
    settings.height = flags.height;
    settings.fullscreen = flags.fullscreen;
    settings.mute = flags.mute;
    settings.font = flags.font;
    sdl::window win(rt, settings, std::move(start));
    perf_file perf(flags.perf_file, win);
    int status = 0;
    if (!flags.script.empty()) {
        // The script's frames are the window's, back to back on a fixed step.
        script_runner runner(rt, std::cout);
        runner.set_frame([&](double seconds) {
            const bool ran = win.scripted_frame(seconds);
            perf.after_frame();
            return ran;
        });
        runner.set_screenshot([&win](engine::runtime&, const std::string& path) { win.screenshot(path); });
        status = run_script(flags, runner);
        if (status == 0 && !flags.screenshot.empty() && !runner.cut_short()) win.screenshot(flags.screenshot);
    } else {
        // --frames: that many frames back to back, with no waiting for events, then quit.
        const std::uint64_t limit = flags.frames_given ? std::uint64_t(flags.frames) : 0;
        while (win.step(limit == 0)) {
            perf.after_frame();
            if (limit && win.frames_run() >= limit) break;
        }
    }
    perf.write();
    return status;
}

int run_headless(engine::runtime& rt, const options& flags) {
    headless::recording_audio audio(headless::recording_audio::no_log);
    const attached_audio attach(rt, &audio);
    if (flags.script.empty()) {
        for (int i = 0; i < flags.frames; ++i) rt.frame(1.0 / 60.0);
        rt.set_audio(nullptr);
        return 0;
    }
    script_runner runner(rt, std::cout);
    std::unique_ptr<sdl::offscreen> shots;  // made at the first screenshot
    runner.set_screenshot([&](engine::runtime& runtime, const std::string& path) {
        if (!shots) shots = make_offscreen(flags);
        shots->screenshot(runtime, path);
    });
    const int status = run_script(flags, runner);
    rt.set_audio(nullptr);
    if (status == 0 && !flags.screenshot.empty()) {
        if (!shots) shots = make_offscreen(flags);
        shots->screenshot(rt, flags.screenshot);
    }
    return status;
}

}  // namespace

int run(const options& flags) {
    try {
        // A window's fonts are found and opened while the game starts.
        const bool windowed = !flags.headless && (flags.screenshot.empty() || !flags.script.empty());
        auto start = windowed ? std::make_unique<sdl::window_start>(flags.font) : nullptr;
        engine::log_debug("game data: " + core::assets_root().string());
        engine::runtime rt;
        rt.random().seed(game_seed(flags));
        auto scenes = shell::scene_list();
        rt.set_prefs(open_progress(flags.prefs, flags.headless, int(scenes.size()) - 1));
        engine::clip_library clips;
        audio::add_clips_on_demand(clips);
        rt.provide<engine::clip_library>(&clips);
        // The desktop's ad SDK; after the runtime, so it goes first and joins its thread.
        auto ad_settings = ads::parse_network_settings(flags.ads);
        if (flags.seed) ad_settings.seed = *flags.seed;
        ads::simulated_network ad_network(rt, ad_settings);
        rt.provide<engine::ads_sdk>(&ad_network);
        rt.set_scene_list(std::move(scenes));
        const int first = flags.scene.value_or(0);
        if (first >= int(rt.scene_list().size())) {
            std::cerr << "huroof: --scene " << first << ": there are " << rt.scene_list().size() << " scenes\n";
            return 2;
        }
        rt.load_scene_now(first);
        if (!flags.screenshot.empty() && flags.script.empty()) return run_offscreen(rt, flags);
        if (windowed) return run_window(rt, flags, std::move(start));
        return run_headless(rt, flags);
    } catch (const engine::store_in_use& in_use) {
        std::cerr << "huroof: " << in_use.what()
                  << "; close that game first, or keep this one's progress elsewhere with "
                  << "--prefs FILE\n";
        // A player who opened the game from the desktop sees no terminal: say it in a box too.
        // Never for automation, which nobody is there to dismiss.
        if (!flags.headless && flags.script.empty() && flags.screenshot.empty() && !flags.frames_given)
            show_refusal_box("Huroof — حروف", "اللعبة مفتوحة في نافذة أخرى.\nHuroof is already open in another window.",
                             "Huroof is already open in another window.");
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "huroof: " << describe_failure(error) << "\n";
        return 1;
    }
}

}  // namespace app
