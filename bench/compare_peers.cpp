// Huroof beside other engines drawing the same level screen (a 540 x 960 window, a title, a 7 x 5
// board of letter tiles) and beside the floor (a bare SDL2 program that fills 35 rects and presents
// once), under one Xvfb display, interleaved round by round so that the machine's drift falls on
// all of them alike. Prints the medians of each figure, then Huroof's ratio to each other program:
// the ratio of the medians and the lowest and highest of the rounds' own ratios.
//
//   compare_peers --huroof PATH --floor PATH [--baseline PATH] [--rounds N] [--cpus LIST]
//                 [--starts N] [--drag-seconds S] [--no-gl] [--no-sound] PEER_DIR...
//
// A peer folder holding project.godot runs with godot3, twice: paced to 60 frames a second, and in
// its low-processor mode; one holding main.lua runs with love. Huroof runs its first level in
// software on the window's surface and, unless --no-gl, on SDL's OpenGL renderer ("Huroof GL",
// beside "floor GL"). --baseline adds another Huroof build as a column. --cpus pins everything,
// the X server included, to those cores. With sound (pulseaudio installed, no --no-sound), a sound
// server of its own plays into a null sink, and the programs that can play sound are started with
// it too.
//
// Costs per frame divide by the frames each program presented, as it counts them at exit, and the
// X server's CPU has a row of its own: drawing is shared between client and server.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "process.hpp"
#include "servers.hpp"

namespace {

// Huroof plays level 1 as a player who has played it before: the first-level guide, whose
// finger moves until the first word is found, would otherwise keep the window "at rest" busy.
std::filesystem::path huroof_store;

using namespace std::chrono_literals;
using bench::spawn;

std::int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool on_path(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((d + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// What a process used, read at its end.
struct ended {
    double cpu_ms = 0;
    double peak_rss_mb = 0;
    std::int64_t at_ns = 0;
    bool ok = false;  // exited by itself with status 0
};

ended reap(pid_t pid) {
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    ended e;
    e.at_ns = now_ns();
    e.cpu_ms =
        double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    e.peak_rss_mb = double(ru.ru_maxrss) / 1024.0;
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return e;
}

// Waits for the process to end by itself; kills it after `limit`.
ended reap_within(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        siginfo_t info{};
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return reap(pid);
        std::this_thread::sleep_for(1ms);
    }
    kill(pid, SIGKILL);
    ended e = reap(pid);
    e.ok = false;
    return e;
}

// CPU time of a live process, all its threads, in milliseconds (10 ms resolution).
double cpu_ms_of(pid_t pid) {
    std::istringstream in(read_file("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // The command field may hold spaces: skip to its closing parenthesis.
    std::getline(in, field, ')');
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Resident memory that is not a shared library's: the heap, anonymous maps, stacks, the program.
double private_rss_mb(pid_t pid) {
    std::istringstream in(read_file("/proc/" + std::to_string(pid) + "/smaps"));
    double kb = 0;
    bool library = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            const auto slash = line.find('/');
            const std::string file = slash == std::string::npos ? "" : line.substr(slash);
            library = file.find(".so") != std::string::npos;
        } else if (line.starts_with("Rss:") && !library) {
            kb += std::stod(line.substr(4));
        }
    }
    return kb / 1024.0;
}

std::string load_average() {
    std::istringstream in(read_file("/proc/loadavg"));
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct program {
    enum kind_t { huroof, godot, love, floor } kind;
    std::string name;
    std::string path;                   // Huroof's or the floor's binary, a peer's folder
    std::vector<std::string> settings;  // environment of every run (the renderer, Godot's mode)

    bool plays_sound() const { return kind != love; }  // the LOVE peer turns its audio off
    bool traces() const { return kind != floor; }      // the floor draws once and waits
    // Godot dies on SIGTERM: it and the others quit by themselves after PERF_QUIT_SECONDS.
    bool quits_on_sigterm() const { return kind == huroof || kind == floor; }

    // quit_frames 0: runs until it is told to quit (seconds > 0, or SIGTERM).
    std::vector<std::string> args(bool sound, int quit_frames, const std::string& perf) const {
        switch (kind) {
            case huroof: {
                std::vector<std::string> a{path,     "--scene", "1",     "--prefs", huroof_store.string(),
                                           "--seed", "1",       "--ads", "fill=0",  "--perf-file",
                                           perf};
                if (!sound) a.push_back("--mute");
                if (quit_frames > 0) a.insert(a.end(), {"--frames", std::to_string(quit_frames)});
                return a;
            }
            case godot: return {"godot3", "--path", path, "--audio-driver", sound ? "PulseAudio" : "Dummy"};
            case love: return {"love", path};
            case floor: return {path};
        }
        return {};
    }
    std::vector<std::string> env(bool sound, int quit_frames, double quit_seconds, const std::string& perf) const {
        std::vector<std::string> e = settings;
        if (kind == huroof) return e;
        if (quit_frames > 0) e.push_back("PERF_QUIT_FRAMES=" + std::to_string(quit_frames));
        if (quit_seconds > 0) e.push_back("PERF_QUIT_SECONDS=" + std::to_string(quit_seconds));
        e.push_back("PERF_FF_FILE=" + perf);
        e.push_back("PERF_PRESENTS_FILE=" + perf + ".presents");
        if (sound && kind == floor) e.push_back("PERF_SOUND=1");
        return e;
    }
    // The first present's wall-clock time in ns, from what the program wrote; 0 when absent.
    std::int64_t first_present_ns(const std::string& perf) const {
        const std::string text = read_file(perf);
        if (kind == huroof) {
            const auto at = text.find("first_frame_ns=");
            return at == std::string::npos ? 0 : std::stoll(text.substr(at + 15));
        }
        if (text.empty()) return 0;
        const long long v = std::stoll(text);
        return kind == godot ? v * 1'000'000 : v;  // Godot writes milliseconds
    }
    // Frames presented, as the program counted them at its exit; -1 when it wrote none.
    long presents(const std::string& perf) const {
        const std::string text = read_file(kind == huroof ? perf : perf + ".presents");
        if (kind == huroof) {
            const auto at = text.find("presents=");
            return at == std::string::npos ? -1 : std::stol(text.substr(at + 9));
        }
        return text.empty() ? -1 : std::stol(text);
    }
};

// Waits until the file has something in it (the first frame was written), the process ends, or
// time runs out.
bool wait_for_file(const std::string& path, pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (exists(path) && !read_file(path).empty()) return true;
        siginfo_t info{};
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return false;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

std::string window_of(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t x = spawn({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, {}, fds[1]);
        close(fds[1]);
        std::string out;
        char buf[256];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
        close(fds[0]);
        int status = 0;
        waitpid(x, &status, 0);
        std::istringstream lines(out);
        std::string id;
        if (lines >> id) return id;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

// A finger held down and slid along the board's rows, back and forth, in 10-pixel steps about
// 8 ms apart, for about `seconds`. The board sits at the same place in every window.
pid_t start_drag(const std::string& window, double seconds) {
    std::vector<std::string> a{"xdotool", "mousemove", "--window", window, "65", "195", "mousedown", "1"};
    int x = 65, y = 195, dx = 10;
    for (int step = 0; step < int(seconds / 0.008); ++step) {
        x += dx;
        if (x > 485 || x < 65) {
            dx = -dx;
            x += 2 * dx;
            y = y >= 475 ? 195 : y + 70;
        }
        a.insert(a.end(), {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.008"});
    }
    a.insert(a.end(), {"mouseup", "1"});
    return spawn(a, {});
}

void stop_drag(pid_t drag) {
    kill(drag, SIGTERM);
    int status = 0;
    waitpid(drag, &status, 0);
    const pid_t up = spawn({"xdotool", "mouseup", "1"}, {});
    waitpid(up, &status, 0);
}

using figures = std::map<std::string, double>;

// The rows, in the order printed.
const char* const rows[] = {
    "first present, ms",
    "start to exit, muted, ms",
    "first present, with sound, ms",
    "start to exit, with sound, ms",
    "quit to exit after the first present, with sound, ms",
    "quit to exit after 1 s, with sound, ms",
    "frames presented in the drag",
    "CPU per presented frame during the drag, ms",
    "Xvfb's CPU per presented frame during the drag, ms",
    "CPU per presented frame during the drag with Xvfb's, ms",
    "frames presented a second at rest",
    "idle CPU, % of a core",
    "Xvfb's idle CPU, % of a core",
    "peak RSS, MB",
    "private RSS, MB",
};

double median(std::vector<double> v) {
    std::erase_if(v, [](double x) { return std::isnan(x); });
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct session {
    pid_t xvfb = -1;
    bool sound = false;
    double drag_seconds = 3.0;
    int starts = 3;  // starts a round, muted and with sound: a start is short, and noisy
};

// One start that quits after its first frame.
struct one_start {
    bool ok = false;
    double first_ms = 0, exit_ms = 0, cpu_ms = 0, xvfb_ms = 0;
};

// The medians of `n` such starts; not ok when any failed.
one_start median_start(const std::vector<one_start>& runs) {
    one_start m;
    m.ok = !runs.empty();
    std::vector<double> first, exit, cpu, xvfb;
    for (const auto& r : runs) {
        m.ok = m.ok && r.ok;
        first.push_back(r.first_ms), exit.push_back(r.exit_ms), cpu.push_back(r.cpu_ms), xvfb.push_back(r.xvfb_ms);
    }
    m.first_ms = median(first), m.exit_ms = median(exit), m.cpu_ms = median(cpu), m.xvfb_ms = median(xvfb);
    return m;
}

// One round of one program: its start (muted, then with sound), a run with a drag, and a window
// left alone for its memory and idle CPU.
figures measure(const program& p, const session& s) {
    figures f;
    const std::string perf = "/tmp/compare_peers_perf_" + std::to_string(getpid());
    auto fresh = [&] {
        std::remove(perf.c_str());
        std::remove((perf + ".presents").c_str());
    };

    // Start to the first present and to the exit, quitting after the first frame.
    auto start_once = [&](bool sound) {
        fresh();
        one_start r;
        const double xvfb0 = cpu_ms_of(s.xvfb);
        const std::int64_t t0 = now_ns();
        const pid_t started = spawn(p.args(sound, 1, perf), p.env(sound, 1, 0, perf));
        const ended e = reap_within(started, 20s);
        const std::int64_t first = p.first_present_ns(perf);
        r.ok = e.ok && first != 0;
        r.first_ms = double(first - t0) / 1e6;
        r.exit_ms = double(e.at_ns - t0) / 1e6;
        r.cpu_ms = e.cpu_ms;
        r.xvfb_ms = cpu_ms_of(s.xvfb) - xvfb0;
        return r;
    };
    std::vector<one_start> runs;
    for (int i = 0; i < s.starts; ++i) runs.push_back(start_once(false));
    const one_start start = median_start(runs);
    if (!start.ok) {
        std::fprintf(stderr, "compare_peers: %s did not present a frame and quit\n", p.name.c_str());
        return {};
    }
    f["first present, ms"] = start.first_ms;
    f["start to exit, muted, ms"] = start.exit_ms;
    pid_t pid = -1;

    if (s.sound && p.plays_sound()) {
        runs.clear();
        for (int i = 0; i < s.starts; ++i) runs.push_back(start_once(true));
        if (const one_start m = median_start(runs); m.ok) {
            f["first present, with sound, ms"] = m.first_ms;
            f["start to exit, with sound, ms"] = m.exit_ms;
            f["quit to exit after the first present, with sound, ms"] = m.exit_ms - m.first_ms;
        }
        if (p.quits_on_sigterm()) {
            // A player's quit, a second into the game (SDL turns SIGTERM into its quit event).
            fresh();
            pid = spawn(p.args(true, 0, perf), p.env(true, 0, 0, perf));
            if (wait_for_file(perf, pid, 10s)) {
                std::this_thread::sleep_for(1s);
                const std::int64_t quit = now_ns();
                kill(pid, SIGTERM);
                const ended q = reap_within(pid, 20s);
                if (q.ok) f["quit to exit after 1 s, with sound, ms"] = double(q.at_ns - quit) / 1e6;
            } else {
                reap_within(pid, 1s);
            }
        }
    }

    // A drag from the first present on, until the program quits: the CPU of everything after the
    // first frame (the start-up run's CPU taken off) over the frames presented after it.
    if (p.traces()) {
        fresh();
        const double xvfb0 = cpu_ms_of(s.xvfb);
        const std::int64_t spawned = now_ns();
        pid = spawn(p.args(false, 0, perf), p.env(false, 0, s.drag_seconds, perf));
        if (wait_for_file(perf, pid, 10s)) {
            const pid_t drag = start_drag(window_of(pid), s.drag_seconds + 1);
            if (p.kind == program::huroof) {
                std::this_thread::sleep_until(std::chrono::system_clock::time_point(
                    std::chrono::nanoseconds(spawned + std::int64_t(s.drag_seconds * 1e9))));
                kill(pid, SIGTERM);
            }
            const ended e = reap_within(pid, 30s);
            stop_drag(drag);
            const double xvfb = cpu_ms_of(s.xvfb) - xvfb0 - start.xvfb_ms;
            const long frames = p.presents(perf) - 1;
            if (e.ok && frames > 0) {
                const double client = (e.cpu_ms - start.cpu_ms) / double(frames);
                f["frames presented in the drag"] = double(frames);
                f["CPU per presented frame during the drag, ms"] = client;
                f["Xvfb's CPU per presented frame during the drag, ms"] = xvfb / double(frames);
                f["CPU per presented frame during the drag with Xvfb's, ms"] = client + xvfb / double(frames);
            }
        } else {
            reap_within(pid, 1s);
        }
    }

    // A window left alone: memory once settled, the CPU it and the server use, and how often it
    // presents while nothing changes.
    fresh();
    constexpr double idle_seconds = 3.5;
    const std::int64_t spawned = now_ns();
    pid = spawn(p.args(false, 0, perf), p.env(false, 0, idle_seconds, perf));
    if (wait_for_file(perf, pid, 10s)) {
        std::this_thread::sleep_for(1000ms);
        f["private RSS, MB"] = private_rss_mb(pid);
        const double c0 = cpu_ms_of(pid), x0 = cpu_ms_of(s.xvfb);
        const auto w0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2000ms);
        const double c1 = cpu_ms_of(pid), x1 = cpu_ms_of(s.xvfb);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
        f["idle CPU, % of a core"] = 100.0 * (c1 - c0) / wall;
        f["Xvfb's idle CPU, % of a core"] = 100.0 * (x1 - x0) / wall;
        if (p.kind == program::huroof) {
            std::this_thread::sleep_until(std::chrono::system_clock::time_point(
                std::chrono::nanoseconds(spawned + std::int64_t(idle_seconds * 1e9))));
            kill(pid, SIGTERM);
        }
        const ended e = reap_within(pid, 20s);
        const std::int64_t ff = p.first_present_ns(perf);
        const long presents = p.presents(perf);
        f["peak RSS, MB"] = e.peak_rss_mb;
        if (e.ok && presents > 0 && ff > 0 && e.at_ns > ff)
            f["frames presented a second at rest"] = double(presents - 1) / (double(e.at_ns - ff) / 1e9);
    } else {
        kill(pid, SIGKILL);
        reap(pid);
    }
    fresh();
    return f;
}

bool pin_to(const std::string& list) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::istringstream in(list);
    for (std::string n; std::getline(in, n, ',');) {
        if (n.empty()) continue;
        const int cpu = std::atoi(n.c_str());
        if (cpu < 0 || cpu >= CPU_SETSIZE) return false;
        CPU_SET(cpu, &set);
    }
    return CPU_COUNT(&set) > 0 && sched_setaffinity(0, sizeof set, &set) == 0;
}

std::string number(double v) {
    if (std::isnan(v)) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, std::abs(v) >= 100 ? "%.0f" : std::abs(v) >= 10 ? "%.1f" : "%.2f", v);
    return buf;
}

const char* const usage =
    "usage: compare_peers --huroof PATH --floor PATH [--baseline PATH] [--rounds N] [--cpus LIST]\n"
    "                     [--starts N] [--drag-seconds S] [--no-gl] [--no-sound] PEER_DIR...\n";

}  // namespace

bool seed_huroof_store() {
    char dir[] = "/tmp/compare_peers_XXXXXX";
    if (!mkdtemp(dir)) return false;
    huroof_store = std::filesystem::path(dir) / "prefs.sqlite3";
    engine::sqlite_preference_store store(huroof_store);
    store.set_int(core::keys::guide_done("path"), 1);
    store.flush();
    return store.wait_until_saved(std::chrono::seconds(3));
}

int main(int argc, char** argv) {
    std::vector<program> programs, others;
    int rounds = 5;
    std::string huroof, floor_binary, baseline, cpus;
    bool gl = true, sound = true;
    session s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--huroof") {
            huroof = value();
        } else if (a == "--floor") {
            floor_binary = value();
        } else if (a == "--baseline") {
            baseline = value();
        } else if (a == "--rounds") {
            rounds = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--cpus") {
            cpus = value();
        } else if (a == "--starts") {
            s.starts = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--drag-seconds") {
            s.drag_seconds = std::max(1.0, std::atof(value().c_str()));
        } else if (a == "--no-gl") {
            gl = false;
        } else if (a == "--no-sound") {
            sound = false;
        } else if (exists(a + "/project.godot")) {
            others.push_back({program::godot, "Godot paced", a, {}});
            others.push_back({program::godot, "Godot low-processor", a, {"PERF_LOW_PROCESSOR=1"}});
        } else if (exists(a + "/main.lua")) {
            others.push_back({program::love, "LOVE", a, {}});
        } else {
            std::fprintf(stderr, "%s'%s' is neither a Godot project (project.godot) nor a LOVE game (main.lua)\n",
                         usage, a.c_str());
            return 2;
        }
    }
    if (huroof.empty() || floor_binary.empty()) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    if (!cpus.empty() && !pin_to(cpus)) {
        std::fprintf(stderr, "compare_peers: cannot pin to the cores '%s'\n", cpus.c_str());
        return 2;
    }
    const std::vector<std::string> opengl{"SDL_RENDER_DRIVER=opengl"};
    programs.push_back({program::huroof, "Huroof", huroof, {}});
    if (gl) programs.push_back({program::huroof, "Huroof GL", huroof, opengl});
    if (!baseline.empty()) programs.push_back({program::huroof, "Huroof baseline", baseline, {}});
    const std::size_t huroofs = programs.size();
    programs.insert(programs.end(), others.begin(), others.end());
    programs.push_back({program::floor, "floor", floor_binary, {}});
    if (gl) programs.push_back({program::floor, "floor GL", floor_binary, opengl});

    if (!seed_huroof_store()) {
        std::fprintf(stderr, "compare_peers: cannot make Huroof's store in /tmp\n");
        return 1;
    }
    bench::x_server x;
    if (!x.start()) {
        std::fprintf(stderr, "compare_peers: Xvfb did not start (apt-get install xvfb)\n");
        return 1;
    }
    s.xvfb = x.pid();
    bench::sound_server sound_server;
    s.sound = sound && on_path("pulseaudio") && sound_server.start();
    const std::string load_before = load_average();

    // results[program][row][round], NaN where a round has no figure.
    std::map<std::string, std::map<std::string, std::vector<double>>> results;
    for (auto& p : programs)
        for (const char* row : rows) results[p.name][row].assign(std::size_t(rounds), NAN);
    for (int r = 0; r < rounds; ++r) {
        // A different program goes first each round.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const program& p = programs[(k + std::size_t(r)) % programs.size()];
            std::fprintf(stderr, "round %d/%d: %s\n", r + 1, rounds, p.name.c_str());
            for (auto& [row, value] : measure(p, s)) results[p.name][row][std::size_t(r)] = value;
        }
    }
    sound_server.stop();
    x.stop();
    std::error_code ignored;
    std::filesystem::remove_all(huroof_store.parent_path(), ignored);

    std::printf(
        "medians of %d rounds (a start: the median of %d in each round), one Xvfb display, 540 x 960 windows; "
        "cores: %s; load average %s before, %s after; %s\n\n",
        rounds, s.starts, cpus.empty() ? "not pinned" : cpus.c_str(), load_before.c_str(), load_average().c_str(),
        s.sound ? "sound into a null sink of a sound server of its own"
                : "no sound server (install pulseaudio): the rows with sound are empty");
    auto has_row = [&](const char* row) {
        for (auto& p : programs)
            if (!std::isnan(median(results[p.name][row]))) return true;
        return false;
    };
    std::printf("|");
    for (const auto& p : programs) std::printf(" | %s", p.name.c_str());
    std::printf(" |\n|---");
    for (std::size_t k = 0; k < programs.size(); ++k) std::printf("|---:");
    std::printf("|\n");
    for (const char* row : rows) {
        if (!has_row(row)) continue;
        std::printf("| %s", row);
        for (const auto& p : programs) std::printf(" | %s", number(median(results[p.name][row])).c_str());
        std::printf(" |\n");
    }

    // Ratios: of the medians, then [lowest..highest] of the rounds' own ratios.
    for (std::size_t h = 0; h < huroofs; ++h) {
        const program& me = programs[h];
        // Against every other engine and the floor; the other Huroof builds against the first.
        std::vector<const program*> against;
        if (h > 0) against.push_back(&programs[0]);
        for (std::size_t k = huroofs; k < programs.size(); ++k) against.push_back(&programs[k]);
        std::printf("\n| %s, ratio of medians [range of the rounds' ratios]", me.name.c_str());
        for (const auto* q : against) std::printf(" | %s / %s", me.name.c_str(), q->name.c_str());
        std::printf(" |\n|---");
        for (std::size_t k = 0; k < against.size(); ++k) std::printf("|---:");
        std::printf("|\n");
        for (const char* row : rows) {
            if (!has_row(row) || std::string(row).starts_with("frames")) continue;
            std::printf("| %s", row);
            const auto& mine = results[me.name][row];
            for (const auto* q : against) {
                const auto& theirs = results[q->name][row];
                const double a = median(mine), b = median(theirs);
                std::vector<double> paired;
                for (std::size_t r = 0; r < mine.size(); ++r)
                    if (!std::isnan(mine[r]) && !std::isnan(theirs[r]) && theirs[r] > 0)
                        paired.push_back(mine[r] / theirs[r]);
                if (std::isnan(a) || std::isnan(b) || b <= 0 || paired.empty()) {
                    std::printf(" | -");
                    continue;
                }
                std::printf(" | %.2f [%.2f..%.2f]", a / b, *std::min_element(paired.begin(), paired.end()),
                            *std::max_element(paired.begin(), paired.end()));
            }
            std::printf(" |\n");
        }
    }
    return 0;
}
