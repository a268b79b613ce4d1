#include "modes/path/help_with_coins.hpp"

#include "ads/ads_manager.hpp"
#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "modes/path/games_manager.hpp"
#include "modes/path/level_table.hpp"

namespace modes::path {

std::vector<std::string> help_with_coins::word_s;
std::vector<std::string> help_with_coins::words_temp;
int help_with_coins::words_count = 0;
int help_with_coins::index = 0;
int help_with_coins::coins = 100;

namespace {

void show_coins(const engine::component& self, int coins) {
    self.require("Text_coins").require<engine::text>().content = std::to_string(coins);
}

// Runs one step of the level's end on its own: a missing object skips that step alone (with the
// usual warning), so the end is still handled exactly once.
template <class F>
void end_step(help_with_coins& self, std::string_view what, F&& step) {
    try {
        step();
    } catch (const engine::missing_object& e) {
        self.rt().report_missing(&self, what, e);
    }
}

}  // namespace

void help_with_coins::reset_class_state() {
    word_s.clear();
    words_temp.clear();
    words_count = 0;
    index = 0;
    coins = 100;
}

void help_with_coins::start() {
    engine::log_info(ads::ads_log_line("hideBannerAd"));
    object().require<engine::canvas>().draw_in_camera_space("Main Camera");
    auto& prefs = rt().prefs();
    coins = prefs.get_int(core::keys::coins);
    show_coins(*this, coins);
    if (!prefs.has_key(core::keys::levels_num_unlocked)) prefs.set_int(core::keys::levels_num_unlocked, 1);
    oneTime = true;
    if (level >= 1 && level <= level_count) {
        const auto words = level_words(level);
        word_s.assign(words.begin(), words.end());
        words_temp = level_hint_order(level);
        words_count = int(word_s.size());
    }
    require<ads::AdMobManager>("ads").hideBannerAd();
}

void help_with_coins::update() {
    if (words_count > 0 || level_complet) return;
    object_or_missing(rt(), end_panel, "end panel").set_active(true);
    auto& prefs = rt().prefs();
    if (prefs.get_int(core::keys::music_play) == 1)
        end_step(*this, "win sound",
                 [&] { object_or_missing(rt(), games_manager::win, "win").require<engine::audio_source>().play(); });
    if (oneTime) {
        const int scene_index = rt().current_scene_index();
        const int unlocked = prefs.get_int(core::keys::levels_unlocked);
        if (unlocked < scene_index) prefs.set_int(core::keys::levels_unlocked, unlocked + 1);
        end_step(*this, "interstitial", [&] { require<ads::AdMobManager>("ads").showInterstitial(); });
        engine::log_info(ads::ads_log_line("showInterstitial"));
        oneTime = false;
    }
    level_complet = true;
}

void help_with_coins::help_function() {
    auto& prefs = rt().prefs();
    // The store may have been credited (a rewarded video) since the level started: charge what
    // is stored now, so no credit is ever overwritten.
    coins = prefs.get_int(core::keys::coins);
    if (words_count <= 0 || coins <= 0 || words_temp.empty()) return;
    const auto cells = core::split_path(words_temp.front());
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
