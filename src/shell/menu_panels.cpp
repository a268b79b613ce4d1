#include "shell/menu_panels.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/sound_master.hpp"
#include "core/colors.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "shell/map_button.hpp"

namespace shell {
namespace {

using engine::color32;
using engine::game_object;
using engine::vec2;
using engine::build::label;
using engine::build::picture;
namespace colors = core::colors;

constexpr int card_layer = 3;  // over the menu, under the loading panel and the splash

// A hidden overlay: a dim layer over the canvas that takes every tap, and a card on it.
game_object& overlay(engine::scene& scene, std::string name, vec2 card_size, float card_y = -60) {
    auto& root = scene.create(std::move(name));
    root.layer = card_layer;
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    root.add<engine::image>("", colors::dim);
    picture(root, "card", {0, card_y}, card_size, "panel", colors::bar);
    root.set_active(false);
    return root;
}

game_object& card_of(game_object& root) { return *root.child("card"); }

// A pill with a label; `on_click` runs when it is pressed.
game_object& pill(game_object& parent, std::string name, vec2 at, vec2 size, color32 tint, std::string_view words,
                  std::function<void()> on_click = {}) {
    auto& button = engine::build::button_box(parent, std::move(name), at, size, "button", tint);
    label(button, "label", {0, 0}, size - vec2{30, 20}, std::string(words), 50, colors::light_text);
    if (on_click) button.require<engine::button>().on_click.push_back(std::move(on_click));
    return button;
}

// A card's way out, which the back key presses too.
game_object& way_out(game_object& parent, std::string name, vec2 at, vec2 size, color32 tint, std::string_view words) {
    auto& button = pill(parent, std::move(name), at, size, tint, words);
    button.add<engine::back_key_target>();
    return button;
}

void hide_on_click(game_object& button, game_object& target) {
    button.require<engine::button>().on_click.push_back([&rt = target.rt(), ref = engine::object_ref(&target)] {
        if (auto* found = ref.get(rt)) found->set_active(false);
        // The close takes the tap whole: a quick second tap must not start a level beneath.
        rt.router().guard_presses();
    });
}

// A level button of the menus: a tile named by its level number, its number at child 0, its lock
// at child 1 (a badge at the corner, so the number still reads).
game_object& level_tile(game_object& parent, int level, vec2 at, float size) {
    auto& button =
        engine::build::button_box(parent, std::to_string(level), at, {size, size}, "tile", colors::tile_face);
    label(button, "number", {0, 0}, {size, size}, std::to_string(level), size * 0.4f, colors::ink);
    picture(button, "lock", {-size * 0.3f, size * 0.3f}, {size * 0.34f, size * 0.34f}, "lock", colors::cover);
    return button;
}

// A level button of the cards opens its level, or, locked, says so as the map does.
template <class Menu>
void on_level_tap(game_object& button, Menu& menu, int level) {
    button.require<engine::button>().on_click.push_back(
        [ref = engine::component_ref(&menu), tapped = engine::object_ref(&button), level] {
            auto* live = ref.get();
            if (!live || live->start_level(level)) return;
            if (auto* shown = tapped.get(live->rt())) show_locked(*shown);
        });
}

// Position k (from 0) in a grid read from the top right, `columns` wide, with the given pitch.
vec2 grid_cell(int k, int columns, vec2 pitch, vec2 top_right) {
    const int row = k / columns, column = k % columns;
    return top_right + vec2{-float(column) * pitch.x, float(row) * pitch.y};
}

}  // namespace

void show_card(game_object& card) {
    card.set_active(true);
    if (auto* sounds = audio::sound_master::instance.get()) sounds->play_popup();
}

game_object& build_block_menu_card(engine::scene& scene, block_level_menu& menu) {
    auto& root = overlay(scene, "blocks_panel", {960, 1340});
    auto& card = card_of(root);
    label(card, "blocks_title", {0, -570}, {800, 120}, "المراحل", 80, colors::gold, engine::font_face::title);
    label(card, "blocks_hint", {0, 40}, {800, 90}, "اختر مجموعة من المراحل", 48, colors::muted_text);

    // The block buttons, the first at the right: a range label, then (the second only) a lock, then
    // three stars that light up once the second block opens.
    for (int k = 0; k < 2; ++k) {
        auto& button =
            engine::build::button_box(card, "block_button_" + std::to_string(k + 1), {k == 0 ? 220.f : -220.f, -300},
                                      {400, 300}, "panel", colors::board_back);
        label(button, "range", {0, -30}, {360, 120}, std::to_string(k * 20 + 1) + " - " + std::to_string(k * 20 + 20),
              76, colors::light_text, engine::font_face::title);
        if (k == 1) picture(button, "lock", {150, -100}, {70, 70}, "lock", colors::light_text);
        for (int i = 0; i < 3; ++i)
            picture(button, "star", {float(i - 1) * 70.f, 90.f - (i == 1 ? 14.f : 0.f)}, {56, 56}, "star",
                    colors::cover);
        menu.block_openers[std::size_t(k)] = &button;
    }
    engine::bind_click(*card.child("block_button_1"), menu, &block_level_menu::open_first_block);
    engine::bind_click(*card.child("block_button_2"), menu, &block_level_menu::open_second_block);
    auto& close = way_out(card, "blocks_close", {0, 560}, {360, 120}, colors::coral, "إغلاق");
    hide_on_click(close, root);

    auto& backdrop = picture(root, "blocks_bg", {0, -60}, {960, 1340}, "panel", colors::bar, true);
    backdrop.set_active(false);
    menu.backdrop = &backdrop;
    for (int k = 0; k < 2; ++k) {
        auto& block = engine::build::placed(root, "levels_block_" + std::to_string(k + 1), {0, -60}, {960, 1340});
        for (int i = 0; i < 20; ++i) {
            const int level = k * 20 + i + 1;
            auto& button = level_tile(block, level, grid_cell(i, 4, {200, 200}, {300, -520}), 170);
            menu.block_buttons[std::size_t(k)].push_back(&button);
            on_level_tap(button, menu, level);
        }
        auto& back = way_out(block, "block_back", {0, 560}, {360, 120}, colors::coral, "رجوع");
        hide_on_click(back, block);
        hide_on_click(back, backdrop);
        block.set_active(false);
        menu.blocks[std::size_t(k)] = &block;
    }
    return root;
}

game_object& build_page_menu_card(engine::scene& scene, int levels) {
    auto& root = overlay(scene, "pages_panel", {960, 1340});
    auto& card = card_of(root);
    auto& menu = root.add<page_level_menu>();
    label(card, "pages_title", {0, -570}, {800, 120}, "المراحل", 80, colors::gold, engine::font_face::title);
    const int pages = (levels + 3) / 4;
    for (int p = 0; p < pages; ++p) {
        auto& page = engine::build::placed(card, "page_" + std::to_string(p), {0, -170}, {680, 680});
        for (int k = 0; k < 4 && p * 4 + k < levels; ++k) {
            const int level = p * 4 + k + 1;
            auto& button = level_tile(page, level, grid_cell(k, 2, {340, 340}, {170, -170}), 300);
            // The finished mark at the top corner, the playable mark at the bottom one.
            picture(button, "finished", {108, -108}, {76, 76}, "star", colors::gold);
            picture(button, "playable", {100, 100}, {48, 48}, "circle", colors::teal);
            on_level_tap(button, menu, level);
        }
        menu.pages.emplace_back(&page);
    }
    // The dots read from the right, up to sixteen a row, each row centred; three rows hold the
    // pages of every mode.
    constexpr int per_row = 16;
    constexpr float pitch = 52;
    const int rows = (pages + per_row - 1) / per_row;
    for (int p = 0; p < pages; ++p) {
        const int row = p / per_row, in_row = std::min(per_row, pages - row * per_row);
        const vec2 at{(float(in_row - 1) * 0.5f - float(p % per_row)) * pitch,
                      290 + (float(row) - float(rows - 1) * 0.5f) * pitch};
        const float d = p == 0 ? page_level_menu::current_dot : page_level_menu::other_dot;
        picture(card, "p" + std::to_string(p), at, {d, d}, menu.dot_sprites[p == 0 ? 0 : 1], colors::gold);
    }
    auto turn = [ref = engine::component_ref(&menu)](int step) {
        return [ref, step] {
            if (auto* live = ref.get()) live->turn_pages(step);
        };
    };
    pill(card, "page_previous", {240, 440}, {340, 120}, colors::board_back, "السابق", turn(-1));
    pill(card, "page_next", {-240, 440}, {340, 120}, colors::board_back, "التالي", turn(1));
    auto& close = way_out(card, "pages_close", {0, 580}, {360, 110}, colors::coral, "إغلاق");
    hide_on_click(close, root);
    return root;
}

game_object& build_finish_card(engine::scene& scene, int levels) {
    auto& root = overlay(scene, "finish_panel", {900, 760}, -120);
    auto& card = card_of(root);
    label(card, "finish_title", {0, -250}, {800, 140}, "مبروك!", 96, colors::gold, engine::font_face::title);
    label(card, "finish_line", {0, -90}, {820, 100},
          engine::label_text("أنهيت المراحل كلها، " + std::to_string(levels) + " مرحلة", {.arabic_indic_digits = true}),
          56, colors::light_text);
    label(card, "finish_more", {0, 40}, {820, 90}, "أعد أي مرحلة من الخريطة لتجمع نجومًا أكثر", 42, colors::muted_text);
    auto& done = way_out(card, "finish_close", {0, 230}, {360, 120}, colors::teal, "تم");
    hide_on_click(done, root);
    return root;
}

game_object& build_settings_card(engine::scene& scene, engine::component_ref<audio::music_switch> music) {
    auto& root = overlay(scene, "settings_panel", {900, 860}, -120);
    auto& card = card_of(root);
    auto& panel = root.add<settings_panel>();
    panel.music = std::move(music);
    label(card, "settings_title", {0, -320}, {800, 120}, "الإعدادات", 80, colors::gold, engine::font_face::title);
    auto row_label = [&](const char* name, float y, std::string_view words) {
        label(card, name, {170, y}, {460, 100}, std::string(words), 52, colors::light_text)
            .require<engine::text>()
            .align = engine::text_align::right;
    };
    auto toggle = [&](const char* name, float y, void (settings_panel::*fn)()) -> game_object& {
        auto& pill_obj = engine::build::button_box(card, name, {-250, y}, {180, 90}, "button", colors::cover);
        picture(pill_obj, "knob", {48, 0}, {70, 70}, "circle", colors::light_text);
        engine::bind_click(pill_obj, panel, fn);
        return pill_obj;
    };
    row_label("sound_label", -150, "المؤثرات الصوتية");
    panel.sound_toggle = &toggle("sound_toggle", -150, &settings_panel::toggle_sound);
    row_label("music_label", 0, "الموسيقى");
    panel.music_toggle = &toggle("music_toggle", 0, &settings_panel::toggle_music);
    row_label("volume_label", 150, "مستوى الصوت");
    auto& bar = engine::build::placed(card, "volume_slider", {-220, 150}, {340, 30});
    auto& slider = bar.add<engine::slider>();
    slider.background = colors::board_slot;
    slider.fill = colors::gold;
    slider.knob = colors::light_text;
    slider.draggable = true;
    slider.on_change = [ref = engine::component_ref(&panel)](float value) {
        if (auto* settings = ref.get()) settings->set_volume(value);
    };
    slider.on_release = [ref = engine::component_ref(&panel)](float) {
        if (auto* settings = ref.get()) settings->save();
    };
    panel.volume = &slider;
    auto& done = way_out(card, "settings_close", {0, 320}, {360, 120}, colors::teal, "تم");
    engine::bind_click(done, panel, &settings_panel::close);
    return root;
}

}  // namespace shell
