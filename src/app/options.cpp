#include "app/options.hpp"

#include <charconv>

#include "ads/simulated_network.hpp"

namespace app {
namespace {

template <class T>
T number(const std::string& flag, const std::string& text) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size())
        throw usage_error(flag + ": expected a number, got '" + text + "'");
    return v;
}

// Every flag with its value's shape and what it does, in the order --help lists them.
struct flag_help {
    const char* flag;
    const char* value;
    const char* what;
};
constexpr flag_help flags[] = {
    {"--fullscreen", "", "start in full screen (F11 or Alt+Enter switches)"},
    {"--size", "WxH", "window size in pixels (default 540x960); screenshots default to 1080x1920"},
    {"--mute", "", "open no sound device"},
    {"--font", "PATH", "draw letters with this Arabic font (default Noto Naskh Arabic)"},
    {"--prefs", "PATH", "keep progress in this file (default $XDG_DATA_HOME/huroof/prefs.sqlite3)"},
    {"--scene", "N", "start in scene N (0 the menu, 1 the first level) instead of the menu"},
    {"--seed", "N", "seed the game's randomness, so a deal or an ad run can be replayed"},
    {"--headless", "", "run without a window, for automation (progress in memory unless --prefs)"},
    {"--script", "FILE|-", "run an automation script (README), then quit"},
    {"--screenshot", "PATH", "write the last frame as a PNG, then quit (after a script: what the window shows)"},
    {"--frames", "N", "frames to run before --screenshot (default 1); in a window, run N frames and quit"},
    {"--perf-file", "PATH", "write when the first frame was shown (CLOCK_REALTIME ns) and the frames run and shown"},
    {"--ads", "latency=S,fill=F[,video=S]", "the simulated ad network's answer time, fill rate, video length"},
    {"--verbose", "", "log info and debug lines too (default: warnings and errors)"},
    {"--version", "", "print the version and quit"},
    {"--help", "", "print this list and quit (also -h)"},
};

}  // namespace

std::string version_line() { return std::string("huroof ") + HUROOF_VERSION; }

std::string usage() {
    std::string out = "usage: huroof [FLAG...]   (a flag's value may follow it or come as --flag=value)\n";
    for (const auto& f : flags) {
        std::string left = std::string("  ") + f.flag + (*f.value ? std::string(" ") + f.value : "");
        if (left.size() < 34) left.resize(34, ' ');
        out += left + " " + f.what + "\n";
    }
    return out;
}

options parse_options(const std::vector<std::string>& given) {
    // "--flag=value" is "--flag value".
    std::vector<std::string> args;
    std::vector<bool> joined;  // the value came with '=': a flag without a value must not take one
    for (const auto& g : given) {
        const auto eq = g.find('=');
        if (g.starts_with("--") && eq != std::string::npos) {
            args.push_back(g.substr(0, eq));
            args.push_back(g.substr(eq + 1));
            joined.insert(joined.end(), {true, true});
        } else {
            args.push_back(g);
            joined.push_back(false);
        }
    }
    options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw usage_error(a + ": missing value");
            return args[++i];
        };
        // A flag that takes no value, given one with '='.
        auto plain = [&] {
            if (i + 1 < args.size() && joined[i + 1] && joined[i])
                throw usage_error(a + ": takes no value, got '" + args[i + 1] + "'");
        };
        if (a == "--headless") {
            plain();
            o.headless = true;
        } else if (a == "--script")
            o.script = value();
        else if (a == "--prefs")
            o.prefs = value();
        else if (a == "--scene") {
            o.scene = number<int>(a, value());
            if (*o.scene < 0) throw usage_error("--scene: must be 0 or more");
        } else if (a == "--seed")
            o.seed = number<unsigned long long>(a, value());
        else if (a == "--size") {
            const std::string& v = value();
            const auto x = v.find('x');
            if (x == std::string::npos) throw usage_error("--size: expected WxH, got '" + v + "'");
            o.width = number<int>(a, v.substr(0, x));
            o.height = number<int>(a, v.substr(x + 1));
            o.size_given = true;
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                throw usage_error("--size: each side must be 64 to 8192 pixels");
        } else if (a == "--mute") {
            plain();
            o.mute = true;
        } else if (a == "--fullscreen") {
            plain();
            o.fullscreen = true;
        } else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--frames") {
            o.frames = number<int>(a, value());
            if (o.frames < 1) throw usage_error("--frames: must be 1 or more");
            o.frames_given = true;
        } else if (a == "--perf-file")
            o.perf_file = value();
        else if (a == "--font")
            o.font = value();
        else if (a == "--ads") {
            o.ads = value();
            try {
                ads::parse_network_settings(o.ads);
            } catch (const std::invalid_argument& e) {
                throw usage_error(std::string("--ads: ") + e.what());
            }
        } else if (a == "--verbose") {
            plain();
            o.verbose = true;
        } else if (a == "--version") {
            plain();
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            plain();
            o.help = true;
        } else
            throw usage_error("unknown flag '" + a + "'");
    }
    return o;
}

}  // namespace app
