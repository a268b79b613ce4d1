#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "shell/map_button.hpp"

namespace shell {

// The level map on the map's content object, beside its map_layout. When its scene starts it
// numbers the sections' buttons 1, 2, 3, ... in play order (a vertical map from its last section,
// the bottom one; a horizontal map from its first), shows which levels are passed, which one is
// next and which are locked, shows the stars of passed levels and scrolls the view to the active
// button. Button N stands for the level scene at index N.
class level_map : public engine::component {
public:
    std::vector<engine::component_ref<map_button>> buttons;  // index i is level i + 1
    engine::component_ref<map_button> active_button;         // where the avatar sits
    engine::object_ref canvas;                               // the canvas above the map
    engine::component_ref<engine::scroll_view> scroll;       // the view the map scrolls in
    bool scroll_to_active = true;
    // What a press does after the map has recorded it (the menu opens the level here).
    std::function<void(int level)> on_level_pressed;

    // Class-wide, for the whole process.
    static engine::component_ref<level_map> instance;
    static int chosen_level;          // the level whose button was pressed last; 1 at start
    static int highest_passed;        // "LevelsUnlocked" as the map last read it, clamped to its buttons
    static void reset_class_state();  // tests only

    // Every button may be pressed when `on` and it was left pressable by the last build.
    void enable_buttons(bool on);
    // Where the scroll routine puts the view: the normalized position that brings the active
    // button to the middle of the view, as near as the ends allow; none when there is no active
    // button or nothing to scroll.
    std::optional<float> scroll_target() const;

    void awake() override;
    void start() override;
    std::string_view type_name() const override { return "level_map"; }

private:
    void press(int level);
    engine::routine scroll_routine();
    bool vertical_ = true;  // the layout's axis, as the last start read it
};

}  // namespace shell
