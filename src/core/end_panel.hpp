#pragma once
#include <array>
#include <string>

#include "core/effects.hpp"
#include "core/level_end.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace core {

// On the end panel: what the level earned. Its stars light one by one once the card has landed,
// in the order the map's buttons show them (the middle one for one star, the left for two, the
// right for three), each popping into place, while the stars not earned stay pale; the total of
// every level's stars counts up to its new value.
class end_panel_reward : public engine::component {
public:
    std::array<engine::object_ref, 3> stars;  // middle, left, right
    engine::object_ref total;                 // a label

    static constexpr double first_star_delay = 0.6;  // the card's pop is over by then
    static constexpr double star_stagger = 0.2;
    static constexpr double count_seconds = 0.6;
    // All of it has settled before the interstitial may cover it.
    static_assert(first_star_delay + 2 * star_stagger + pop_seconds < win_pause_seconds);
    static_assert(first_star_delay + count_seconds < win_pause_seconds);
    static constexpr engine::color32 earned_tint{244, 192, 84, 255};
    static constexpr engine::color32 pale_tint{222, 210, 188, 255};

    void show(const level_result& result);
    // What the total's label reads.
    static std::string total_line(int stars);
    std::string_view type_name() const override { return "end_panel_reward"; }
};

}  // namespace core
