#pragma once
#include <algorithm>
#include <optional>
#include <span>

// The modes' trace colour tables, indexed by the number of words left. A count can fall outside a
// table (a level with more words than colours, or none left); modes differ on what happens then,
// so the lookup says "none" and each mode keeps to its own rule.
namespace core {

template <class Colour>
std::optional<Colour> colour_at(std::span<const Colour> table, int index) {
    if (index < 0 || index >= int(table.size())) return std::nullopt;
    return table[std::size_t(index)];
}

// The nearest end of the table for a count outside it.
template <class Colour>
Colour clamped_colour_at(std::span<const Colour> table, int index) {
    return table[std::size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

}  // namespace core
