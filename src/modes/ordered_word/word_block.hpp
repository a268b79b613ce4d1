#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/runtime.hpp"

// The two behaviours of a word block, both on the block object: sending its tiles to the board
// once its word is found, and shaking them when the player traces a wrong word.
namespace modes::ordered_word {

// A right word: the block's tiles stop taking input at once and fly to their board cells, the
// block's empty slots fade out, and the next block is shown three seconds later. After the last
// word there is no block to wait for: the level ends once its tiles have flown.
class block_departure : public engine::component {
public:
    std::vector<engine::object_ref> tiles;       // the dealt letter tiles
    std::vector<engine::object_ref> slot_marks;  // what the tiles rest on in the block

    static constexpr double next_block_delay = 3.0;  // seconds
    static constexpr double last_block_delay = 1.0;  // seconds

    // Once per block; a second call does nothing.
    void depart();
    bool departed() const { return departed_; }

    std::string_view type_name() const override { return "block_departure"; }

private:
    bool departed_ = false;
};

// A wrong word: the block's pop-in stops where the block rests, then each tile's body plays its
// own shake ("false1" for the tile of slot 1, ...), and a second later every body is back at
// rest, however the shakes overlapped.
class wrong_word_shake : public engine::component {
public:
    std::vector<engine::object_ref> parts;  // the shaking bodies, slot 1 first

    static constexpr double settle_delay = 1.0;  // seconds

    void awake() override;
    void shake();
    void settle();

    std::string_view type_name() const override { return "wrong_word_shake"; }

private:
    struct pose {
        engine::vec2 position;
        engine::vec2 scale{1, 1};
        float rotation = 0;
        float alpha = 1;
    };
    static pose pose_of(const engine::game_object& block);
    static void put(engine::game_object& block, const pose& to);
    pose block_rest_;
    std::vector<pose> part_rest_;
};

}  // namespace modes::ordered_word
