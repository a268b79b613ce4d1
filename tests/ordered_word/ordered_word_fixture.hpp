#pragma once
// Ordered-word levels built headless, from the game's own level file or from content made in a
// test, and driven through the engine's pointer routing. A test may script the deal.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/letters.hpp"
#include "core/level_hooks.hpp"
#include "core/word_path.hpp"
#include "engine/animator.hpp"
#include "modes/ordered_word/block_generator.hpp"
#include "modes/ordered_word/content.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/mode.hpp"
#include "modes/ordered_word/ordered_word_scene.hpp"
#include "modes/ordered_word/tile_flight.hpp"
#include "modes/ordered_word/tile_input.hpp"
#include "modes/ordered_word/word_block.hpp"
#include "support/level_fixture.hpp"

namespace ordered_word_test {

using modes::ordered_word::level_controller;
using modes::ordered_word::tile_flight;
using modes::ordered_word::tile_input;
using modes::ordered_word::turn_direction;

inline const std::string interstitial_line = core::ad_log_line("showInterstitial");
inline constexpr engine::colorf white_letter{218, 218, 218, 1};
inline constexpr engine::colorf red_letter{255, 0, 0, 1};
inline constexpr int frames_per_second = 60;

// A level of one's own: words with their cells, and the same turn for every tile unless given.
inline modes::ordered_word::level_content level_of(std::vector<std::pair<std::string, std::string>> words,
                                                   modes::ordered_word::tile_turn turn = {0, turn_direction::none}) {
    modes::ordered_word::level_content level;
    level.level = 1;
    level.theme = "اختبار";
    for (auto& [word, cells] : words) {
        modes::ordered_word::word_content w;
        w.word = word;
        w.letters = *core::base_letters(word);
        for (const auto& c : core::split_path(cells)) w.cells.push_back(std::stoi(c));
        level.words.push_back(w);
    }
    level.tiles.fill(turn);
    return level;
}

struct ordered_level : test::level_fixture {
    ordered_level() : level_fixture(modes::ordered_word::mode) {}
    // Draws handed to the next deal, one per letter but the last of each word; empty: the
    // level's own stream.
    std::deque<int> scripted_draws;
    bool scripted = false;
    // Content for the scene after the game's levels ("custom"); set before opening it.
    modes::ordered_word::ordered_word_content custom;

    std::vector<engine::scene_entry> level_scenes() override {
        std::vector<engine::scene_entry> list;
        for (auto& e : core::level_scenes(modes::ordered_word::mode, 1))
            list.push_back({e.name, [this, build = e.build](engine::scene& scene) {
                                build(scene);
                                script_deal(scene);
                            }});
        list.push_back({"custom", [this](engine::scene& scene) {
                            modes::ordered_word::build_level_scene(scene, 1, custom);
                            script_deal(scene);
                        }});
        return list;
    }

    void script_deal(engine::scene& scene) {
        if (!scripted) return;
        scene.roots().back()->require<level_controller>().draw = [this](int choices) {
            if (scripted_draws.empty()) return 0;
            const int d = scripted_draws.front();
            scripted_draws.pop_front();
            return d < choices ? d : 0;
        };
    }

    static constexpr int custom_scene = modes::ordered_word::level_count + 1;
    void open(int level) { open_scene(level); }
    void open_custom(const modes::ordered_word::level_content& level) {
        custom.levels = {level};
        open_scene(custom_scene);
    }

    engine::game_object& block(int k) { return *obj("all_words").children()[std::size_t(k)]; }
    // A tile of block k (from 0) by its slot, shown or not, and renamed or not once landed: the
    // block holds its tiles in slot order.
    engine::game_object& tile(int k, int slot) {
        int seen = 0;
        for (auto& ch : block(k).children())
            if (ch->get<tile_flight>() && ++seen == slot) return *ch;
        throw engine::missing_object("block " + std::to_string(k + 1) + " slot " + std::to_string(slot));
    }
    std::string letter_text(int k, int slot) { return core::letter_of(tile(k, slot)).content; }
    engine::ui_color letter_color(int k, int slot) { return core::letter_of(tile(k, slot)).color; }
    engine::vec2 at(int k, int slot) { return tile(k, slot).world_position(); }
    bool takes_input(int k, int slot) {
        auto* input = tile(k, slot).get<tile_input>();
        return input && input->enabled();
    }
    std::string current_path() { return level_controller::unsolved_words.front(); }

    // A finger through the tiles of block k in the order of `path`, sliding in small steps as a
    // hand does, lifted over the last tile or at `lift` when given.
    void trace(int k, std::string_view path, std::optional<engine::vec2> lift = std::nullopt) {
        const auto slots = core::split_path(path);
        touch.press(at(k, std::stoi(slots.front())));
        for (std::size_t i = 1; i < slots.size(); ++i) touch.slide(at(k, std::stoi(slots[i])), 12);
        if (lift) {
            touch.slide(*lift, 12);
            touch.release(*lift);
        } else {
            touch.release();
        }
    }
    // The current word, right, then the three seconds until the next block.
    void solve_current() {
        const int k = level_controller::word_count - int(level_controller::unsolved_words.size());
        trace(k, current_path());
        seconds(3.1);
    }
    void seconds(double s) { frames(int(s * frames_per_second + 0.5)); }
    void hint() { click("help_btn"); }
    bool hint_button_on() { return obj("help_btn").require<engine::button>().interactable; }
};

}  // namespace ordered_word_test
