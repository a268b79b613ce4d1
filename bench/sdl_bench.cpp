// The SDL backend's costs: start-up to the first picture, drawing a level-sized frame in software,
// and the CPU an idle window uses.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/fonts.hpp"
#include "backends/sdl/offscreen.hpp"
#include "drawn_frames.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "process.hpp"
#include "servers.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

// From exec to the first frame: `huroof --headless --screenshot PATH --frames 1` draws one frame
// and then opens PATH to write it, so the file's creation (seen through inotify) marks the first
// frame drawn. The PNG encoding after it is timed separately.
void process_start_to_first_frame(benchmark::State& state) {
    char dir_template[] = "/tmp/huroof_bench_XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string png = dir + "/first.png";
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, dir.c_str(), IN_CREATE);
    double exit_ms = 0;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        const pid_t pid = bench::spawn({HUROOF_BINARY, "--headless", "--screenshot", png, "--frames", "1"});
        if (pid < 0) {
            state.SkipWithError("huroof did not start");
            break;
        }
        alignas(inotify_event) char buf[4096];
        const bool seen = read(watch, buf, sizeof buf) > 0;
        const auto t1 = clock_type::now();
        int status = 0;
        waitpid(pid, &status, 0);
        exit_ms += std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
        if (!seen || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("huroof did not write its screenshot");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        std::remove(png.c_str());
    }
    state.counters["until_exit_ms"] = exit_ms / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    close(watch);
    rmdir(dir.c_str());
}
BENCHMARK(process_start_to_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same start-up without drawing: what the backend adds is the difference.
void process_start_headless_no_drawing(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        const pid_t pid = bench::spawn({HUROOF_BINARY, "--headless", "--frames", "1"});
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) {
            state.SkipWithError("huroof did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - t0).count());
    }
}
BENCHMARK(process_start_headless_no_drawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A level-like frame: the background, a top bar, 35 letter tiles of a 5 x 7 board with their
// letters, six word labels, a panel and two buttons.
void build_level(engine::scene& s) {
    using namespace engine;
    auto& root = s.create("Canvas");
    root.add<canvas>();
    root.transform().position = canvas_size * 0.5f;
    root.transform().size = canvas_size;
    root.add<image>("", color32{32, 24, 44, 255});
    auto& bar = root.create_child("top");
    bar.transform().position = {0, -880};
    bar.transform().size = {1080, 160};
    bar.add<image>("", color32{50, 38, 66, 255});
    auto& coins = bar.create_child("Text_coins");
    coins.transform().position = {-380, 0};
    coins.transform().size = {200, 100};
    coins.add<text>("50", 70, color32{250, 220, 150, 255});
    auto& theme = bar.create_child("theme");
    theme.transform().size = {500, 100};
    theme.add<text>("الحيوانات", 70, color32{250, 240, 220, 255}).face = font_face::title;
    const char* letters[] = {"ا", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
                             "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي", "ء", "ة", "ى", "أ", "إ", "آ", "ؤ"};
    for (int i = 0; i < 35; ++i) {
        auto& tile = root.create_child(std::to_string(i + 1));
        tile.transform().position = {float(3 - i % 7) * 140.f, float(i / 7) * 140.f - 500.f};
        tile.transform().size = {130, 130};
        tile.add<image>("tile", color32{250, 235, 200, 255});
        auto& l = tile.create_child("letter");
        l.transform().size = {130, 130};
        l.add<text>(letters[i], 80);
    }
    const char* words[] = {"قطة", "أسد", "فيل", "نمر", "ذئب", "حصان"};
    auto& panel = root.create_child("words");
    panel.transform().position = {0, 450};
    panel.transform().size = {1000, 300};
    panel.add<image>("panel", color32{60, 46, 80, 255});
    for (int i = 0; i < 6; ++i) {
        auto& w = panel.create_child("text" + std::to_string(i + 1));
        w.transform().position = {float(1 - i % 3) * 320.f, float(i / 3) * 120.f - 60.f};
        w.transform().size = {300, 100};
        w.add<text>(words[i], 64, color32{250, 240, 220, 255});
    }
    for (int i = 0; i < 2; ++i) {
        auto& b = root.create_child(i ? "hint" : "video");
        b.transform().position = {i ? 250.f : -250.f, 800};
        b.transform().size = {420, 140};
        b.add<image>("button", color32{240, 190, 80, 255});
        auto& l = b.create_child("label");
        l.transform().size = {380, 120};
        l.add<text>(i ? "تلميح" : "شاهد", 64);
    }
}

// Drawing benchmarks redraw the same level: each pass marks the output lost so it draws whole.
void render_level_frame_software_1080x1920(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list({{"level", build_level}});
    rt.load_scene_now(0);
    sdl::offscreen target(1080, 1920, sdl::find_fonts());
    rt.frame(1.0 / 60);
    const engine::draw_list list = rt.build_draw_list();
    auto& r = target.renderer();
    r.render(list);  // sprites and strings are cached from here on
    const auto texts = r.texts().rasterized();
    const auto sprites = r.sprites().rasterized();
    const auto presents = r.presents();
    for (auto _ : state) {
        r.invalidate();
        r.render(list);
    }
    bench::require_every_pass_drew(state, r, presents);
    state.counters["draws"] = double(list.size());
    state.counters["texts_rasterized_while_timed"] = double(r.texts().rasterized() - texts);
    state.counters["sprites_rasterized_while_timed"] = double(r.sprites().rasterized() - sprites);
}
BENCHMARK(render_level_frame_software_1080x1920)->Unit(benchmark::kMillisecond);

// The whole engine frame with the renderer attached, each frame drawn whole.
void engine_frame_with_software_rendering(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list({{"level", build_level}});
    rt.load_scene_now(0);
    sdl::offscreen target(1080, 1920, sdl::find_fonts());
    rt.set_renderer(&target.renderer());
    rt.frame(1.0 / 60);
    const auto presents = target.renderer().presents();
    for (auto _ : state) {
        target.renderer().invalidate();
        rt.frame(1.0 / 60);
    }
    bench::require_every_pass_drew(state, target.renderer(), presents);
    rt.set_renderer(nullptr);
}
BENCHMARK(engine_frame_with_software_rendering)->Unit(benchmark::kMillisecond);

// Cost of the first draw of the level's sprites and strings (nothing cached yet).
void first_render_of_a_level_uncached(benchmark::State& state) {
    engine::runtime rt;
    rt.set_scene_list({{"level", build_level}});
    rt.load_scene_now(0);
    sdl::offscreen target(1080, 1920, sdl::find_fonts());
    rt.frame(1.0 / 60);
    const engine::draw_list list = rt.build_draw_list();
    auto& r = target.renderer();
    const auto presents = r.presents();
    const auto texts = r.texts().rasterized();
    for (auto _ : state) {
        r.texts().clear();
        r.sprites().clear();
        r.invalidate();
        r.render(list);
    }
    bench::require_every_pass_drew(state, r, presents);
    if (r.texts().rasterized() == texts) state.SkipWithError("no string was rasterized while timed");
    state.counters["texts_rasterized_per_pass"] =
        double(r.texts().rasterized() - texts) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(first_render_of_a_level_uncached)->Unit(benchmark::kMillisecond);

// Writing a 1080 x 1920 screenshot of the level with `save` (what --screenshot adds after the frame).
template <class Save>
void save_level_png(benchmark::State& state, Save save) {
    engine::runtime rt;
    rt.set_scene_list({{"level", build_level}});
    rt.load_scene_now(0);
    sdl::offscreen target(1080, 1920, sdl::find_fonts());
    rt.frame(1.0 / 60);
    target.renderer().render(rt.build_draw_list());
    const std::string png = "/tmp/huroof_bench_save.png";
    for (auto _ : state) save(target, png);
    std::remove(png.c_str());
}

void save_png_1080x1920(benchmark::State& state) {
    save_level_png(state, [](sdl::offscreen& t, const std::string& png) { t.save_png(png); });
}
BENCHMARK(save_png_1080x1920)->Unit(benchmark::kMillisecond);

// The same picture through SDL_image's writer, which screenshots used before: the reference for
// the writer above.
void save_png_with_sdl_image_1080x1920(benchmark::State& state) {
    save_level_png(state, [](sdl::offscreen& t, const std::string& png) { IMG_SavePNG(t.surface(), png.c_str()); });
}
BENCHMARK(save_png_with_sdl_image_1080x1920)->Unit(benchmark::kMillisecond);

std::int64_t wall_clock_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Quitting with sound on: from the quit to the process's exit, the window on an X display and its
// sound on a server of the benchmark's own, into a null sink. Arg 0 quits right
// after the first present (before the server has asked for a sample: SDL's audio thread then
// waits in the server's poll), arg 1 a second into the game, sound flowing. A run whose device
// did not open would time a silent quit: it fails.
void quit_to_exit_with_sound(benchmark::State& state) {
    bench::x_server display;
    bench::sound_server server;
    if (!display.start() || !server.start()) {
        state.SkipWithError("no X display or no sound server (apt-get install xvfb pulseaudio)");
        return;
    }
    const bool after_a_second = state.range(0) == 1;
    const std::string perf = "/tmp/huroof_bench_quit.perf", errors = "/tmp/huroof_bench_quit.err",
                      prefs = "/tmp/huroof_bench_quit.sqlite3";
    for (auto _ : state) {
        std::remove(perf.c_str());
        std::vector<std::string> args{HUROOF_BINARY, "--scene", "1", "--prefs", prefs, "--perf-file", perf};
        if (!after_a_second) args.insert(args.end(), {"--frames", "1"});
        const pid_t pid = bench::spawn(args, {}, -1, errors);
        std::int64_t quit = 0;
        if (after_a_second) {
            for (int i = 0; i < 5000 && std::ifstream(perf).peek() == EOF; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::seconds(1));
            quit = wall_clock_ns();
            kill(pid, SIGTERM);  // SDL turns it into the quit event
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const std::int64_t exited = wall_clock_ns();
        std::stringstream err;
        err << std::ifstream(errors).rdbuf();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || err.str().find("no audio device") != std::string::npos) {
            state.SkipWithError(("huroof did not run with sound: " + err.str()).c_str());
            break;
        }
        if (!after_a_second) {
            std::stringstream p;
            p << std::ifstream(perf).rdbuf();
            const auto at = p.str().find("first_frame_ns=");
            if (at == std::string::npos) {
                state.SkipWithError("huroof presented no frame");
                break;
            }
            quit = std::stoll(p.str().substr(at + 15));
        }
        state.SetIterationTime(double(exited - quit) / 1e9);
    }
    for (const auto& f : {perf, errors, prefs}) std::remove(f.c_str());
}
BENCHMARK(quit_to_exit_with_sound)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// CPU time of a process in seconds, from the scheduler's nanosecond counter.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = -1;
    if (!(in >> ns)) return -1;
    return ns / 1e9;
}

// The window on the menu scene, left alone: after start-up and the splash, the CPU it uses over
// ten seconds, as a share of one core. Runs on SDL's dummy video driver (no display here), where
// the idle loop naps in 50 ms steps; on a display SDL's own event wait blocks outright.
void idle_window_cpu_over_10s(benchmark::State& state) {
    const std::string prefs = "/tmp/huroof_bench_idle.sqlite3";
    for (auto _ : state) {
        const pid_t pid = bench::spawn({HUROOF_BINARY, "--mute", "--prefs", prefs}, {"SDL_VIDEODRIVER=dummy"});
        if (pid < 0) {
            state.SkipWithError("huroof did not start");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(7));  // start-up, and the menu's splash
        const double c0 = cpu_seconds(pid);
        const auto t0 = clock_type::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double c1 = cpu_seconds(pid);
        const double wall = std::chrono::duration<double>(clock_type::now() - t0).count();
        kill(pid, SIGTERM);  // SDL turns it into a normal quit
        int status = 0;
        waitpid(pid, &status, 0);
        if (c0 < 0 || c1 < 0) {
            state.SkipWithError("cannot read the process's CPU time");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_a_core"] = 100.0 * (c1 - c0) / wall;
        state.counters["exit_status"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::remove(prefs.c_str());
}
BENCHMARK(idle_window_cpu_over_10s)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
