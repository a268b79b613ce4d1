#pragma once
#include "core/colors.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace shell {

// One level's button on the level map: its number, its lock, three stars, and a face whose color
// says passed, next to play or locked.
class map_button : public engine::component {
public:
    engine::object_ref left_star, middle_star, right_star, lock;
    engine::component_ref<engine::button> button;
    engine::component_ref<engine::text> number;
    engine::component_ref<engine::image> face;
    engine::color32 passed_tint = core::colors::gold;
    engine::color32 active_tint = core::colors::card;
    engine::color32 locked_tint = core::colors::cover;
    engine::color32 number_color = core::colors::ink;
    engine::color32 locked_number_color = core::colors::muted_text;

    // Whether the button may be pressed, as the map last decided; kept so the map can switch
    // every button off and back on.
    bool interactable = false;
    // Its mode's level file cannot be used: its progress shows, with the lock, and it is never pressed.
    bool unplayable = false;

    // Stars show only on a passed level (the middle one from one star, the left from two, the right
    // from three); a passed or active level may be pressed; the others show the lock, as does every
    // level that is unplayable, which is never pressed.
    void show_state(bool active, int stars, bool passed);

    // A tap on a locked level says so: the click, and the button shakes and flashes, padlock and
    // all.
    unsigned pointer_mask() const override { return engine::pointer_click; }
    void on_pointer_click(const engine::pointer_event&) override;

    std::string_view type_name() const override { return "map_button"; }
};

// What a tap on a locked level gives, wherever the level shows: the click, and a shake and flash.
void show_locked(engine::game_object& level_button);

}  // namespace shell
