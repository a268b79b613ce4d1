#include "modes/path/level_controller.hpp"

#include "ads/ads_manager.hpp"
#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/level_table.hpp"
#include "modes/path/tile_input.hpp"

namespace modes::path {

std::vector<std::string> level_controller::word_s;
std::vector<std::string> level_controller::hint_order;
int level_controller::words_left = 0;
int level_controller::index = 0;
int level_controller::coins = 100;

namespace {

void show_coins(const engine::component& self, int coins) {
    self.require("Text_coins").require<engine::text>().content = std::to_string(coins);
}

// Runs one step of the level's end on its own: a missing object skips that step alone (with the
// usual warning), so the end is still handled exactly once.
template <class F>
void end_step(level_controller& self, std::string_view what, F&& step) {
    try {
        step();
    } catch (const engine::missing_object& e) {
        self.rt().report_missing(&self, what, e);
    }
}

}  // namespace

void level_controller::reset_class_state() {
    word_s.clear();
    hint_order.clear();
    words_left = 0;
    index = 0;
    coins = 100;
}

void level_controller::start() {
    engine::log_info(ads::ads_log_line("hideBannerAd"));
    object().require<engine::canvas>().draw_in_camera_space("Main Camera");
    auto& prefs = rt().prefs();
    coins = prefs.get_int(core::keys::coins);
    show_coins(*this, coins);
    if (!prefs.has_key(core::keys::levels_num_unlocked)) prefs.set_int(core::keys::levels_num_unlocked, 1);
    unlock_pending = true;
    if (level >= 1 && level <= level_count) {
        const auto words = level_words(level);
        word_s.assign(words.begin(), words.end());
        hint_order = level_hint_order(level);
        words_left = int(word_s.size());
    }
    require<ads::manager>("ads").hide_banner();
}

void level_controller::update() {
    if (words_left > 0 || level_done) return;
    object_or_missing(rt(), end_panel, "end panel").set_active(true);
    auto& prefs = rt().prefs();
    if (prefs.get_int(core::keys::music_play) == 1)
        end_step(*this, "win sound",
                 [&] { object_or_missing(rt(), tile_input::win, "win").require<engine::audio_source>().play(); });
    if (unlock_pending) {
        const int scene_index = rt().current_scene_index();
        const int unlocked = prefs.get_int(core::keys::levels_unlocked);
        if (unlocked < scene_index) prefs.set_int(core::keys::levels_unlocked, unlocked + 1);
        end_step(*this, "interstitial", [&] { require<ads::manager>("ads").show_interstitial(); });
        engine::log_info(ads::ads_log_line("showInterstitial"));
        unlock_pending = false;
    }
    level_done = true;
}

void level_controller::buy_hint() {
    auto& prefs = rt().prefs();
    // The store may have been credited (a rewarded video) since the level started: charge what
    // is stored now, so no credit is ever overwritten.
    coins = prefs.get_int(core::keys::coins);
    if (words_left <= 0 || coins <= 0 || hint_order.empty()) return;
    const auto cells = core::split_path(hint_order.front());
    if (index < int(cells.size())) {
        coins -= hint_price;
        prefs.set_int(core::keys::coins, coins);
        prefs.flush();
        show_coins(*this, coins);
        const std::string& cell = cells[std::size_t(index)];
        engine::log_info(cell);
        letter_of(require(cell)).color = core::colors::hinted_letter;
    }
    ++index;
}

}  // namespace modes::path
