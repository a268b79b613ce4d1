#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/runtime.hpp"
#include "modes/fill_in/level_table.hpp"
#include "modes/fill_in/selected_word.hpp"

namespace modes::fill_in {

// The level controller of a fill-in level, on the object holding the level's canvas: it loads
// the level's word, shows the selected word's letter bank on the ten letter buttons, fills the
// word's blank tiles from them (letter entry, clear, paid hint) and ends the level once the word
// is complete, every tile holding its answer letter. A letter button shows as used while a letter
// it entered stands on the board; a word filled to its last tile but wrong shakes and flashes.
//
// The level state is class-wide and shared with the board input (tile_input); each level start
// of this mode replaces it, the selection included, so nothing of an earlier level reaches the
// new board.
class level_controller : public engine::component {
public:
    static std::vector<level_row> words;  // the level's words in list order (one in every level)
    static int words_left;                // 1 until the word is complete; 0 ends the level
    static selected_word selection;
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    // Selects word `i` of the level's list with the fill position at its first tile.
    static void select(std::size_t i);
    // Whether every tile of the selected word holds its answer letter.
    bool word_complete() const;

    // Set by the scene.
    int level = 0;
    engine::object_ref end_panel;
    std::array<engine::object_ref, bank_size> letter_buttons;  // "1." to "10.", in bank order

    // Per tile (by name) that holds a letter entered from a button: that button's bank position.
    std::map<std::string, int, std::less<>> entered_from;

    core::level_end_state end;

    void start() override;
    void update() override;

    // Bound to letter button n + 1: puts bank letter n into the next blank tile of the word.
    void enter_letter(int n);
    // Bound to the clear button: empties the last tile the player entered a letter into.
    void clear_letter();
    // Bound to the hint button: puts the right letter into the next blank tile for 10 coins.
    void buy_hint();

    std::string_view type_name() const override { return "level_controller"; }

    static constexpr int hint_price = 10;

private:
    // Moves the fill position over the tiles that show a letter; true when it stops on a blank.
    bool reach_blank() const;
    // Puts `letter` in red on the blank tile at the fill position and moves past it; completes
    // the word when that was its last wrong or missing letter.
    void place(const std::string& letter);
    void complete_word();
    // Every tile of the word holds a letter, not all of them right: the word shakes.
    void show_if_wrong() const;
    void show_bank();
    // A button's used look while a letter it entered is on the board, its own size otherwise.
    void show_button_use(int n);

    std::array<engine::vec2, bank_size> button_rest_size_{};
    int logged_balance_ = 0;
    bool balance_logged_ = false;
};

}  // namespace modes::fill_in
