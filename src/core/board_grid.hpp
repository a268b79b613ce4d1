#pragma once
#include <optional>

#include "engine/math.hpp"

namespace core {

// Where cell 1 sits; the cells run along its row away from that corner, then row after row away
// from it. Boards read from the right, so every mode so far starts at a right-hand corner.
enum class first_corner { top_right, bottom_right, top_left, bottom_left };

// The geometry of a board of numbered cells: `rows` of `columns` tiles, numbered from 1 row by row
// starting at `corner`, plus optional extra rows beyond the last numbered one on the far side of
// cell 1's row (line-marking's sixth row above cells 1 to 7 is numbered 36 to 42, cell 36 over
// cell 1). Positions are relative to the board's centre, in canvas units, y down.
struct board_grid {
    int rows = 5;
    int columns = 7;
    first_corner corner = first_corner::top_right;
    float pitch = 108;    // centre to centre
    int rows_before = 0;  // extra rows on the side of cell 1's row, numbered after the main rows

    int main_cells() const { return rows * columns; }
    int cell_count() const { return (rows + rows_before) * columns; }
    int total_rows() const { return rows + rows_before; }
    bool contains(int cell) const { return cell >= 1 && cell <= cell_count(); }

    // Row 0 is the row of cell 1 (the extra rows are -1, -2, ...); column 0 is cell 1's column.
    struct place {
        int row, column;
    };
    std::optional<place> place_of(int cell) const;
    std::optional<int> cell_at(place where) const;
    // The centre of a cell on the board; the whole board, extra rows included, is centred.
    engine::vec2 position(int cell) const;
    // The board's size in canvas units, from outer tile edge to edge for tiles of `tile` size.
    engine::vec2 extent(float tile) const;
};

}  // namespace core
