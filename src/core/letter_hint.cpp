#include "core/letter_hint.hpp"

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace core {

void buy_letter_hint(engine::component& seller, level_end_state& level, found_words& state, int price) {
    if (state.words_left <= 0 || state.hint_order.empty()) return;
    if (!can_buy(seller.rt(), price)) return;
    // A word whose letters are all bought needs no more: the hint moves on to the next hidden one.
    for (const auto& word : state.hint_order) {
        const auto cells = split_path(word);
        std::size_t next = 0;
        while (next < cells.size() && state.is_hinted(cells[next])) ++next;
        if (next == cells.size()) continue;
        const std::string& cell = cells[next];
        auto& letter = letter_of(seller.require(cell));
        if (!buy(seller, level, price)) return;
        engine::log_info(cell);
        letter.color = colors::hinted_letter;
        state.hinted.push_back(cell);
        state.hint_position = int(next) + 1;
        return;
    }
}

void show_letter_traced(engine::game_object& tile, const found_words& state) {
    letter_of(tile).color = state.is_hinted(tile.name()) ? engine::ui_color{colors::hinted_letter}
                                                         : engine::ui_color{colors::traced_letter};
}

}  // namespace core
