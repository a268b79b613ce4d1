#include "shell/scene_list.hpp"

#include "modes/fill_in/mode.hpp"
#include "modes/letter_placement/mode.hpp"
#include "modes/line_marking/mode.hpp"
#include "modes/ordered_word/mode.hpp"
#include "modes/path/mode.hpp"
#include "modes/tap_to_spell/mode.hpp"
#include "shell/level_wiring.hpp"
#include "shell/menu_scene.hpp"

namespace shell {

std::span<const core::mode_descriptor* const> modes_in_play_order() {
    // One line a mode, in play order.
    // clang-format off
    static constexpr const core::mode_descriptor* modes[] = {
        &modes::path::mode,
        &modes::fill_in::mode,
        &modes::line_marking::mode,
        &modes::tap_to_spell::mode,
        &modes::ordered_word::mode,
        &modes::letter_placement::mode,
    };
    // clang-format on
    static const bool checked = [] {
        for (const auto* m : modes) core::check_mode(*m);
        return true;
    }();
    (void)checked;
    return modes;
}

std::vector<engine::scene_entry> scene_list() {
    install_level_wiring();
    std::vector<engine::scene_entry> list;
    list.push_back({"menu", build_menu_scene});
    for (const auto* mode : modes_in_play_order())
        for (auto& e : core::level_scenes(*mode, int(list.size()))) list.push_back(std::move(e));
    return list;
}

int first_scene_of(std::string_view mode) {
    int index = 1;
    for (const auto* m : modes_in_play_order()) {
        if (m->name == mode) return index;
        index += m->level_count;
    }
    return -1;
}

const core::mode_descriptor* mode_at_scene(int index) {
    int first = 1;
    for (const auto* m : modes_in_play_order()) {
        if (index >= first && index < first + m->level_count) return m;
        first += m->level_count;
    }
    return nullptr;
}

}  // namespace shell
