#pragma once
#include <span>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"

// What every mode shows for a wrong move (a wrong word, a tile that cannot go): the pieces shake
// side to side, dying away, while their images flash red and fade back to the tint they had, in
// under half a second. A player sees at once that the move was read, and that it was wrong.
namespace core {

class wrong_move_effect : public engine::component {
public:
    static constexpr float duration = 0.42f;  // seconds
    static constexpr float amplitude = 14;    // canvas units, at the start
    static constexpr float swings = 3;        // full side-to-side swings over the duration
    static constexpr engine::color32 flash{226, 58, 58, 255};

    // Starts it over; a replay shakes about the same resting place, so a piece never drifts.
    void play();
    bool playing() const { return playing_; }

    void update() override;
    bool moving() const override { return playing_; }
    std::string_view type_name() const override { return "wrong_move_effect"; }

private:
    void finish();
    bool playing_ = false;
    float time_ = 0;
    engine::vec2 rest_position_{};
    // The tint to fade back to, and the last one written: once someone else sets the tint (a new
    // trace over the tile), the flash leaves it alone.
    bool owns_tint_ = false;
    engine::ui_color rest_tint_;
    engine::ui_color written_tint_;
};

// Plays the effect on each piece, adding it where it is missing.
void show_wrong_move(std::span<engine::game_object* const> pieces);

}  // namespace core
