#include "shell/level_map.hpp"

#include <algorithm>

#include "audio/sound_master.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "shell/level_progress.hpp"
#include "shell/map_layout.hpp"

namespace shell {

using engine::vec2;

engine::component_ref<level_map> level_map::instance;
int level_map::chosen_level = 1;
int level_map::highest_passed = 0;

void level_map::reset_class_state() {
    instance.reset();
    chosen_level = 1;
    highest_passed = 0;
}

void level_map::awake() {
    if (instance) {
        rt().destroy(object());
        return;
    }
    instance = this;
}

void level_map::start() {
    auto& prefs = rt().prefs();
    highest_passed = prefs.get_int(core::keys::levels_unlocked);
    engine::log_info("Map controller started");
    auto* layout = object().get<map_layout>();
    if (!layout) {
        engine::log_error("No <MapMaker> component. Add <MapMaker.>");
        return;
    }
    if (layout->sections.empty()) {
        engine::log_error("No Maps. Add Biomes to MapMaker.");
        return;
    }
    std::vector<map_section*> sections;
    for (auto& ref : layout->sections)
        if (auto* section = ref.get()) sections.push_back(section);
    vertical_ = layout->axis == map_axis::vertical;
    if (vertical_) std::reverse(sections.begin(), sections.end());
    buttons.clear();
    for (auto* s : sections)
        for (auto& b : s->buttons) buttons.push_back(b);

    highest_passed = clamp_passed(highest_passed, int(buttons.size()));
    active_button.reset();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = buttons[i].get();
        if (!button) continue;
        const int level = int(i) + 1;
        if (auto* click = button->button.get())
            click->on_click.push_back([ref = engine::component_ref<level_map>(this), level] {
                if (auto* map = ref.get()) map->press(level);
            });
        // Once all are passed, the last one keeps the avatar.
        const bool active = level == chosen_level || level == std::min(highest_passed + 1, int(buttons.size()));
        const bool passed = highest_passed >= level;
        const auto stars_key = core::keys::stars(level);
        const int stars = prefs.has_key(stars_key) ? prefs.get_int(stars_key) : 0;
        button->show_state(active, stars, passed);
        // In level order, so of two active buttons the later one keeps the avatar.
        if (active) active_button = button;
        if (auto* label = button->number.get()) label->content = std::to_string(level);
    }

    for (auto* p = object().parent(); p; p = p->parent()) {
        if (!scroll)
            if (auto* section = p->get<engine::scroll_view>()) scroll = section;
        if (!canvas.get(rt()) && p->get<engine::canvas>()) canvas = p;
    }
    if (scroll_to_active) start_routine(scroll_routine());
}

void level_map::enable_buttons(bool on) {
    for (auto& ref : buttons)
        if (auto* button = ref.get())
            if (auto* click = button->button.get()) click->interactable = on && button->interactable;
}

void level_map::press(int level) {
    if (auto* sounds = audio::sound_master::instance.get())
        sounds->start_routine(sounds->clip_routine(0, sounds->menu_click, {}));
    chosen_level = level;
    engine::log_info("load scene : " + std::to_string(level));
    if (on_level_pressed) on_level_pressed(level);
}

std::optional<float> level_map::scroll_target() const {
    auto* view = scroll.get();
    auto* target = active_button.get();
    if (!view || !target) return std::nullopt;
    const bool vertical = vertical_;
    const auto& content = object();
    const float extent = vertical ? content.transform().size.y : content.transform().size.x;
    const float window = vertical ? view->object().transform().size.y : view->object().transform().size.x;
    if (extent <= window) return std::nullopt;
    // The button's distance from the content's start: its bottom for a vertical map (where the
    // normalized position is 0), its left edge for a horizontal one.
    const vec2 local = target->object().world_position() - content.world_position();
    const float along = vertical ? extent * 0.5f - local.y : extent * 0.5f + local.x;
    return std::clamp((along - window * 0.5f) / (extent - window), 0.f, 1.f);
}

engine::routine level_map::scroll_routine() {
    co_await engine::seconds(0.1);
    auto* view = scroll.get();
    if (!view) {
        engine::log_info("no scrolling rect");
        co_return;
    }
    const auto target = scroll_target();
    if (!target) co_return;
    if (vertical_)
        view->normalized_position.y = *target;
    else
        view->normalized_position.x = *target;
    view->layout();
}

}  // namespace shell
