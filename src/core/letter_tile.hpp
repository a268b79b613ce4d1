#pragma once
#include <string>

#include "engine/color.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

// The letter tile every board mode lays out.
//
//   tile "N"        image "tile", tinted by the board (white at rest); a round hit area of the
//                   rest size, whatever size the board shows the tile at
//     "face"        (only with `tinted_face`) a second image the board tints with the tile: the
//                   tile's first child, as the modes that tint "the image of the first child" need
//     "skin"        the resting look: drawn only while the board's tints are all white, so every
//                   trace, found and hint color shows exactly as the board sets it
//     "well"        (only with `well` above 0) a dark well of that share of the tile, always drawn:
//                   the board's tints then show as a rim around it, and the letter sits on the same
//                   dark ground whatever the tint, so any letter color reads on any trace color
//     "letter"      the letter, a base letter drawn in its isolated form because it stands alone
//
// The resting look is a dark face with light letters: the letter colors the modes give (white
// while traced and after a miss, red for a hint) all read clearly on it and on the trace colors.
namespace core {

struct tile_style {
    engine::vec2 size{100, 100};
    engine::color32 rim;      // the skin's edge
    engine::color32 face;     // the skin's middle
    engine::ui_color letter;  // the letter at rest
    float letter_size = 64;
    bool tinted_face = false;
    float well = 0;  // share of the tile; 0 for none
};

// The game's own resting look.
tile_style default_tile_style();

// A tile named `name` at `position` on `parent`, holding `letter`.
engine::game_object& build_letter_tile(engine::game_object& parent, const std::string& name, engine::vec2 position,
                                       const std::string& letter, const tile_style& style = default_tile_style());

// The letter text of a tile: the first text on it or below it, or missing_object.
engine::text& letter_of(engine::game_object& tile);

// Shows its object (the skin) only while the watched images are at the resting white tint, and
// keeps it the size of the tile, which the boards shrink while a trace is over it.
class resting_skin : public engine::component {
public:
    void update() override;
    std::string_view type_name() const override { return "resting_skin"; }
};

// Keeps its object (the well) at its share of the tile's size as the board shrinks the tile.
class tile_well : public engine::component {
public:
    explicit tile_well(float share) : share_(share) {}
    void update() override;
    std::string_view type_name() const override { return "tile_well"; }

private:
    float share_;
};

}  // namespace core
