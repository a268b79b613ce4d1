#include "modes/letter_placement/level_controller.hpp"

#include "audio/music.hpp"
#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/level_start.hpp"
#include "core/preference_keys.hpp"
#include "core/wrong_move.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/letter_placement/level_table.hpp"
#include "modes/letter_placement/tile_flight.hpp"

namespace modes::letter_placement {
namespace {

engine::game_object& first_child(engine::game_object& parent) {
    if (parent.children().empty()) throw engine::missing_object(parent.name() + " (no first child)");
    return *parent.children().front();
}

engine::text& first_child_text(engine::game_object& parent) { return first_child(parent).require<engine::text>(); }

template <class T>
bool in_range(const std::vector<T>& list, int i) {
    return i >= 0 && i < int(list.size());
}

}  // namespace

void level_controller::start() {
    // The start every mode shares (the balance on show, the banner hidden), with this mode's own
    // setup as its load step.
    core::start_level(*this, end, [this] { load_level(); });
}

void level_controller::load_level() {
    next_clue = 0;
    slot_taken.assign(answer.size(), false);
    slot_tile.assign(answer.size(), free_slot);
    slot_bought.assign(answer.size(), false);
    for (std::size_t i = 0; i < clues.size() && i < clue_texts.size(); ++i)
        first_child_text(clues[i].require(rt(), "clue")).content = clue_texts[i];
    for (std::size_t i = 0; i < tiles.size() && i < tile_letters.size(); ++i) {
        auto& tile = tiles[i].require(rt(), "tile");
        core::letter_of(tile).content = tile_letters[i];
        tile.require<tile_flight>().tile_index = int(i);
    }
    for (std::size_t i = 0; i < answer.size() && i < slots.size(); ++i) slots[i].require(rt(), "slot").set_active(true);
    reveal_clue(0);
    loaded_ = true;
}

void level_controller::update() {
    // A start cut short before the level loaded has no slots to read.
    if (!loaded_) return;
    fill_bought_slots();
    show_wrong_row();
    if (first_free_slot() != no_free_slot || !check_due) return;
    // A bought slot may still wait for its tile: the word is read once every slot holds one.
    for (const int tile : slot_tile)
        if (tile == free_slot) return;
    check_word();
    check_due = false;
}

int level_controller::first_free_slot() const {
    for (std::size_t i = 0; i < slot_taken.size(); ++i) {
        if (!slot_taken[i] && !(i < slot_bought.size() && slot_bought[i])) {
            engine::log(engine::log_level::debug, free_slot_line);
            return int(i);
        }
    }
    return no_free_slot;
}

void level_controller::tint_background(engine::color32 tint) const {
    background.require(rt(), "background").require<engine::image>().tint = tint;
}

const std::string& level_controller::letter_on(int tile) const {
    return core::letter_of(tiles[std::size_t(tile)].require(rt(), "tile")).content;
}

bool level_controller::holds_right_tile(int slot) const {
    if (!in_range(slot_tile, slot) || !in_range(answer, slot)) return false;
    const int tile = slot_tile[std::size_t(slot)];
    return in_range(tiles, tile) && letter_on(tile) == answer[std::size_t(slot)];
}

void level_controller::place(int tile, int slot) {
    auto& flight = tiles[std::size_t(tile)].require(rt(), "tile").require<tile_flight>();
    auto& target = slots[std::size_t(slot)].require(rt(), "slot");
    slot_taken[std::size_t(slot)] = true;
    flight.fly_to_slot(target);
    tile_slot[std::size_t(tile)] = slot;
    slot_tile[std::size_t(slot)] = tile;
}

void level_controller::send_home(int tile) {
    tiles[std::size_t(tile)].require(rt(), "tile").require<tile_flight>().fly_home();
    if (const int slot = tile_slot[std::size_t(tile)]; in_range(slot_taken, slot))
        slot_taken[std::size_t(slot)] = false;
    tile_slot[std::size_t(tile)] = not_placed;
    for (auto& recorded : slot_tile)
        if (recorded == tile) recorded = free_slot;
    check_due = true;
    tint_background(retry_tint);
}

void level_controller::tap_tile(engine::game_object& tile) {
    auto& flight = tile.require<tile_flight>();
    // A tile still flying finishes first: a tap now would record a slot the tile never reaches.
    if (flight.flying()) return;
    // A shaking tile flies from where it rests.
    if (auto* shake = tile.get<core::wrong_move_effect>()) shake->stop();
    const int index = flight.tile_index;
    if (!in_range(tile_slot, index) || !in_range(tiles, index)) return;
    // A bought letter's tile keeps its slot.
    if (const int slot = tile_slot[std::size_t(index)]; in_range(slot_bought, slot) && slot_bought[std::size_t(slot)])
        return;
    if (!flight.bound_for_slot) {
        const int slot = first_free_slot();
        if (slot != no_free_slot) place(index, slot);
        return;
    }
    send_home(index);
}

int level_controller::tile_for(int slot) const {
    int from_a_slot = -1;
    for (int t = 0; t < int(tiles.size()) && t < int(tile_slot.size()); ++t) {
        if (letter_on(t) != answer[std::size_t(slot)]) continue;
        if (tiles[std::size_t(t)].require(rt(), "tile").require<tile_flight>().flying()) continue;
        const int at = tile_slot[std::size_t(t)];
        if (at == not_placed) return t;
        if (from_a_slot < 0 && !slot_bought[std::size_t(at)] && !holds_right_tile(at)) from_a_slot = t;
    }
    return from_a_slot;
}

void level_controller::fill_bought_slots() {
    for (int s = 0; s < int(slot_bought.size()); ++s) {
        if (!slot_bought[std::size_t(s)]) continue;
        if (holds_right_tile(s)) {
            core::letter_of(tiles[std::size_t(slot_tile[std::size_t(s)])].require(rt(), "tile")).color =
                core::colors::hinted_letter;
            continue;
        }
        const int there = slot_tile[std::size_t(s)];
        if (there != free_slot) {
            // A wrong tile makes way once it has landed.
            if (!tiles[std::size_t(there)].require(rt(), "tile").require<tile_flight>().flying()) send_home(there);
            continue;
        }
        const int tile = tile_for(s);
        if (tile < 0) continue;  // every tile with the letter is in flight: the next frame
        // A tile that stands wrong in another slot comes home first, then flies in.
        if (tile_slot[std::size_t(tile)] == not_placed)
            place(tile, s);
        else
            send_home(tile);
    }
}

void level_controller::reveal_clue(int index) {
    if (index != next_clue || !in_range(clues, index)) return;
    auto& entry = clues[std::size_t(index)].require(rt(), "clue");
    auto& text_holder = first_child(entry);
    text_holder.require<engine::text>().set_enabled(true);
    // Shapes the clue when it first runs.
    text_holder.require<audio::shaping_label>().set_enabled(true);
    if (entry.children().size() < 2) throw engine::missing_object(entry.name() + " (no kind)");
    first_child_text(*entry.children()[1]).set_enabled(true);
    ++next_clue;
}

int level_controller::slot_to_buy() const {
    for (int s = 0; s < int(answer.size()) && s < int(slots.size()); ++s)
        if (!slot_bought[std::size_t(s)] && !holds_right_tile(s)) return s;
    return no_free_slot;
}

void level_controller::buy_slot(int slot) {
    first_child_text(slots[std::size_t(slot)].require(rt(), "slot")).content = answer[std::size_t(slot)];
    slot_bought[std::size_t(slot)] = true;
}

void level_controller::buy_letter() {
    if (!core::can_buy(rt(), letter_hint_price)) return;
    const int slot = slot_to_buy();
    // Every letter is bought or in place: nothing to show, nothing charged.
    if (slot == no_free_slot) return;
    buy_slot(slot);
    core::buy(*this, end, letter_hint_price);
}

void level_controller::buy_word() {
    if (!core::can_buy(rt(), word_hint_price)) return;
    if (slot_to_buy() == no_free_slot) return;
    for (int s = 0; s < int(answer.size()) && s < int(slots.size()); ++s)
        if (!slot_bought[std::size_t(s)]) buy_slot(s);
    core::buy(*this, end, word_hint_price);
}

void level_controller::show_wrong_row() {
    if (!wrong_row_to_show) return;
    std::vector<engine::game_object*> placed;
    for (const int tile : slot_tile) {
        if (!in_range(tiles, tile)) {
            wrong_row_to_show = false;  // a tile has left the row since: it is not wrong any more
            return;
        }
        auto& piece = tiles[std::size_t(tile)].require(rt(), "tile");
        // The shake waits for the last tile to land, so it moves no tile in flight.
        if (piece.require<tile_flight>().flying()) return;
        placed.push_back(&piece);
    }
    wrong_row_to_show = false;
    core::show_wrong_move(placed);
}

void level_controller::check_word() {
    bool right = !answer.empty();
    for (std::size_t i = 0; i < answer.size() && right; ++i) {
        const int tile = in_range(slot_tile, int(i)) ? slot_tile[i] : free_slot;
        right = in_range(tiles, tile) &&
                core::letter_of(tiles[std::size_t(tile)].require(rt(), "tile")).content == answer[i];
    }
    if (!right) {
        tint_background(wrong_tint);
        engine::log_info("YOU lost");
        wrong_row_to_show = true;
        return;
    }
    engine::log_info("YOU WIN");
    tint_background(win_tint);
    std::vector<engine::game_object*> placed;
    for (std::size_t i = 0; i < answer.size(); ++i) placed.push_back(tiles[std::size_t(slot_tile[i])].get(rt()));
    core::pulse_in_turn(placed, core::found_pulse);
    core::end_level(*this, end, {end_panel, win_sound});
}

}  // namespace modes::letter_placement
