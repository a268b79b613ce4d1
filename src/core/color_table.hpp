#pragma once
#include <algorithm>
#include <optional>
#include <span>

// The modes' trace color tables, indexed by the number of words left. A count can fall outside a
// table (a level with more words than colors, or none left); modes differ on what happens then,
// so the lookup says "none" and each mode keeps to its own rule.
namespace core {

template <class Color>
std::optional<Color> color_at(std::span<const Color> table, int index) {
    if (index < 0 || index >= int(table.size())) return std::nullopt;
    return table[std::size_t(index)];
}

// The nearest end of the table for a count outside it.
template <class Color>
Color clamped_color_at(std::span<const Color> table, int index) {
    return table[std::size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

}  // namespace core
