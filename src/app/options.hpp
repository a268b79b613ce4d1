#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct options {
    bool headless = false;
    std::string script;        // a file, or "-" for standard input
    std::string prefs;         // a store file; empty: the player's store (window) or memory (headless)
    std::optional<int> scene;  // start here instead of the menu
    std::optional<unsigned long long> seed;
    int width = 540, height = 960;
    bool size_given = false;  // --size was passed (screenshots otherwise use the canvas size)
    bool mute = false;
    bool fullscreen = false;
    std::string screenshot;  // offscreen: render `frames` frames, write this PNG, quit
    int frames = 1;
    bool frames_given = false;  // --frames was passed: a window runs that many frames and quits
    std::string perf_file;      // the first frame's wall-clock time and the frame counts, written here
    std::string font;
    std::string ads;       // simulated ad network: "latency=SECONDS,fill=FRACTION"
    bool verbose = false;  // info and debug lines in the log too
    bool help = false;
    bool version = false;
};

class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Flags come as "--flag value" or "--flag=value". Throws usage_error naming the flag that is wrong.
options parse_options(const std::vector<std::string>& args);
// Every flag, one line each.
std::string usage();
// "huroof 0.1.0".
std::string version_line();

}  // namespace app
