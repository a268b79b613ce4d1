// A seeded monkey: random taps, drags, lost releases, waits and scene jumps through the real
// pointer routing of every scene, checking after each the rules a player relies on: coins change
// only by hints and rewards, "LevelsUnlocked" never falls and stays within the scene list, and a
// video pays at most once. A crash ends the run (under the sanitizers, with their report).
//
// With --real-store it plays on the real SQLite store, seeded with values at the ends of every
// range and rows of the wrong type, and checks at the end that the file holds what the game had.
//
//   huroof_monkey [--seed N] [--events N] [--real-store]
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/simulated_network.hpp"
#include "app/progress_store.hpp"
#include "audio/synth.hpp"
#include "backends/headless/recording_audio.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "extreme_store.hpp"
#include "rule_checked_store.hpp"
#include "shell/scene_list.hpp"

namespace {

namespace fs = std::filesystem;
using engine::input_event;
using engine::vec2;

struct run_settings {
    std::uint64_t seed = 1;
    long events = 20000;
    bool real_store = false;  // the SQLite store, seeded with extreme values, instead of memory
};

run_settings parse(int argc, char** argv) {
    run_settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + ": missing value");
            return argv[++i];
        };
        if (a == "--seed")
            s.seed = std::stoull(value());
        else if (a == "--events")
            s.events = std::stol(value());
        else if (a == "--real-store")
            s.real_store = true;
        else
            throw std::invalid_argument("unknown flag '" + a + "'");
    }
    if (s.events < 0) throw std::invalid_argument("--events must be 0 or more");
    return s;
}

// Everything a finger could aim at in the current scene: shown objects with an image or text.
void targets_in(const engine::game_object& o, std::vector<const engine::game_object*>& out) {
    if (!o.active_in_hierarchy()) return;
    if (o.get<engine::image>() || o.get<engine::button>()) out.push_back(&o);
    for (auto& ch : o.children()) targets_in(*ch, out);
}

class monkey_run {
public:
    monkey_run(engine::runtime& rt, std::uint64_t seed) : rt_(rt), dice_(seed) {}

    vec2 somewhere() {
        std::vector<const engine::game_object*> all;
        for (auto* r : rt_.roots_in_order()) targets_in(*r, all);
        // Mostly at things, sometimes anywhere, off the canvas included.
        if (all.empty() || dice_.range(0, 10) == 0)
            return {float(dice_.range(-100, 1180)), float(dice_.range(-100, 2020))};
        const auto* o = all[std::size_t(dice_.range(0, int(all.size())))];
        const vec2 c = o->world_position();
        const vec2 half = o->transform().size * o->world_scale() * 0.5f;
        return {c.x + float(dice_.range(-int(half.x), int(half.x) + 1)),
                c.y + float(dice_.range(-int(half.y), int(half.y) + 1))};
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_.frame(1.0 / 60);
    }
    void send(input_event::kind_t kind, vec2 p) {
        rt_.queue_input({kind, p});
        frames(1);
    }

    void one_event() {
        const int roll = dice_.range(0, 100);
        if (roll < 35) {  // a tap, sometimes a double tap
            const vec2 p = somewhere();
            send(input_event::touch_down, p);
            send(input_event::touch_up, p);
            if (dice_.range(0, 4) == 0) {
                send(input_event::touch_down, p);
                send(input_event::touch_up, p);
            }
        } else if (roll < 65) {  // a drag in small or large steps
            vec2 at = somewhere();
            send(input_event::touch_down, at);
            const int legs = dice_.range(1, 6);
            for (int l = 0; l < legs; ++l) {
                const vec2 to = somewhere();
                const int steps = dice_.range(1, 40);
                for (int s = 1; s <= steps; ++s)
                    send(input_event::touch_move, at + (to - at) * (float(s) / float(steps)));
                at = to;
            }
            if (dice_.range(0, 8) != 0) send(input_event::touch_up, at);  // sometimes the release never comes
        } else if (roll < 72) {
            send(input_event::pointer_lost, {});
        } else if (roll < 80) {
            send(input_event::pointer_move, somewhere());
        } else if (roll < 95) {
            frames(dice_.range(1, 240));  // up to four seconds: videos end, splashes go
        } else {
            rt_.load_scene(dice_.range(0, int(rt_.scene_list().size())));
            frames(2);
        }
    }

private:
    engine::runtime& rt_;
    engine::random_source dice_;
};

}  // namespace

int main(int argc, char** argv) {
    run_settings s;
    try {
        s = parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "huroof_monkey: " << e.what() << "\nusage: huroof_monkey [--seed N] [--events N] [--real-store]\n";
        return 2;
    }
    engine::set_log_enabled(false);
    engine::runtime rt;
    rt.random().seed(s.seed);
    auto list = shell::scene_list();
    const int scenes = int(list.size());
    const int levels = scenes - 1;
    const auto rules_of_store = app::store_rules(levels);
    const fs::path store_dir = fs::temp_directory_path() / ("huroof-monkey-" + std::to_string(::getpid()));
    const fs::path store_file = store_dir / "prefs.sqlite3";
    std::unique_ptr<engine::preference_store> inner;
    if (s.real_store) {
        fs::remove_all(store_dir);
        fs::create_directories(store_dir);
        engine::random_source seeding(s.seed);
        monkey::seed_extreme_store(store_file, seeding);
        inner = std::make_unique<engine::sqlite_preference_store>(store_file, rules_of_store);
    } else {
        inner = std::make_unique<engine::memory_preference_store>();
    }
    auto store = std::make_unique<monkey::rule_checked_store>(std::move(inner), scenes);
    auto* rules = store.get();
    rt.set_prefs(std::move(store));
    engine::clip_library clips;
    audio::synthesize_clips(clips);
    rt.provide<engine::clip_library>(&clips);
    ads::network_settings ad_settings;
    ad_settings.latency = 0.05;
    ad_settings.video_seconds = 1;
    ad_settings.seed = s.seed;
    ads::simulated_network network(rt, ad_settings);
    rt.provide<engine::ads_sdk>(&network);
    headless::recording_audio audio(headless::recording_audio::no_log);
    rt.set_audio(&audio);
    rt.set_scene_list(std::move(list));
    rt.load_scene_now(0);

    monkey_run run(rt, s.seed);
    // Every scene in turn first, then wherever the monkey takes itself.
    const long per_scene = std::max(1L, s.events / (2L * scenes));
    long done = 0;
    for (int scene = 0; scene < scenes && done < s.events; ++scene) {
        rt.load_scene(scene);
        run.frames(2);
        for (long i = 0; i < per_scene && done < s.events; ++i, ++done) run.one_event();
    }
    for (; done < s.events; ++done) run.one_event();

    if (rules->rewards() > network.counts().video_shows)
        rules->violation(std::to_string(rules->rewards()) + " rewards for " +
                         std::to_string(network.counts().video_shows) + " videos shown");
    rt.set_audio(nullptr);
    if (s.real_store) {
        const auto had = rt.prefs().snapshot();
        rules->replace_inner(std::make_unique<engine::memory_preference_store>());  // the quit: saves the store
        if (auto differs = monkey::compare_with_file(had, store_file, rules_of_store); !differs.empty())
            rules->violation(differs);
        fs::remove_all(store_dir);
    }
    std::cout << "seed=" << s.seed << " events=" << done << " scenes=" << scenes
              << " videos=" << network.counts().video_shows << " rewards=" << rules->rewards()
              << " violations=" << rules->violations().size() << "\n";
    for (const auto& v : rules->violations()) std::cout << "violation: " << v << "\n";
    return rules->violations().empty() ? 0 : 1;
}
