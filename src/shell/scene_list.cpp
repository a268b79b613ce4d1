#include "shell/scene_list.hpp"

#include "modes/fill_in/content.hpp"
#include "modes/fill_in/fill_in_scene.hpp"
#include "modes/letter_placement/content.hpp"
#include "modes/letter_placement/placement_scene.hpp"
#include "modes/line_marking/content.hpp"
#include "modes/line_marking/line_marking_scene.hpp"
#include "modes/ordered_word/content.hpp"
#include "modes/ordered_word/ordered_word_scene.hpp"
#include "modes/path/content.hpp"
#include "modes/path/path_scene.hpp"
#include "modes/tap_to_spell/content.hpp"
#include "modes/tap_to_spell/tap_to_spell_scene.hpp"
#include "shell/level_wiring.hpp"
#include "shell/menu_scene.hpp"

namespace shell {

const std::vector<mode_scenes>& modes_in_play_order() {
    static const std::vector<mode_scenes> modes = {
        {"path", modes::path::scene_entries, [] { modes::path::path_levels(); }},
        {"fill_in", modes::fill_in::scene_entries, [] { modes::fill_in::fill_in_levels(); }},
        {"line_marking", modes::line_marking::scene_entries, [] { modes::line_marking::line_marking_levels(); }},
        {"tap_to_spell", modes::tap_to_spell::scene_entries, [] { modes::tap_to_spell::tap_to_spell_levels(); }},
        {"ordered_word", modes::ordered_word::scene_entries, [] { modes::ordered_word::ordered_word_levels(); }},
        {"letter_placement", modes::letter_placement::scene_entries,
         [] { modes::letter_placement::placement_levels(); }},
    };
    return modes;
}

std::vector<engine::scene_entry> scene_list() {
    install_level_wiring();
    std::vector<engine::scene_entry> list;
    list.push_back({"menu", build_menu_scene});
    for (const auto& mode : modes_in_play_order())
        for (auto& e : mode.entries(int(list.size()))) list.push_back(std::move(e));
    return list;
}

int first_scene_of(std::string_view mode) {
    int index = 1;
    for (const auto& m : modes_in_play_order()) {
        if (m.name == mode) return index;
        index += int(m.entries(index).size());
    }
    return -1;
}

}  // namespace shell
