#include "modes/letter_placement/placement_scene.hpp"

#include <algorithm>
#include <string>

#include "audio/music.hpp"
#include "core/colors.hpp"
#include "core/first_level_guide.hpp"
#include "core/letter_tile.hpp"
#include "core/level_frame.hpp"
#include "core/level_sound.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "modes/letter_placement/level_controller.hpp"
#include "modes/letter_placement/level_table.hpp"
#include "modes/letter_placement/mode.hpp"
#include "modes/letter_placement/tile_flight.hpp"

namespace modes::letter_placement {
namespace {

using engine::game_object;
using engine::vec2;
using engine::build::label;
using engine::build::picture;
namespace colors = core::colors;

constexpr float tile_size = 112;
constexpr float slot_pitch = 124;
constexpr float tile_pitch = 150;
constexpr float row_pitch = 160;
constexpr float slot_row_y = -250;
constexpr float tray_y = 130;
constexpr int tiles_per_row = 6;

constexpr engine::color32 win_tint{30, 92, 64, 255};
constexpr engine::color32 wrong_tint{104, 32, 44, 255};
constexpr engine::color32 retry_tint = colors::background;

// The mark a clue card shows until its clue is revealed: bright on the card that a tap opens next.
class clue_cover : public engine::component {
public:
    engine::component_ref<level_controller> controller;
    int index = 0;
    void update() override {
        auto* live = controller.get();
        if (!live) return;
        auto& mark = object().require<engine::text>();
        mark.set_enabled(index >= live->next_clue);
        mark.color = index == live->next_clue ? engine::ui_color{colors::gold} : engine::ui_color{colors::cover};
    }
    std::string_view type_name() const override { return "clue_cover"; }
};

// A small, fixed scatter, so the tiles lie like a handful of letters rather than a grid.
vec2 scatter(int tile) { return {float((tile * 37) % 21 - 10), float((tile * 53) % 25 - 12)}; }

void build_board(game_object& board, const level_content& level, level_controller& controller) {
    const int letters = int(level.answer.size());
    picture(board, "slot_rail", {0, slot_row_y}, {float(letters) * slot_pitch + 40, tile_size + 40}, "panel",
            colors::board_back);
    for (int i = 0; i < level.slots; ++i) {
        auto& slot = picture(board, "slot" + std::to_string(i), slot_position(i, letters), {tile_size, tile_size},
                             "tile", colors::board_slot);
        // The hint letter first: hints write the answer's letter here, under the tile that lands.
        label(slot, "hint_letter", {0, 0}, {tile_size, tile_size}, "", 70, colors::gold);
        // Shown by the level start, up to the length of the answer.
        slot.set_active(false);
        controller.slots.emplace_back(&slot);
    }

    const int count = int(level.tiles.size());
    picture(board, "tile_tray", {0, tray_y}, {1000, count > tiles_per_row ? 2 * row_pitch + 60 : row_pitch + 60},
            "panel", colors::board_back);
    core::tile_style style = core::default_tile_style();
    style.size = {tile_size, tile_size};
    style.letter_size = 72;
    for (int i = 0; i < count; ++i) {
        // The letter itself is written by the level start.
        auto& tile =
            core::build_letter_tile(board, "tile" + std::to_string(i), tile_position(i, count) + scatter(i), "", style);
        tile.add<tile_flight>();
        auto& button = tile.add<engine::button>();
        button.on_click.push_back(
            [ref = engine::component_ref<level_controller>(&controller), id = tile.id(), rt = &board.rt()] {
                auto* live = ref.get();
                auto* tapped = rt->object_by_id(id);
                if (live && tapped) live->tap_tile(*tapped);
            });
        controller.tiles.emplace_back(&tile);
        controller.tile_slot.push_back(level_controller::not_placed);
    }
}

void build_clues(game_object& panel, const level_content& level, level_controller& controller) {
    const vec2 area = core::panel_area;
    label(panel, "clues_heading", {0, -area.y * 0.5f + 52}, {area.x - 60, 60}, "أدلة الكلمة", 42, colors::muted_text);
    const int count = int(level.clues.size());
    const float pitch = (area.x - 40) / float(count);
    const vec2 card_size{pitch - 24, 300};
    for (int k = 0; k < count; ++k) {
        // From the right, in reveal order.
        const float x = (float(count - 1) * 0.5f - float(k)) * pitch;
        auto& card = picture(panel, "clue" + std::to_string(k), {x, 40}, card_size, "panel", colors::board_slot, true);
        // First child: the clue, through the shaping label when it is revealed (diacritics and
        // digits as the label shows them).
        auto& text = label(card, "clue_text", {0, 30}, {card_size.x - 24, 110}, "", 64, colors::gold);
        text.require<engine::text>().set_enabled(false);
        text.add<audio::shaping_label>().set_enabled(false);
        // Second child: what the clue tells.
        auto& kind_box = engine::build::placed(card, "clue_kind_box", {0, -90}, {card_size.x - 24, 70});
        label(kind_box, "clue_kind", {0, 0}, {card_size.x - 24, 70}, level.clue_kinds[std::size_t(k)], 40,
              colors::muted_text)
            .require<engine::text>()
            .set_enabled(false);
        auto& cover = label(card, "clue_cover", {0, 0}, card_size, "؟", 110, colors::cover);
        auto& mark = cover.add<clue_cover>();
        mark.controller = &controller;
        mark.index = k;
        controller.clues.emplace_back(&card);
        auto& button = card.add<engine::button>();
        button.on_click.push_back([ref = engine::component_ref<level_controller>(&controller), k] {
            if (auto* live = ref.get()) live->reveal_clue(k);
        });
    }
}

}  // namespace

vec2 slot_position(int slot, int letters) {
    return {(float(letters - 1) * 0.5f - float(slot)) * slot_pitch, slot_row_y};
}

vec2 tile_position(int tile, int count) {
    const int rows = count > tiles_per_row ? 2 : 1;
    const int first_row = (count + rows - 1) / rows;
    const int row = tile < first_row ? 0 : 1;
    const int in_row = row == 0 ? first_row : count - first_row;
    const int column = row == 0 ? tile : tile - first_row;
    const float y = tray_y + (rows == 1 ? 0.f : (float(row) - 0.5f) * row_pitch);
    return {(float(in_row - 1) * 0.5f - float(column)) * tile_pitch, y};
}

void build_level_scene(engine::scene& scene, int level, const placement_content& content) {
    const level_content& lc = content.level(level);
    core::level_frame_settings settings{lc.theme, "letter_hint_button"};
    settings.hint_label = "حرف";
    settings.second_hint = core::hint_button_settings{"word_hint_button", "الكلمة", word_hint_price};
    const core::level_frame frame = core::build_level_frame(scene, settings);

    auto& controller = frame.canvas.add<level_controller>();
    controller.answer = lc.answer;
    controller.clue_texts = lc.clues;
    controller.tile_letters = lc.tiles;
    controller.end_panel = &frame.end_panel;
    controller.win_sound = &core::add_level_sound(frame.canvas, "win", scene.rt());
    controller.background = &frame.canvas;
    controller.win_tint = win_tint;
    controller.wrong_tint = wrong_tint;
    controller.retry_tint = retry_tint;

    build_board(frame.board, lc, controller);
    build_clues(frame.panel, lc, controller);

    engine::bind_click(frame.hint_button, controller, &level_controller::buy_letter);
    engine::bind_click(*frame.second_hint_button, controller, &level_controller::buy_word);
    engine::component_ref<level_controller> ref(&controller);
    auto& rt = scene.rt();
    core::add_first_level_guide(frame.canvas, level,
                                {std::string(mode.name), core::guide_gesture::taps, "انقر الحروف لترتيبها في الكلمة",
                                 [ref, &rt] {
                                     // The tiles that hold the word's first two letters, as the level start wrote them.
                                     std::vector<engine::game_object*> tiles;
                                     auto* live = ref.get();
                                     if (!live) return tiles;
                                     for (std::size_t k = 0; k < 2 && k < live->answer.size(); ++k)
                                         for (const auto& tile : live->tiles) {
                                             auto* piece = tile.get(rt);
                                             if (!piece || std::find(tiles.begin(), tiles.end(), piece) != tiles.end())
                                                 continue;
                                             if (core::letter_of(*piece).content != live->answer[k]) continue;
                                             tiles.push_back(piece);
                                             break;
                                         }
                                     return tiles;
                                 },
                                 [ref] { return ref && ref->end.done; }});
}

}  // namespace modes::letter_placement
