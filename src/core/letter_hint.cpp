#include "core/letter_hint.hpp"

#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace core {

void buy_letter_hint(engine::component& seller, level_end_state& level, int words_left,
                     const std::vector<std::string>& hint_order, int& hint_position, int price) {
    if (words_left <= 0 || hint_order.empty()) return;
    if (!can_buy(seller.rt(), price, price_rule::balance_above_zero)) return;
    const auto cells = split_path(hint_order.front());
    if (hint_position < int(cells.size())) {
        const std::string& cell = cells[std::size_t(hint_position)];
        auto& letter = letter_of(seller.require(cell));
        if (!buy(seller, level, price, price_rule::balance_above_zero)) return;
        engine::log_info(cell);
        letter.color = colors::hinted_letter;
    }
    ++hint_position;
}

}  // namespace core
