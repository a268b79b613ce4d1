#include "core/end_panel.hpp"

#include "core/effects.hpp"
#include "engine/label_text.hpp"
#include "engine/ui.hpp"

namespace core {

std::string end_panel_reward::total_line(int stars) {
    return engine::label_text("مجموع نجومك " + std::to_string(stars), {.arabic_indic_digits = true});
}

void end_panel_reward::show(const level_result& result) {
    for (int i = 0; i < int(stars.size()); ++i) {
        auto* star = stars[std::size_t(i)].get(rt());
        if (!star) continue;
        const bool earned = i < result.stars;
        if (auto* picture = star->get<engine::image>()) picture->tint = earned ? earned_tint : pale_tint;
        if (earned) pop_in(*star, pop_seconds, first_star_delay + star_stagger * i);
    }
    if (auto* label = total.get(rt()))
        count_up(*label, result.total_before, result.total_after, count_seconds, total_line, first_star_delay);
}

}  // namespace core
