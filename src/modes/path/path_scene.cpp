#include "modes/path/path_scene.hpp"

#include "core/colors.hpp"
#include "core/letters.hpp"
#include "core/level_frame.hpp"
#include "core/word_path.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/shaper.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/tile_input.hpp"

namespace modes::path {
namespace {

using engine::game_object;
using engine::vec2;
namespace colors = core::colors;

constexpr float cell_pitch = 108;    // tiles are 100 x 100 with a small gap
constexpr float board_scale = 1.3f;  // so the board fills the width of the canvas

// Decoration is drawn, never hit: pictures without `hit`.
using engine::build::picture;

// The warm face of a tile at rest. The board gives resting tiles the tint (255, 255, 255, 255)
// and traced or found ones a trace colour; the face shows only over the resting tint, so trace
// colours stay exactly as the board sets them.
class tile_face : public engine::component {
public:
    void update() override {
        auto& tile = *object().parent();
        auto& face = object().require<engine::image>();
        face.set_enabled(tile.require<engine::image>().tint == colors::white);
        object().tf().size = tile.tf().size;
    }
    std::string_view type_name() const override { return "tile_face"; }
};

void add_sound(game_object& parent, const char* name, engine::runtime& rt) {
    auto& o = parent.create_child(name);
    o.tf().size = {0, 0};
    auto& src = o.add<engine::audio_source>();
    if (auto* clips = rt.service<engine::clip_library>()) src.clip = clips->get(name);
}

void build_board(game_object& board, const level_content& level) {
    board.tf().scale = {board_scale, board_scale};
    picture(board, "board_back", {0, 0}, {board_columns * cell_pitch + 28, board_rows * cell_pitch + 28}, "panel",
            colors::board_back);
    for (int cell = 1; cell <= cell_count; ++cell)
        picture(board, "slot", cell_position(cell), {100, 100}, "tile", colors::board_slot);
    for (int cell = 1; cell <= cell_count; ++cell) {
        auto& tile = board.create_child(std::to_string(cell));
        tile.tf().position = cell_position(cell);
        tile.tf().size = {100, 100};
        tile.add<engine::image>("tile", colors::white);
        picture(tile, "face", {0, 0}, {100, 100}, "tile", colors::tile_face).add<tile_face>();
        auto& letter = tile.create_child("letter");
        letter.tf().size = {100, 100};
        letter.add<engine::text>(engine::isolated_form(level.cell[std::size_t(cell - 1)]), 64, colors::ink);
        tile.add<tile_input>();
    }
}

// The words in list order, the first at the right. Each slot holds the shaped word under its
// cover "text" + k, which shows one dot per letter until the word is found.
void build_word_list(game_object& panel, const level_content& level, const engine::text_shaper& shaper) {
    const int n = int(level.words.size());
    const int columns = n <= 4 ? n : (n + 1) / 2;
    const int rows = (n + columns - 1) / columns;
    const vec2 area = core::panel_area;
    const float pitch_x = (area.x - 40) / float(columns);
    const vec2 slot{pitch_x - 16, 118};
    const float top = rows == 1 ? 20.f : -50.f;

    auto& heading = panel.create_child("words_heading");
    heading.tf().position = {0, -area.y * 0.5f + 50};
    heading.tf().size = {area.x - 60, 60};
    heading.add<engine::text>(shaper.shape("الكلمات المخفية"), 40, colors::muted_text);

    for (int k = 0; k < n; ++k) {
        const int row = k / columns;
        const int col = k % columns;
        // Rows that are not full stay centred.
        const int in_row = std::min(columns, n - row * columns);
        const float x = (float(in_row - 1) * 0.5f - float(col)) * pitch_x;
        auto& holder = picture(panel, "word_slot", {x, top + float(row) * 150}, slot, "button", colors::board_slot);
        auto& word = holder.create_child("word");
        word.tf().size = slot - vec2{20, 10};
        word.add<engine::text>(shaper.shape(level.words[std::size_t(k)]), 52, colors::gold);

        auto& cover = picture(holder, "text" + std::to_string(k + 1), {0, 0}, slot, "button", colors::cover);
        const auto letters = core::split_path(level_words(level.level)[std::size_t(k)]).size();
        const float dot_pitch = std::min(24.f, (slot.x - 30) / float(letters));
        for (std::size_t d = 0; d < letters; ++d) {
            const float dx = (float(letters - 1) * 0.5f - float(d)) * dot_pitch;
            picture(cover, "dot", {dx, 0}, {16, 16}, "circle", colors::cover_dot);
        }
    }
}

}  // namespace

vec2 cell_position(int cell) {
    const int row = (cell - 1) / board_columns;
    const int col = (cell - 1) % board_columns;
    return {(float(board_columns - 1) * 0.5f - float(col)) * cell_pitch,
            (float(row) - float(board_rows - 1) * 0.5f) * cell_pitch};
}

void build_level_scene(engine::scene& s, int level, const path_content& content) {
    const level_content& lc = content.level(level);
    auto& rt = s.rt();
    const core::level_frame frame = core::build_level_frame(s, {level, lc.theme});

    auto& controller = frame.canvas.add<level_controller>();
    controller.level = level;
    controller.end_panel = &frame.end_panel;
    add_sound(frame.canvas, "move", rt);
    add_sound(frame.canvas, "win", rt);

    build_board(frame.board, lc);
    build_word_list(frame.panel, lc, rt.shaper());

    engine::component_ref<level_controller> hints(&controller);
    frame.hint_button.require<engine::button>().on_click.push_back([hints] {
        if (auto* h = hints.get()) h->buy_hint();
    });
}

std::vector<engine::scene_entry> scene_entries() {
    std::vector<engine::scene_entry> out;
    for (int n = 1; n <= level_count; ++n)
        out.push_back({"game" + std::to_string(n), [n](engine::scene& s) { build_level_scene(s, n, path_levels()); }});
    return out;
}

}  // namespace modes::path
