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

}  // namespace

std::string usage() {
    return "usage: huroof [--headless] [--script FILE|-] [--prefs PATH] [--scene N] [--seed N]\n"
           "              [--size WxH] [--mute] [--fullscreen] [--font PATH]\n"
           "              [--screenshot PATH --frames N] [--ads latency=SECONDS,fill=FRACTION]\n";
}

options parse_options(const std::vector<std::string>& args) {
    options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw usage_error(a + ": missing value");
            return args[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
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
        } else if (a == "--mute")
            o.mute = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--frames") {
            o.frames = number<int>(a, value());
            if (o.frames < 1) throw usage_error("--frames: must be 1 or more");
        } else if (a == "--font")
            o.font = value();
        else if (a == "--ads") {
            o.ads = value();
            try {
                ads::parse_network_settings(o.ads);
            } catch (const std::invalid_argument& e) {
                throw usage_error(std::string("--ads: ") + e.what());
            }
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else
            throw usage_error("unknown flag '" + a + "'");
    }
    return o;
}

}  // namespace app
