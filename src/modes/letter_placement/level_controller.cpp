#include "modes/letter_placement/level_controller.hpp"

#include "audio/music.hpp"
#include "core/coin_purchase.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/level_start.hpp"
#include "core/preference_keys.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/letter_placement/level_table.hpp"
#include "modes/letter_placement/tile_flight.hpp"

namespace modes::letter_placement {
namespace {

engine::game_object& resolve(const engine::runtime& rt, const engine::object_ref& ref, std::string_view what) {
    if (auto* found = ref.get(rt)) return *found;
    throw engine::missing_object(std::string(what));
}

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
    next_clue = 0;
    slot_taken.assign(answer.size(), false);
    slot_tile.assign(answer.size(), free_slot);
    for (std::size_t i = 0; i < clues.size() && i < clue_texts.size(); ++i)
        first_child_text(resolve(rt(), clues[i], "clue")).content = clue_texts[i];
    for (std::size_t i = 0; i < tiles.size() && i < tile_letters.size(); ++i) {
        auto& tile = resolve(rt(), tiles[i], "tile");
        core::letter_of(tile).content = tile_letters[i];
        tile.require<tile_flight>().tile_index = int(i);
    }
    for (std::size_t i = 0; i < answer.size() && i < slots.size(); ++i)
        resolve(rt(), slots[i], "slot").set_active(true);
    reveal_clue(0);
    // The balance a hint spends, on show from the start.
    core::isolated_step(*this, "coin label",
                        [this] { core::show_balance(*this, rt().prefs().get_int(core::keys::coins)); });
}

void level_controller::update() {
    if (first_free_slot() == no_free_slot && check_due) {
        check_word();
        check_due = false;
    }
}

int level_controller::first_free_slot() const {
    for (std::size_t i = 0; i < slot_taken.size(); ++i) {
        if (!slot_taken[i]) {
            engine::log(engine::log_level::debug, free_slot_line);
            return int(i);
        }
    }
    return no_free_slot;
}

int level_controller::lowest_unrecorded_slot() const {
    for (std::size_t i = 0; i < slot_tile.size(); ++i)
        if (slot_tile[i] == free_slot) return int(i);
    return no_free_slot;
}

void level_controller::tint_background(engine::color32 tint) const {
    resolve(rt(), background, "background").require<engine::image>().tint = tint;
}

void level_controller::tap_tile(engine::game_object& tile) {
    auto& flight = tile.require<tile_flight>();
    // A tile still flying finishes first: a tap now would record a slot the tile never reaches.
    if (flight.flying) return;
    const int index = flight.tile_index;
    if (!in_range(tile_slot, index)) return;
    if (!flight.bound_for_slot) {
        const int slot = first_free_slot();
        if (slot == no_free_slot) return;
        auto& target = resolve(rt(), slots[std::size_t(slot)], "slot");
        slot_taken[std::size_t(slot)] = true;
        flight.fly_to_slot(target);
        tile_slot[std::size_t(index)] = slot;
        slot_tile[std::size_t(slot)] = index;
        return;
    }
    flight.fly_home();
    if (const int slot = tile_slot[std::size_t(index)]; in_range(slot_taken, slot))
        slot_taken[std::size_t(slot)] = false;
    tile_slot[std::size_t(index)] = not_placed;
    for (auto& recorded : slot_tile)
        if (recorded == index) recorded = free_slot;
    check_due = true;
    tint_background(retry_tint);
}

void level_controller::reveal_clue(int index) {
    if (index != next_clue || !in_range(clues, index)) return;
    auto& entry = resolve(rt(), clues[std::size_t(index)], "clue");
    auto& text_holder = first_child(entry);
    text_holder.require<engine::text>().set_enabled(true);
    // Shapes the clue when it first runs.
    text_holder.require<audio::shaping_label>().set_enabled(true);
    if (entry.children().size() < 2) throw engine::missing_object(entry.name() + " (no kind)");
    first_child_text(*entry.children()[1]).set_enabled(true);
    ++next_clue;
}

void level_controller::buy_letter() {
    if (!core::can_buy(rt(), letter_hint_price, core::price_rule::balance_covers_price)) return;
    const int slot = lowest_unrecorded_slot();
    // Every slot holds a tile: nothing to show, nothing charged.
    if (slot == no_free_slot || !in_range(answer, slot) || !in_range(slots, slot)) return;
    first_child_text(resolve(rt(), slots[std::size_t(slot)], "slot")).content = answer[std::size_t(slot)];
    core::buy(*this, letter_hint_price, core::price_rule::balance_covers_price);
}

void level_controller::buy_word() {
    if (!core::can_buy(rt(), word_hint_price, core::price_rule::balance_covers_price)) return;
    for (std::size_t i = 0; i < answer.size() && i < slots.size(); ++i)
        first_child_text(resolve(rt(), slots[i], "slot")).content = answer[i];
    core::buy(*this, word_hint_price, core::price_rule::balance_covers_price);
}

void level_controller::check_word() {
    bool right = !answer.empty();
    for (std::size_t i = 0; i < answer.size() && right; ++i) {
        const int tile = in_range(slot_tile, int(i)) ? slot_tile[i] : free_slot;
        right = in_range(tiles, tile) &&
                core::letter_of(resolve(rt(), tiles[std::size_t(tile)], "tile")).content == answer[i];
    }
    if (!right) {
        tint_background(wrong_tint);
        engine::log_info("YOU lost");
        return;
    }
    engine::log_info("YOU WIN");
    tint_background(win_tint);
    // Like every mode's level end, a solved level moves the unlock progress on, once.
    if (!progress_recorded) {
        progress_recorded = true;
        core::raise_unlock_progress(rt());
    }
    resolve(rt(), end_panel, "end panel").set_active(true);
}

}  // namespace modes::letter_placement
