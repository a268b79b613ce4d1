#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/level_start.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace modes::letter_placement {

// The level controller of a letter-placement level: a tapped tile flies to the lowest free slot
// and back home when tapped again; once every slot holds a tile, the slots are read against the
// answer. A right word tints the background with `win_tint` and ends the level as every mode
// does (end panel, win sound, unlock, interstitial); a wrong one tints it with `wrong_tint` until a tile leaves its
// slot, which tints it with `retry_tint` and makes a new check due. Clues are revealed strictly in order, and two hints
// buy the answer's letters: one letter for 10 coins, the whole word for 20, from the stored balance. Everything here
// belongs to the level's scene.
//
// A bought letter holds its slot: the letter shows in the slot at once, the right tile flies in
// (a wrong one there goes home first) and stays, in the hint colour, deaf to taps; no tapped tile
// ever covers it, and the word is judged with it. So the word hint finishes the word. A hint buys
// only what the player has not got: the lowest slot that is neither bought nor holding its right
// tile, and nothing at all (nothing charged) when there is none.
//
// Slot i is taken in `slot_taken` exactly when `slot_tile[i]` names a tile, and each placed tile's
// `tile_slot` entry names the slot that holds it. Taps on a tile in flight are ignored, so the
// records always agree with where the tiles come to rest.
class level_controller : public engine::component {
public:
    static constexpr int free_slot = -2;      // a `slot_tile` entry with no tile
    static constexpr int not_placed = -1;     // a `tile_slot` entry of a tile that is not in a slot
    static constexpr int no_free_slot = 999;  // from first_free_slot when every slot is taken

    // Set by the scene.
    std::vector<std::string> answer;        // one letter per slot; its length is the slot count in play
    std::vector<std::string> clue_texts;    // one per clue entry
    std::vector<std::string> tile_letters;  // one per tile
    std::vector<engine::object_ref> clues;  // each: its clue text first, then a box holding its kind
    std::vector<engine::object_ref> tiles;  // each with a tile_flight and its letter
    std::vector<engine::object_ref> slots;  // at least one per letter; each holds its hint letter first
    std::vector<int> tile_slot;             // per tile: the slot it occupies, or not_placed
    engine::object_ref end_panel;
    engine::object_ref win_sound;   // the "win" object
    engine::object_ref background;  // an image whose tint shows the result
    engine::color32 win_tint;
    engine::color32 wrong_tint;
    engine::color32 retry_tint;

    // Working state, set by the level start.
    int next_clue = 0;
    std::vector<bool> slot_taken;
    std::vector<int> slot_tile;     // per slot: the tile recorded there, or free_slot
    std::vector<bool> slot_bought;  // per slot: a hint bought its letter
    bool check_due = true;
    core::level_end_state end;       // the level kit's end, and what the hints cost for the stars
    bool wrong_row_to_show = false;  // a full row read wrong, to shake once its tiles have landed

    void start() override;
    // Brings the right tiles into bought slots, then checks the word on the first frame in which
    // every slot holds a tile after a check became due.
    void update() override;

    // Bound to every tile's button: places the tile or sends it home.
    void tap_tile(engine::game_object& tile);
    // Reveals clue `index` when it is the next one; any other index does nothing.
    void reveal_clue(int index);
    // Hint buttons. Each reads the stored balance and charges only what it covers.
    void buy_letter();
    void buy_word();

    // The lowest slot a tapped tile may go to (not taken, not bought), or no_free_slot.
    int first_free_slot() const;
    void check_word();

    std::string_view type_name() const override { return "level_controller"; }

    // Written on every check of the slots that finds one free.
    static constexpr std::string_view free_slot_line = "-----------------******************---------------------";

private:
    // The mode's own part of the level start: the clues, tiles and slots of the level.
    void load_level();
    // The full row read wrong shakes as every mode's wrong move does, once its tiles have landed.
    void show_wrong_row();
    void tint_background(engine::color32 tint) const;
    // Whether slot `slot` holds a tile with its answer letter.
    bool holds_right_tile(int slot) const;
    // The lowest slot a letter hint would buy, or no_free_slot.
    int slot_to_buy() const;
    void buy_slot(int slot);
    // One step towards each bought slot holding its right tile; tiles in flight are waited for.
    void fill_bought_slots();
    // A tile to bring into `slot`: at rest at home, else at rest in a slot where it is wrong; -1.
    int tile_for(int slot) const;
    void place(int tile, int slot);
    void send_home(int tile);
    const std::string& letter_on(int tile) const;

    bool loaded_ = false;
};

}  // namespace modes::letter_placement
