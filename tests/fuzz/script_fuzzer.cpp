// Automation scripts: any text either runs or stops with a script_error naming its line; the game
// behind it never crashes. Inputs that ask for long waits are skipped so each run stays quick.
#include <cstdint>
#include <sstream>
#include <string>

#include "ads/simulated_network.hpp"
#include "app/script_runner.hpp"
#include "backends/headless/recording_audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

namespace {

bool asks_for_long_runs(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd != "frames" && cmd != "wait" && cmd != "drag") continue;
        if (cmd == "drag")
            for (int i = 0; i < 4; ++i) words >> arg;
        if (arg.size() > 3) return true;  // more than 999 frames, seconds or steps
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (asks_for_long_runs(text)) return 0;
    static const bool quiet = [] {
        engine::set_log_enabled(false);
        return true;
    }();
    (void)quiet;
    engine::runtime rt;
    ads::network_settings settings;
    settings.latency = 0;
    ads::simulated_network network(rt, settings);
    rt.provide<engine::ads_sdk>(&network);
    headless::recording_audio audio(headless::recording_audio::no_log);
    rt.set_audio(&audio);
    rt.set_scene_list(shell::scene_list());
    rt.load_scene_now(0);
    std::ostringstream out;
    app::script_runner runner(rt, out);
    std::istringstream in(text);
    try {
        runner.run(in);
    } catch (const app::script_error&) {
    }
    rt.set_audio(nullptr);
    return 0;
}
