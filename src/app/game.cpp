#include "app/game.hpp"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/script_runner.hpp"
#include "backends/headless/recording_audio.hpp"
#include "engine/audio.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/sqlite_preferences.hpp"
#include "shell/scene_list.hpp"

namespace app {
namespace {

std::unique_ptr<engine::preference_store> open_prefs(const options& o) {
    if (!o.prefs.empty()) return std::make_unique<engine::sqlite_preference_store>(o.prefs);
    // Automation never touches a player's progress unless it names a file.
    if (o.headless) return std::make_unique<engine::memory_preference_store>();
    return std::make_unique<engine::sqlite_preference_store>(engine::sqlite_preference_store::default_path());
}

int run_headless(engine::runtime& rt, const options& o) {
    headless::recording_audio audio;
    rt.set_audio(&audio);
    if (o.script.empty()) {
        for (int i = 0; i < o.frames; ++i) rt.frame(1.0 / 60.0);
        rt.set_audio(nullptr);
        return 0;
    }
    script_runner runner(rt, std::cout);
    int status = 0;
    try {
        if (o.script == "-") {
            runner.run(std::cin);
        } else {
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "huroof: cannot read script " << o.script << "\n";
                status = 2;
            } else {
                runner.run(in);
            }
        }
    } catch (const script_error& e) {
        std::cerr << "huroof: " << o.script << ": " << e.what() << "\n";
        status = 2;
    }
    rt.set_audio(nullptr);
    return status;
}

}  // namespace

int run(const options& o) {
    try {
        engine::runtime rt;
        if (o.seed) rt.random().seed(*o.seed);
        rt.set_prefs(open_prefs(o));
        engine::clip_library clips;
        rt.provide<engine::clip_library>(&clips);
        rt.set_scene_list(shell::scene_list());
        const int first = o.scene.value_or(0);
        if (first >= int(rt.scene_list().size())) {
            std::cerr << "huroof: --scene " << first << ": there are " << rt.scene_list().size() << " scenes\n";
            return 2;
        }
        rt.load_scene_now(first);
        if (!o.headless) {
            std::cerr << "huroof: the window backend is not part of this build; use --headless\n";
            return 1;
        }
        return run_headless(rt, o);
    } catch (const engine::content_error& e) {
        std::cerr << "huroof: bad level content: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "huroof: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
