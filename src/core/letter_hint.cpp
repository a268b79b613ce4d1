#include "core/letter_hint.hpp"

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace core {

void buy_letter_hint(engine::component& seller, found_words& state, int price) {
    if (state.words_left <= 0 || state.hint_order.empty()) return;
    if (!can_buy(seller.rt(), price, price_rule::balance_above_zero)) return;
    const auto cells = split_path(state.hint_order.front());
    std::size_t next = 0;
    while (next < cells.size() && state.is_hinted(cells[next])) ++next;
    state.hint_position = int(next);
    if (next == cells.size()) return;
    const std::string& cell = cells[next];
    auto& letter = letter_of(seller.require(cell));
    if (!buy(seller, price, price_rule::balance_above_zero)) return;
    engine::log_info(cell);
    letter.color = colors::hinted_letter;
    state.hinted.push_back(cell);
    state.hint_position = int(next) + 1;
}

void show_letter_traced(engine::game_object& tile, const found_words& state) {
    letter_of(tile).color = state.is_hinted(tile.name()) ? engine::ui_color{colors::hinted_letter}
                                                         : engine::ui_color{colors::traced_letter};
}

}  // namespace core
