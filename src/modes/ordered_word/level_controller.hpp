#pragma once
#include <string>
#include <vector>

#include "core/level_start.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "modes/ordered_word/block_generator.hpp"
#include "modes/ordered_word/content.hpp"

namespace modes::ordered_word {

// The level controller of an ordered-word level, on the level's canvas: at level start it deals
// the words onto their blocks and shows the first block; it shows each next block when asked,
// sells letter hints of the current word, and once the last block has been passed it ends the
// level.
//
// The level state is class-wide and shared with the tile input. It is the controller's own copy
// of the deal, so nothing in it refers into a scene that has gone. Level start sets all of it
// afresh, the hint position too: hints bought on a level left early belong to that level only.
class level_controller : public engine::component {
public:
    static std::vector<std::string> unsolved_words;  // slot paths in block order; the first is current
    static int word_count;                           // the words of the level, also its blocks in use
    static int shown_block;                          // the block shown last, from 0
    static int hint_position;                        // the letter of the current word the next hint shows
    // Tests only: back to the values of a fresh process.
    static void reset_class_state();

    // Set by the scene.
    int level = 1;
    level_content content;  // this level's words and tile turns
    engine::object_ref end_panel;
    engine::object_ref hint_button;
    // Where the deal draws from; empty: the level's own stream of the game's seed.
    slot_draw draw;

    core::level_end_state end;

    void start() override;
    void update() override;
    // Bound to the hint button: shows the next letter of the current word in red for 10 coins.
    void buy_hint();

    // Shows the next block, if there is one, and sends the hints to its first letter.
    static void show_next_block(engine::runtime& rt);
    // The block whose word is being looked for, or null between blocks and after the last.
    static engine::game_object* current_block(const engine::runtime& rt);

    std::string_view type_name() const override { return "level_controller"; }

    static constexpr int hint_price = 10;

private:
    void deal();
    bool dealt_ = false;
};

// The object holding the word blocks, in word order.
inline constexpr const char* blocks_name = "all_words";

}  // namespace modes::ordered_word
