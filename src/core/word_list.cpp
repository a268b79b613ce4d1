#include "core/word_list.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/level_frame.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace core {

std::vector<word_slot> build_word_slots(engine::game_object& panel, int count, const std::string& heading) {
    using engine::vec2;
    const int columns = count <= 4 ? count : (count + 1) / 2;
    const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
    const vec2 area = panel_area;
    const float pitch_x = (area.x - 40) / float(std::max(columns, 1));
    const vec2 slot{pitch_x - 16, 118};
    const float top = rows == 1 ? 20.f : -50.f;

    auto& title = panel.create_child("words_heading");
    title.transform().position = {0, -area.y * 0.5f + 50};
    title.transform().size = {area.x - 60, 60};
    title.add<engine::text>(heading, 40, colors::muted_text);

    std::vector<word_slot> out;
    for (int k = 0; k < count; ++k) {
        const int row = k / columns;
        const int col = k % columns;
        const int in_row = std::min(columns, count - row * columns);
        const float x = (float(in_row - 1) * 0.5f - float(col)) * pitch_x;
        auto& holder =
            engine::build::picture(panel, "word_slot", {x, top + float(row) * 150}, slot, "button", colors::board_slot);
        out.push_back({holder, slot});
    }
    return out;
}

engine::game_object& build_word_cover(engine::game_object& holder, const std::string& name, engine::vec2 slot,
                                      std::size_t letters, float max_pitch) {
    using engine::build::picture;
    auto& cover = picture(holder, name, {0, 0}, slot, "button", colors::cover);
    const float dot_pitch = std::min(max_pitch, (slot.x - 30) / float(letters));
    for (std::size_t d = 0; d < letters; ++d) {
        const float dx = (float(letters - 1) * 0.5f - float(d)) * dot_pitch;
        picture(cover, "dot", {dx, 0}, {16, 16}, "circle", colors::cover_dot);
    }
    return cover;
}

}  // namespace core
