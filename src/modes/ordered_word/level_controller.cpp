#include "modes/ordered_word/level_controller.hpp"

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/level_end.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "engine/animator.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "modes/ordered_word/tile_flight.hpp"
#include "modes/ordered_word/tile_input.hpp"

namespace modes::ordered_word {

std::vector<std::string> level_controller::unsolved_words;
int level_controller::word_count = 0;
int level_controller::shown_block = 0;
int level_controller::hint_position = 0;

namespace {

engine::game_object* block_at(const engine::runtime& rt, int index) {
    auto* blocks = rt.find(blocks_name);
    if (!blocks || index < 0 || index >= int(blocks->children().size())) return nullptr;
    return blocks->children()[std::size_t(index)].get();
}

void show_block(engine::game_object& block) {
    block.set_active(true);
    if (auto* pop_in = block.get<engine::animator>()) {
        pop_in->set_enabled(true);
        pop_in->play("appear");
    }
}

}  // namespace

void level_controller::reset_class_state() {
    unsolved_words.clear();
    word_count = 0;
    shown_block = 0;
    hint_position = 0;
}

void level_controller::deal() {
    auto& blocks = require(blocks_name);
    engine::random_source stream = deal_stream(rt().random(), level);
    const auto deals = deal_level(content, draw ? draw : draw_from(stream));
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < deals.size(); ++k) {
        if (k >= blocks.children().size())
            throw engine::missing_object(std::string(blocks_name) + " block " + std::to_string(k + 1));
        auto& block = *blocks.children()[k];
        const auto& word = content.words[k];
        for (std::size_t i = 0; i < deals[k].slots.size(); ++i) {
            const int slot = deals[k].slots[i];
            const std::string name = std::to_string(slot);
            auto* tile = block.child(name);
            if (!tile) throw engine::missing_object(block.name() + "/" + name);
            if (i + 1 < deals[k].slots.size()) engine::log_info(word.letters[i]);
            core::letter_of(*tile).content = word.letters[i];
            tile->require<tile_flight>().target_cell = word.cells[i];
            tile->set_active(true);
            if (auto* mark = block.child("slot" + name)) mark->set_active(true);
        }
        paths.push_back(deals[k].slot_path);
    }
    unsolved_words = paths;
    word_count = int(paths.size());
}

void level_controller::start() {
    const int balance = core::start_level(*this, end, [this] {
        hint_position = 0;
        deal();
        shown_block = 0;
        if (auto* first = block_at(rt(), 0)) show_block(*first);
        dealt_ = true;
    });
    if (auto* button = hint_button.get(rt())) button->require<engine::button>().interactable = balance >= hint_price;
    if (level == 1) engine::log_info("toven" + std::to_string(word_count));
}

void level_controller::update() {
    // The hint button follows the stored balance, so a credit made while the level is open (a
    // rewarded video) brings it back.
    if (auto* button = hint_button.get(rt()))
        if (auto* hint = button->get<engine::button>()) hint->interactable = core::can_buy(rt(), hint_price);
    // A start cut short before the deal leaves the last level's counts: they end nothing here.
    if (end.done || !dealt_ || shown_block != word_count) return;
    core::end_level(*this, end, {end_panel, tile_input::sounds.win});
}

void level_controller::show_next_block(engine::runtime& rt) {
    ++shown_block;
    if (shown_block >= word_count) return;
    auto* block = block_at(rt, shown_block);
    if (!block) throw engine::missing_object(std::string(blocks_name) + " block " + std::to_string(shown_block + 1));
    show_block(*block);
    hint_position = 0;
}

engine::game_object* level_controller::current_block(const engine::runtime& rt) {
    const int solved = word_count - int(unsolved_words.size());
    if (unsolved_words.empty() || solved != shown_block) return nullptr;
    auto* block = block_at(rt, shown_block);
    return block && block->active_in_hierarchy() ? block : nullptr;
}

void level_controller::buy_hint() {
    if (word_count <= 0 || unsolved_words.empty()) return;
    // Between blocks the next word has no tiles on show yet: nothing to reveal, nothing to pay.
    auto* block = current_block(rt());
    if (!block) return;
    const auto names = core::split_path(unsolved_words.front());
    if (hint_position >= int(names.size())) return;
    auto* tile = block->child(names[std::size_t(hint_position)]);
    if (!tile) throw engine::missing_object(block->name() + "/" + names[std::size_t(hint_position)]);
    auto& letter = core::letter_of(*tile);
    if (!core::buy(*this, end, hint_price)) return;
    letter.color = core::colors::hinted_letter;
    ++hint_position;
}

}  // namespace modes::ordered_word
