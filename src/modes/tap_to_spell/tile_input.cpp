#include "modes/tap_to_spell/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/haptics.hpp"
#include "core/letter_hint.hpp"
#include "core/letter_tile.hpp"
#include "core/preference_keys.hpp"
#include "core/trace_colors.hpp"
#include "core/word_list.hpp"
#include "core/word_path.hpp"
#include "core/wrong_move.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/tap_to_spell/level_controller.hpp"

namespace modes::tap_to_spell {

std::string tile_input::entry;

engine::text& display_text_of(const engine::component& asker) {
    auto& line = asker.require("display_text");
    if (auto* text = line.get_in_children<engine::text>()) return *text;
    throw engine::missing_object("display_text (no text)");
}

std::vector<std::string> entry_tiles() {
    if (tile_input::entry.empty()) return {};
    return core::split_path(tile_input::entry);
}

void tile_input::reset_class_state() { entry.clear(); }

std::string tile_input::display_line(const std::vector<std::string>& letters, std::size_t capacity) {
    const std::size_t shown = std::min(letters.size(), capacity);
    std::string line = shown < letters.size() ? "…" : "";
    for (std::size_t k = letters.size() - shown; k < letters.size(); ++k) line += letters[k];
    return line;
}

bool tile_input::in_entry(std::string_view tile) {
    const auto tiles = entry_tiles();
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

void tile_input::on_pointer_press(const engine::pointer_event&) {
    // A tile is spelt once: a second tap on it (a double tap) changes nothing.
    if (in_entry(object().name())) return;
    mode_.sounds.play_move(*this);
    core::show_letter_traced(object(), mode_);
    object().require<engine::image>().tint = core::trace_color(mode_.words_left);
}

void tile_input::on_pointer_release(const engine::pointer_event&) {
    if (in_entry(object().name())) return;
    entry = entry.empty() ? object().name() : entry + "-" + object().name();

    std::vector<std::string> letters;
    for (const auto& name : entry_tiles()) letters.push_back(core::letter_of(require(name)).content);
    display_text_of(*this).content = display_line(letters, display_capacity);
    require("clear_button").require<engine::button>().interactable = true;
    require("help_button").require<engine::button>().interactable = true;
    engine::log_info(entry);

    const std::string tapped = entry;
    const auto& words = mode_.words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!core::same_path(tapped, words[i])) continue;
        core::open_word_cover(require("text" + std::to_string(i + 1)));
        retire_tiles(tapped);
        clear_found_word();
        // Letters a hint bought are red no longer: the word is found.
        for (const auto& cell : mode_.found(tapped)) core::letter_of(require(cell)).color = core::colors::traced_letter;
        core::feel(*this, core::buzz::word_found);
        return;
    }
    show_if_wrong(tapped);
}

void tile_input::show_if_wrong(std::string_view tapped) {
    const auto& left = mode_.hint_order;  // the words not found yet
    if (std::any_of(left.begin(), left.end(), [&](const std::string& word) { return core::starts_path(word, tapped); }))
        return;
    // The entry can no longer become a word: a wrong move, though it stays until it is cleared.
    std::vector<engine::game_object*> pieces{&require("display_text")};
    for (const auto& name : core::split_path(tapped)) pieces.push_back(&require(name));
    core::show_wrong_move(pieces);
}

void tile_input::retire_tiles(std::string_view word) {
    word_input::retire_tiles(word);
    require("clear_button").require<engine::button>().interactable = false;
}

void tile_input::clear_found_word() {
    for (const auto& name : entry_tiles()) require(name).require<engine::image>().tint = found_tint;
    display_text_of(*this).content.clear();
    entry.clear();
}

}  // namespace modes::tap_to_spell
