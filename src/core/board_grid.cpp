#include "core/board_grid.hpp"

namespace core {

std::optional<board_grid::place> board_grid::place_of(int cell) const {
    if (!contains(cell)) return std::nullopt;
    const int i = cell - 1;
    if (i < main_cells()) return place{i / columns, i % columns};
    const int extra = i - main_cells();
    return place{-(extra / columns) - 1, extra % columns};
}

std::optional<int> board_grid::cell_at(place where) const {
    if (where.column < 0 || where.column >= columns || where.row >= rows || where.row < -rows_before)
        return std::nullopt;
    if (where.row >= 0) return where.row * columns + where.column + 1;
    return main_cells() + (-where.row - 1) * columns + where.column + 1;
}

engine::vec2 board_grid::position(int cell) const {
    const auto where = place_of(cell);
    if (!where) return {};
    const bool from_right = corner == first_corner::top_right || corner == first_corner::bottom_right;
    const bool from_top = corner == first_corner::top_right || corner == first_corner::top_left;
    // Visual column and row counted from the left and from the top of the whole board.
    const int col = from_right ? columns - 1 - where->column : where->column;
    const int row_from_first = where->row + rows_before;  // 0 is the outermost extra row
    const int row = from_top ? row_from_first : total_rows() - 1 - row_from_first;
    return {(float(col) - float(columns - 1) * 0.5f) * pitch, (float(row) - float(total_rows() - 1) * 0.5f) * pitch};
}

engine::vec2 board_grid::extent(float tile) const {
    return {float(columns - 1) * pitch + tile, float(total_rows() - 1) * pitch + tile};
}

}  // namespace core
