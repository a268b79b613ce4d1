#pragma once
// One path-search level, built headless from the game's own level file and driven through the
// engine's pointer routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "backends/headless/recording_audio.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_hooks.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/level_table.hpp"
#include "modes/path/mode.hpp"
#include "modes/path/path_scene.hpp"
#include "modes/path/tile_input.hpp"
#include "support/counting_ads.hpp"
#include "support/level_fixture.hpp"
#include "support/pointer.hpp"

namespace path_test {

using modes::path::level_controller;
using modes::path::tile_input;

inline const std::string hide_banner_line = core::ad_log_line("hideBannerAd");
inline const std::string interstitial_line = core::ad_log_line("showInterstitial");

// Scene 0 holds the persistent "ads" object (unless a test leaves it out); scenes 1 to 29 are
// the levels, as in the game.
struct path_level : test::level_fixture {
    path_level() : level_fixture(modes::path::mode) {}

    void open(int level) { open_scene(level); }
    bool live(std::string_view name) { return obj(name).get<tile_input>() != nullptr; }

    // A finger on the first tile, through the centres of the others, lifted on the last.
    void trace(const std::vector<std::string>& cells) {
        touch.press(centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) touch.move(centre(cells[i]));
        touch.release(centre(cells.back()));
    }
    void trace(std::string_view path) { trace(core::split_path(path)); }
    void solve(int level) {
        for (auto w : modes::path::level_words(level)) trace(w);
    }
    void hint() { click("hint_button"); }
};

}  // namespace path_test
