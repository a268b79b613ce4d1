#pragma once
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "shell/map_button.hpp"
#include "shell/section_curve.hpp"

namespace shell {

// The axis along which a map's sections are stacked.
enum class map_axis { vertical = 0, horizontal = 1 };

// One section of the level map: its artwork, its curve and its level buttons in play order.
// Built once, with its scene.
class map_section : public engine::component {
public:
    // Makes one level button under the section (the k-th, from 0) and returns it.
    using button_maker = std::function<map_button&(engine::game_object& section, int k)>;
    button_maker button_template;
    int button_count = 0;
    std::vector<engine::component_ref<map_button>> buttons;
    bool snap_to_curve = true;
    engine::component_ref<section_curve> curve;  // unset: the curve on this object

    // Makes `button_count` buttons from the template at the section's centre, then places them on
    // the curve when `snap_to_curve` is set.
    void create_buttons();
    // Moves button i to the i-th of as many points spread along the curve as there are buttons.
    void place_on_curve();

    std::string_view type_name() const override { return "map_section"; }
};

// The whole map on its content object: the sections in layout order and the axis that stacks them.
// The level map reads `sections` and `axis`; `lay_out` sizes the content to hold the sections.
class map_layout : public engine::component {
public:
    // Makes one section's object with its artwork under the content and returns its section.
    using section_maker = std::function<map_section&(engine::game_object& content)>;

    map_axis axis = map_axis::vertical;
    std::vector<engine::component_ref<map_section>> sections;  // layout order; an entry may be empty
    map_axis laid_out_axis = map_axis::vertical;               // the axis of the last lay_out

    // Makes a section from a template and appends it to `sections`.
    map_section& add_section(const section_maker& make);
    // Stacks the sections one after another along the axis, the first at the content's start (the
    // top of a vertical map, the left of a horizontal one), and sizes the content to hold them.
    void lay_out();

    std::string_view type_name() const override { return "map_layout"; }
};

}  // namespace shell
