#include "modes/fill_in/level_controller.hpp"

#include <algorithm>

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "core/wrong_move.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/fill_in/tile_input.hpp"

namespace modes::fill_in {

std::vector<level_row> level_controller::words;
int level_controller::words_left = 0;
selected_word level_controller::selection;

namespace {

// What the letter buttons show until a word is selected.
const std::string no_letter = "?";

constexpr engine::vec2 used_button_size{90, 90};
// Smaller alone is hard to see at a glance: a used button is also faded.
constexpr float used_button_alpha = 0.45f;

}  // namespace

void level_controller::reset_class_state() {
    words.clear();
    words_left = 0;
    selection = {};
}

void level_controller::select(std::size_t i) {
    const level_row& row = words.at(i);
    selection.cells = core::split_path(row.path);
    selection.answer = core::split_path(row.answer);
    selection.bank = core::split_path(row.bank);
    selection.fill_position = 0;
}

bool level_controller::word_complete() const {
    if (selection.none()) return false;
    for (int p = 0; p < selection.length(); ++p)
        if (core::letter_of(require(selection.cells[std::size_t(p)])).content != selection.answer[std::size_t(p)])
            return false;
    return true;
}

void level_controller::start() {
    for (std::size_t k = 0; k < letter_buttons.size(); ++k)
        if (auto* button = letter_buttons[k].get(rt())) button_rest_size_[k] = button->transform().size;
    core::start_level(*this, end, [this] {
        // An earlier level's selection names tiles of this board too: it must not fill them.
        selection = {};
        // A number outside the table leaves the previous level's word in place.
        const auto row = level_word(level);
        if (!row) return;
        words = {*row};
        words_left = int(words.size());
    });
}

void level_controller::update() {
    // The balance goes to the log when it changes, not on every frame.
    const int balance = rt().prefs().get_int(core::keys::coins);
    if (!balance_logged_ || balance != logged_balance_) {
        engine::log_info(std::to_string(balance));
        logged_balance_ = balance;
        balance_logged_ = true;
    }
    // A missing button costs only its letters: the end of the level must still come.
    core::isolated_step(*this, "letter buttons", [this] { show_bank(); });
    if (words_left > 0 || end.done) return;
    core::end_level(*this, end, {end_panel, tile_input::sounds.win});
}

void level_controller::show_bank() {
    for (std::size_t k = 0; k < letter_buttons.size(); ++k) {
        auto* button = letter_buttons[k].get(rt());
        if (!button) throw engine::missing_object("letter button " + std::to_string(k + 1) + ".");
        core::letter_of(*button).content = selection.none() ? no_letter : selection.bank.at(k);
    }
}

bool level_controller::reach_blank() const {
    auto& position = selection.fill_position;
    while (position < selection.length() &&
           !core::letter_of(require(selection.cells[std::size_t(position)])).content.empty())
        ++position;
    return position < selection.length();
}

void level_controller::place(const std::string& letter) {
    const std::string& cell = selection.cells[std::size_t(selection.fill_position)];
    auto& text = core::letter_of(require(cell));
    engine::log_info(cell);
    text.content = letter;
    text.color = core::colors::hinted_letter;
    ++selection.fill_position;
    if (word_complete())
        complete_word();
    else
        show_if_wrong();
}

void level_controller::show_if_wrong() const {
    std::vector<engine::game_object*> tiles;
    for (const auto& cell : selection.cells) {
        auto& tile = require(cell);
        if (core::letter_of(tile).content.empty()) return;
        tiles.push_back(&tile);
    }
    core::show_wrong_move(tiles);
}

void level_controller::show_button_use(int n) {
    bool in_use = false;
    for (const auto& [cell, button] : entered_from) in_use = in_use || button == n;
    auto& button = require(std::to_string(n + 1) + ".");
    button.transform().size = in_use ? used_button_size : button_rest_size_[std::size_t(n)];
    button.alpha = in_use ? used_button_alpha : 1.f;
}

void level_controller::complete_word() {
    // A word completes once: the count of words left never goes below 0.
    if (words_left <= 0) return;
    --words_left;
    engine::log_info("ok");
    engine::log_info("ok" + std::to_string(words_left));
    std::vector<engine::game_object*> tiles;
    for (const auto& cell : selection.cells) {
        auto& tile = require(cell);
        core::letter_of(tile).color = tile_input::chosen_letter;
        tiles.push_back(&tile);
    }
    core::pulse_in_turn(tiles, core::found_pulse);
    for (const char* name : {tile_input::hint_button_name, tile_input::clear_button_name})
        core::isolated_step(*this, name, [&] { require(name).require<engine::button>().interactable = false; });
}

void level_controller::enter_letter(int n) {
    if (selection.none() || n < 0 || n >= int(selection.bank.size())) return;
    if (!reach_blank()) return;
    entered_from[selection.cells[std::size_t(selection.fill_position)]] = n;
    place(selection.bank[std::size_t(n)]);
    show_button_use(n);
}

void level_controller::clear_letter() {
    if (selection.none()) return;
    // Only a letter the player entered goes: the board's own letters and bought ones stay.
    int p = std::min(selection.fill_position, selection.length()) - 1;
    while (p >= 0 && !entered_from.contains(selection.cells[std::size_t(p)])) --p;
    if (p < 0) return;
    selection.fill_position = p;
    const std::string& cell = selection.cells[std::size_t(p)];
    core::letter_of(require(cell)).content.clear();
    // The button that entered the letter looks unused again, unless it entered another still shown.
    const auto it = entered_from.find(cell);
    const int n = it->second;
    entered_from.erase(it);
    show_button_use(n);
}

void level_controller::buy_hint() {
    if (selection.none() || words_left <= 0) return;
    if (!core::can_buy(rt(), hint_price)) return;
    // A word with no blank tile left gets nothing and pays nothing; the blank found is the tile
    // the letter goes to, so nothing can fail between the charge and the letter.
    if (!reach_blank()) return;
    if (!core::buy(*this, end, hint_price)) return;
    place(selection.answer[std::size_t(selection.fill_position)]);
}

}  // namespace modes::fill_in
