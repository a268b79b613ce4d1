// The game in a browser page: the same game as the desktop's, on the web platform layer.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/simulated_network.hpp"
#include "app/options.hpp"
#include "app/progress_store.hpp"
#include "app/script_runner.hpp"
#include "app/setup.hpp"
#include "audio/synth.hpp"
#include "backends/web/console_log.hpp"
#include "backends/web/page.hpp"
#include "backends/web/saved_store.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "shell/scene_list.hpp"

// The page's address may carry a few of the desktop's flags (?seed=3&ads=fill%3D0&mute).
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(char*, huroof_url_parameter, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});
EM_JS(void, huroof_show_error, (const char* text), { Module.huroofPage.error(UTF8ToString(text)); });
// clang-format on

namespace {

// Flags that mean something in a page; the rest of the address is not the game's.
std::vector<std::string> flags_from_address() {
    std::vector<std::string> args;
    for (const char* name : {"seed", "ads", "scene", "mute", "verbose"}) {
        char* value = huroof_url_parameter(name);
        if (!value) continue;
        args.push_back(std::string("--") + name);
        const std::string text = value;
        std::free(value);
        const bool takes_value = std::string_view(name) != "mute" && std::string_view(name) != "verbose";
        if (takes_value) args.push_back(text);
    }
    return args;
}

// Everything lives as long as the page.
struct web_game {
    engine::runtime rt;
    engine::clip_library clips;
    std::unique_ptr<ads::simulated_network> ads;
    std::unique_ptr<web::page> page;
    web::saved_store* store = nullptr;

    explicit web_game(const app::options& flags) {
        rt.random().seed(app::game_seed(flags));
        auto scenes = shell::scene_list();
        auto saved = std::make_unique<web::saved_store>(app::store_rules(int(scenes.size()) - 1));
        store = saved.get();
        rt.set_prefs(std::move(saved));
        audio::add_clips_on_demand(clips);
        rt.provide<engine::clip_library>(&clips);
        auto ad_settings = ads::parse_network_settings(flags.ads);
        if (flags.seed) ad_settings.seed = *flags.seed;
        ads = std::make_unique<ads::simulated_network>(rt, ad_settings);
        rt.provide<engine::ads_sdk>(ads.get());
        rt.set_scene_list(std::move(scenes));
        const int first = flags.scene.value_or(0);
        if (first < 0 || first >= int(rt.scene_list().size()))
            throw app::usage_error("scene " + std::to_string(first) + ": there are " +
                                   std::to_string(rt.scene_list().size()) + " scenes");
        rt.load_scene_now(first);
        web::page_options settings;
        settings.fonts = {.letters = HUROOF_WEB_LETTERS_FONT,
                          .title = HUROOF_WEB_TITLE_FONT,
                          .heading = HUROOF_WEB_HEADING_FONT,
                          .fallback = HUROOF_WEB_FALLBACK_FONT};
        settings.mute = flags.mute;
        settings.is_level = [](int index) { return shell::mode_at_scene(index) != nullptr; };
        // ?draw=2d: SDL's software renderer on a 2D canvas, beside the default WebGL (the bench).
        if (char* draw = huroof_url_parameter("draw")) {
            settings.software = std::string_view(draw) == "2d";
            std::free(draw);
        }
        page = std::make_unique<web::page>(rt, settings);
    }
};

web_game* game = nullptr;

void fail(const std::string& what) {
    engine::log_error(what);
    huroof_show_error(what.c_str());
}

void tick(void*) {
    try {
        game->page->tick();
        game->store->flush_if_written();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        fail(app::describe_failure(error));
    }
}

}  // namespace

// For the page's automation: a `dump` line of the script language (prefs, object NAME, objects
// PREFIX), its lines returned as text. Only dumps: play goes through the pointer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* huroof_dump(const char* what) {
    static std::string result;
    if (!game) return "error: the game has not started";
    std::ostringstream out;
    app::script_runner runner(game->rt, out);
    try {
        runner.run_line(std::string("dump ") + what, 1);
        result = out.str();
    } catch (const std::exception& error) {
        result = std::string("error: ") + error.what();
    }
    return result.c_str();
}

int main() {
    web::log_to_console();
    try {
        const app::options flags = app::parse_options(flags_from_address());
        if (flags.verbose) engine::set_log_threshold(engine::log_level::debug);
        game = new web_game(flags);
    } catch (const app::usage_error& error) {
        fail(std::string("the page's address: ") + error.what());
        return 2;
    } catch (const std::exception& error) {
        fail(app::describe_failure(error));
        return 1;
    }
    // The browser's animation frames (0), and back to the page at once (false).
    emscripten_set_main_loop_arg(&tick, nullptr, 0, false);
    return 0;
}
