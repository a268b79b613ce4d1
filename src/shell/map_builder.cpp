#include "shell/map_builder.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/colors.hpp"
#include "core/mode.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "shell/level_progress.hpp"
#include "shell/map_artwork.hpp"
#include "shell/map_avatar.hpp"
#include "shell/map_button.hpp"
#include "shell/map_layout.hpp"
#include "shell/scene_list.hpp"

namespace shell {
namespace {

using engine::game_object;
using engine::vec2;
using engine::build::label;
using engine::build::picture;
namespace colors = core::colors;

constexpr float button_size = 120;
constexpr float button_step = 205;    // along the road, from one button to the next
constexpr float row_rise = 250;       // between one row of the road and the next
constexpr float road_inset = 205;     // from the section's side edges to where a row turns
constexpr float bottom_margin = 130;  // below the first button
constexpr float top_clearance = 115;  // from the highest button's centre up to the heading: its stars
constexpr float row_wave = 28;        // how far a row dips and rises on its way across

// The road: rows across the section, the first read from the right, joined by half turns, with a
// gentle wave along each row. The point `along` units from its start, y upwards from the first row.
vec2 road_point(float along, float side) {
    const float radius = row_rise * 0.5f, row = 2 * side, turn = 3.14159265f * radius;
    const int row_index = int(along / (row + turn));
    const float in = along - float(row_index) * (row + turn), y = -float(row_index) * row_rise;
    const float dir = row_index % 2 == 0 ? 1.f : -1.f;  // even rows run right to left
    if (in < row) return {dir * (side - in), y - row_wave * std::sin(2 * 3.14159265f * in / row)};
    const float angle = (in - row) / radius;
    return {-dir * (side + radius * std::sin(angle)), y - radius + radius * std::cos(angle)};
}

map_button& make_map_button(game_object& section, int level) {
    auto& holder = engine::build::button_box(section, "level_" + std::to_string(level), {0, 0},
                                             {button_size, button_size}, "circle", colors::cover);
    auto& button = holder.add<map_button>();
    button.face = holder.get<engine::image>();
    button.button = holder.get<engine::button>();
    // The map writes the number when it starts.
    button.number =
        label(holder, "number", {0, 2}, {button_size, button_size}, "", 54, colors::ink).get<engine::text>();
    button.lock = &picture(holder, "lock", {42, 40}, {46, 46}, "lock", colors::light_text);
    // Stars show only once the map finds the level passed with stars.
    auto star = [&holder](const char* name, vec2 at, float across) {
        auto& star_object = picture(holder, name, at, {across, across}, "star", colors::gold);
        star_object.set_active(false);
        return &star_object;
    };
    button.left_star = star("star_left", {-40, -60}, 38);
    button.middle_star = star("star_middle", {0, -72}, 42);
    button.right_star = star("star_right", {40, -60}, 38);
    return button;
}

// Small dots along the road between each button and the next.
void draw_road(game_object& section, const section_curve& curve, int buttons) {
    if (buttons < 2) return;
    const auto points = curve.spread(3 * buttons - 2);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (i % 3 != 0) picture(section, "road", points[i], {18, 18}, "circle", colors::muted_text);
}

map_section& make_section(game_object& content, const mode_levels& levels, float width) {
    const auto shape = shape_section(levels.count, width);
    auto& holder = content.create_child("section_" + std::string(levels.mode ? levels.mode->name : "levels"));
    holder.transform().size = shape.size;
    if (levels.mode)
        paint_section(holder, levels.mode->title, levels.mode->look);
    else
        paint_section(holder, unclaimed_title, unclaimed_look());
    auto& curve = holder.add<section_curve>();
    curve.set_points(shape.curve);
    auto& section = holder.add<map_section>();
    curve.section = &section;
    section.curve = &curve;
    section.button_count = levels.count;
    section.button_template = [first = levels.first_scene, off = !levels.unplayable.empty()](game_object& parent,
                                                                                             int k) -> map_button& {
        auto& button = make_map_button(parent, first + k);
        button.unplayable = off;
        return button;
    };
    draw_road(holder, curve, levels.count);
    section.create_buttons();
    if (!levels.unplayable.empty()) {
        // Said at the section's foot, where the player comes to it; the log has the file and why.
        auto& note = picture(holder, "unplayable", {0, shape.size.y * 0.5f - 36}, {760, 60}, "button", colors::coral);
        label(note, "unplayable_text", {0, 0}, {720, 56}, "تعذّر تحميل هذه المراحل", 36, colors::light_text);
    }
    return section;
}

void make_avatar(game_object& view) {
    auto& avatar = view.create_child("map_avatar");
    avatar.transform().size = {0, 0};
    avatar.alpha = 0;  // until it has a button to sit on
    picture(avatar, "avatar_point", {0, -62}, {30, 30}, "circle", colors::coral);
    picture(avatar, "avatar_pin", {0, -112}, {92, 92}, "circle", colors::coral);
    auto& face = picture(avatar, "avatar_face", {0, -112}, {70, 70}, "circle", colors::card);
    picture(face, "avatar_star", {0, 0}, {46, 46}, "star", colors::gold);
    auto& motion = avatar.add<map_avatar>();
    motion.face = &face;
    motion.frame = &view;
}

}  // namespace

std::vector<mode_levels> present_levels(const engine::runtime& rt, std::span<const mode_levels> modes) {
    const auto& list = rt.scene_list();
    std::vector<mode_levels> out;
    int next = 1;  // the scene the next level must be, so button n stays scene n
    for (const auto& m : modes) {
        if (m.first_scene != next) break;
        int count = 0;
        while (count < m.count) {
            const int index = m.first_scene + count;
            if (index >= int(list.size()) || list[std::size_t(index)].name != core::level_scene_name(index)) break;
            ++count;
        }
        if (count == 0) break;
        out.push_back({m.mode, m.first_scene, count, m.unplayable});
        next += count;
        if (count < m.count) break;
    }
    return out;
}

std::vector<mode_levels> levels_by_mode(const engine::runtime& rt) {
    std::vector<mode_levels> claimed;
    int first = 1;
    for (const auto* mode : modes_in_play_order()) {
        claimed.push_back({mode, first, mode->level_count});
        first += mode->level_count;
        try {
            mode->load_levels();
        } catch (const engine::content_error& error) {
            claimed.back().unplayable = error.what();
            static std::set<std::string, std::less<>> said;
            if (said.emplace(mode->name).second)
                engine::log_error("the " + std::string(mode->name) + " levels cannot be played: " + error.what());
        }
    }
    // Level scenes no built mode claims still get their buttons, in a plain section of their own.
    const int claimed_end = claimed.empty() ? 1 : claimed.back().first_scene + claimed.back().count;
    const int levels = level_scene_count(rt);
    if (levels >= claimed_end) claimed.push_back({nullptr, claimed_end, levels - claimed_end + 1});
    return present_levels(rt, claimed);
}

section_shape shape_section(int buttons, float width) {
    const float side = width * 0.5f - road_inset;
    // One point for each button, a step apart along the road: the curve through them then spaces
    // the buttons evenly, with no bunching where the road turns.
    std::vector<vec2> points;
    float top = 0;
    for (int i = 0; i < std::max(buttons, 1); ++i) {
        points.push_back(road_point(float(i) * button_step, side));
        top = std::min(top, points.back().y);
    }
    const vec2 size{width, section_heading_depth + top_clearance + (-top) + bottom_margin};
    for (auto& p : points) p.y += size.y * 0.5f - bottom_margin;
    if (points.size() < 2) return {size, points};
    // The curve takes the far end's points as its ends' neighbours, which would bend its first and
    // last steps out of shape: one unit into each, the rest of the step follows its neighbours.
    auto step_in = [](vec2 from, vec2 to) { return from + (to - from) * (1.f / engine::length(to - from)); };
    points.insert(points.begin() + 1, step_in(points[0], points[1]));
    points.insert(points.end() - 1, step_in(points.back(), points[points.size() - 2]));
    return {size, points};
}

level_map& build_level_map(game_object& view, std::span<const mode_levels> modes) {
    const auto present = present_levels(view.rt(), modes);
    // The view takes drags on the map's bare ground.
    view.add<engine::image>("", engine::color32{0, 0, 0, 0});
    auto& scroller = view.add<engine::scroll_view>();
    scroller.normalized_position = {0, 0};
    auto& content = view.create_child("map_content");
    content.transform().size = view.transform().size;
    scroller.content = &content;
    auto& layout = content.add<map_layout>();
    layout.axis = map_axis::vertical;
    auto& map = content.add<level_map>();
    for (auto it = present.rbegin(); it != present.rend(); ++it)
        layout.add_section(
            [&](game_object& into) -> map_section& { return make_section(into, *it, view.transform().size.x); });
    layout.lay_out();
    make_avatar(view);
    return map;
}

}  // namespace shell
