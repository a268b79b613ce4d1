// Huroof beside two other engines drawing the same level screen (a 540 x 960 window, a title, a
// 7 x 5 board of letter tiles), under one Xvfb display, interleaved round by round so that the
// machine's drift falls on all three alike. Prints the medians of each figure and Huroof's ratio
// to each peer. The peers are not part of the game: their folders are given on the command line.
//
//   compare_peers --huroof PATH [--baseline PATH] [--rounds N] PEER_DIR...
//
// --baseline adds another Huroof build (an older one, say) as a column of its own.
//
// A peer folder holding project.godot runs with godot3, one holding main.lua with love. Both quit
// after the frame PERF_QUIT_FRAMES names and write the time of their first frame to PERF_FF_FILE;
// Huroof runs its first level muted (as the peers are) with --frames and --perf-file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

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

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env, int out_fd = -1) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_store(extra_env);
    for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : env_store) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (out_fd >= 0)
        posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// What a process used, read at its end.
struct ended {
    double cpu_ms = 0;
    double peak_rss_mb = 0;
    std::int64_t at_ns = 0;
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

struct program {
    std::string name;
    std::string dir;  // peers only
    enum kind_t { huroof, godot, love } kind;
    std::string binary;  // huroof's

    std::vector<std::string> args(int quit_after, const std::string& ff_file) const {
        switch (kind) {
            case huroof: {
                std::vector<std::string> a{
                    binary,   "--scene", "1",     "--mute", "--prefs", "/tmp/compare_peers_prefs.sqlite3",
                    "--seed", "1",       "--ads", "fill=0"};
                if (quit_after > 0) a.insert(a.end(), {"--frames", std::to_string(quit_after)});
                if (!ff_file.empty()) a.insert(a.end(), {"--perf-file", ff_file});
                return a;
            }
            case godot: return {"godot3", "--path", dir, "--audio-driver", "Dummy"};
            case love: return {"love", dir};
        }
        return {};
    }
    std::vector<std::string> env(int quit_after, const std::string& ff_file) const {
        if (kind == huroof) return {};
        std::vector<std::string> e;
        if (quit_after > 0) e.push_back("PERF_QUIT_FRAMES=" + std::to_string(quit_after));
        if (!ff_file.empty()) e.push_back("PERF_FF_FILE=" + ff_file);
        return e;
    }
    // The first frame's wall-clock time in ns, from what the program wrote; 0 when absent.
    std::int64_t first_frame_ns(const std::string& ff_file) const {
        const std::string text = read_file(ff_file);
        if (text.empty()) return 0;
        if (kind == huroof) {
            const auto at = text.find("first_frame_ns=");
            return at == std::string::npos ? 0 : std::stoll(text.substr(at + 15));
        }
        const long long v = std::stoll(text);
        return kind == godot ? v * 1'000'000 : v;  // Godot writes milliseconds
    }
    // Frames Huroof ran, from its perf file at exit.
    static long frames_of(const std::string& ff_file) {
        const std::string text = read_file(ff_file);
        const auto at = text.find("frames=");
        return at == std::string::npos ? 0 : std::stol(text.substr(at + 7));
    }
};

// Waits until the file exists (the first frame was written), the process ends, or time runs out.
bool wait_for_file(const std::string& path, pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (exists(path) && !read_file(path).empty()) return true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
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
// 8 ms apart, for about `seconds`. The board sits at the same place in all three windows.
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

constexpr int many_frames = 241;

// One round of one program: its start, a run of many frames at rest, a run with a drag, and a
// live window for memory and idle CPU.
figures measure(const program& p) {
    figures f;
    const std::string ff = "/tmp/compare_peers_ff_" + std::to_string(getpid());
    auto fresh = [&] { std::remove(ff.c_str()); };

    // Start to the first frame and to the exit, quitting after the first frame.
    fresh();
    const std::int64_t t0 = now_ns();
    pid_t pid = spawn(p.args(1, ff), p.env(1, ff));
    const ended one = reap(pid);
    const std::int64_t first = p.first_frame_ns(ff);
    if (first == 0) {
        std::fprintf(stderr, "compare_peers: %s wrote no first frame\n", p.name.c_str());
        return {};
    }
    f["first frame, ms"] = double(first - t0) / 1e6;
    f["start to exit, ms"] = double(one.at_ns - t0) / 1e6;
    f["CPU to exit, ms"] = one.cpu_ms;
    f["peak RSS, MB"] = one.peak_rss_mb;

    // Frames at rest: the CPU of the extra frames of a longer run.
    fresh();
    pid = spawn(p.args(many_frames, ff), p.env(many_frames, ff));
    const ended rest = reap(pid);
    f["CPU per extra frame at rest, ms"] = (rest.cpu_ms - one.cpu_ms) / (many_frames - 1);

    // Frames during a drag.
    if (p.kind == program::huroof) {
        // Huroof draws a frame when something changed: the same run with and without the drag,
        // each ended after the same time; the drag's frames and CPU are the difference.
        double cpu[2] = {0, 0};
        long frames[2] = {0, 0};
        for (int dragged = 0; dragged < 2; ++dragged) {
            fresh();
            pid = spawn(p.args(0, ff), {});
            if (!wait_for_file(ff, pid, 10s)) return {};
            const std::string w = window_of(pid);
            pid_t drag = dragged ? start_drag(w, 2.0) : -1;
            std::this_thread::sleep_for(2200ms);
            if (dragged) stop_drag(drag);
            kill(pid, SIGTERM);
            cpu[dragged] = reap(pid).cpu_ms;
            frames[dragged] = program::frames_of(ff);
        }
        f["frames in the drag"] = double(frames[1] - frames[0]);
        f["CPU per frame during a drag, ms"] = (cpu[1] - cpu[0]) / double(std::max(1L, frames[1] - frames[0]));
    } else {
        fresh();
        pid = spawn(p.args(many_frames, ff), p.env(many_frames, ff));
        if (wait_for_file(ff, pid, 10s)) {
            const std::string w = window_of(pid);
            const pid_t drag = start_drag(w, 20.0);
            const ended dragged = reap(pid);
            stop_drag(drag);
            f["frames in the drag"] = many_frames - 1;
            f["CPU per frame during a drag, ms"] = (dragged.cpu_ms - one.cpu_ms) / (many_frames - 1);
        }
    }

    // A live window: memory once settled, then the CPU it uses left alone.
    fresh();
    pid = spawn(p.args(0, ff), p.env(0, ff));
    if (wait_for_file(ff, pid, 10s)) {
        std::this_thread::sleep_for(1000ms);
        f["private RSS, MB"] = private_rss_mb(pid);
        const double c0 = cpu_ms_of(pid);
        const auto w0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2000ms);
        const double c1 = cpu_ms_of(pid);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
        f["idle CPU, % of a core"] = 100.0 * (c1 - c0) / wall;
    }
    kill(pid, SIGTERM);
    reap(pid);
    std::remove(ff.c_str());
    return f;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An X server of our own; its display number once it accepts clients.
std::optional<std::string> start_xvfb(pid_t& pid) {
    int ready[2];
    if (pipe(ready) != 0) return std::nullopt;
    pid = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x2048x24", "-nolisten", "tcp"},
                {}, -1);
    close(ready[1]);
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return std::nullopt;
    return ":" + number;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<program> programs;
    int rounds = 5;
    std::string huroof, baseline;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--huroof" && i + 1 < argc) {
            huroof = argv[++i];
        } else if (a == "--baseline" && i + 1 < argc) {
            baseline = argv[++i];
        } else if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (exists(a + "/project.godot")) {
            programs.push_back({"Godot 3", a, program::godot, {}});
        } else if (exists(a + "/main.lua")) {
            programs.push_back({"LOVE 11", a, program::love, {}});
        } else {
            std::fprintf(stderr,
                         "usage: compare_peers --huroof PATH [--baseline PATH] [--rounds N] PEER_DIR...\n"
                         "'%s' is neither a Godot project (project.godot) nor a LOVE game (main.lua)\n",
                         a.c_str());
            return 2;
        }
    }
    if (huroof.empty()) {
        std::fprintf(stderr, "usage: compare_peers --huroof PATH [--baseline PATH] [--rounds N] PEER_DIR...\n");
        return 2;
    }
    programs.insert(programs.begin(), {"Huroof", {}, program::huroof, huroof});
    if (!baseline.empty()) programs.push_back({"Huroof baseline", {}, program::huroof, baseline});

    pid_t xvfb = -1;
    const auto display = start_xvfb(xvfb);
    if (!display) {
        std::fprintf(stderr, "compare_peers: Xvfb did not start (apt-get install xvfb)\n");
        return 1;
    }
    setenv("DISPLAY", display->c_str(), 1);
    // The peers' own settings stay as their packages make them; only the sound is off everywhere.
    std::map<std::string, std::map<std::string, std::vector<double>>> results;
    std::vector<std::string> order;
    for (int r = 0; r < rounds; ++r) {
        // A different program goes first each round.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const program& p = programs[(k + std::size_t(r)) % programs.size()];
            std::fprintf(stderr, "round %d/%d: %s\n", r + 1, rounds, p.name.c_str());
            for (auto& [name, value] : measure(p)) {
                if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
                results[p.name][name].push_back(value);
            }
        }
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);

    std::printf("medians of %d rounds, one Xvfb display, 540 x 960 windows\n\n", rounds);
    std::vector<const program*> peers;
    for (const auto& p : programs)
        if (p.kind != program::huroof) peers.push_back(&p);
    std::printf("|");
    for (const auto& p : programs) std::printf(" | %s", p.name.c_str());
    for (const auto* p : peers) std::printf(" | Huroof / %s", p->name.c_str());
    std::printf(" |\n|---");
    for (std::size_t k = 0; k < programs.size() + peers.size(); ++k) std::printf("|---");
    std::printf("|\n");
    for (const auto& m : order) {
        std::printf("| %s", m.c_str());
        for (const auto& p : programs) std::printf(" | %.2f", median(results[p.name][m]));
        const double h = median(results["Huroof"][m]);
        for (const auto* p : peers) {
            const double v = median(results[p->name][m]);
            if (v > 0)
                std::printf(" | %.3f", h / v);
            else
                std::printf(" | -");
        }
        std::printf(" |\n");
    }
    return 0;
}
