#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace core {

// A word mode's level table in code: row n - 1 holds level n's word paths in list order.
template <std::size_t levels>
using word_rows = std::array<std::vector<std::string_view>, levels>;

// Level n's row; empty for a number outside the table.
template <std::size_t levels>
std::span<const std::string_view> row_of(const word_rows<levels>& rows, int level) {
    if (level < 1 || level > int(levels)) return {};
    return rows[std::size_t(level - 1)];
}

}  // namespace core
