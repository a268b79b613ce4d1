#include "shell/menu_scene.hpp"

#include <algorithm>

#include "ads/ads_manager.hpp"
#include "ads/store_links.hpp"
#include "audio/music.hpp"
#include "audio/sound_master.hpp"
#include "core/colors.hpp"
#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "shell/level_progress.hpp"
#include "shell/map_builder.hpp"
#include "shell/menu_panels.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_loader.hpp"

namespace shell {
namespace {

using namespace engine;
namespace colors = core::colors;

using build::label;
using build::picture;

game_object& pill(game_object& parent, std::string name, vec2 pos, vec2 size, color32 tint) {
    return build::button_box(parent, std::move(name), pos, size, "button", tint);
}

// The menu's view of progress: the next level to play.
int next_level(runtime& rt) {
    return std::clamp(rt.prefs().get_int(core::keys::levels_unlocked) + 1, 1, std::max(1, level_scene_count(rt)));
}

// Fills in the parts of the menu that depend on the store, when the menu starts.
class menu_view : public component {
public:
    void start() override {
        auto& runtime = rt();
        require("Text_coins").require<text>().content = std::to_string(runtime.prefs().get_int(core::keys::coins));
        auto& play_level = require("play_level").require<text>();
        if (!all_levels_passed(runtime)) {
            play_level.content =
                engine::label_text(core::level_name(next_level(runtime)), {.arabic_indic_digits = true});
            return;
        }
        play_level.content = finished_text;
        // The moment the last level is won: the card shows by itself, once.
        auto& prefs = runtime.prefs();
        if (prefs.get_int(core::keys::finish_seen) == 1) return;
        prefs.set_int(core::keys::finish_seen, 1);
        prefs.flush();
        if (auto* card = runtime.find_any("finish_panel")) show_card(*card);
    }
    static constexpr const char* finished_text = "أنهيت كل المراحل";
    std::string_view type_name() const override { return "menu_view"; }
};

// The sound master's background source is the music: its volume is the master volume too. The
// player is looked up when the scene starts, as the persistent one when the menu is entered again.
class menu_sounds : public component {
public:
    void start() override {
        auto& sounds = object().require<audio::sound_master>();
        sounds.background_source = &require<audio::music_player>("sounds_manager").music_source();
        sounds.apply_volume();
    }
    std::string_view type_name() const override { return "menu_sounds"; }
};

game_object& add_sound_master(scene& scene) {
    auto& holder = scene.create("sound_master");
    holder.transform().size = {0, 0};
    auto& click = holder.add<audio_source>();
    auto& loop = holder.create_child("loop_source").add<audio_source>();
    auto& sounds = holder.add<audio::sound_master>();
    sounds.click_source = &click;
    sounds.loop_source = &loop;
    if (auto* lib = scene.rt().service<clip_library>()) sounds.set_clips(*lib);
    holder.add<menu_sounds>();
    return holder;
}

// A round button of the top bar.
game_object& round_button(game_object& parent, std::string name, float x) {
    auto& button = build::button_box(parent, std::move(name), {x, -850}, {110, 110}, "circle", colors::bar);
    return button;
}

// Four small tiles: the blocks of levels.
void tile_grid_icon(game_object& button) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            picture(button, "icon_tile", {float(column) * 44.f - 22.f, float(row) * 44.f - 56.f}, {38, 38}, "tile",
                    colors::tile_face);
}

// A tile over three dots: the pages of levels.
void page_dots_icon(game_object& button) {
    picture(button, "icon_page", {0, -40}, {60, 60}, "tile", colors::tile_face);
    picture(button, "icon_dots", {0, 6}, {60, 24}, "dots", colors::gold);
}

// A gear drawn from shapes: a disc, eight teeth and a hole.
void gear(game_object& button) {
    picture(button, "gear_disc", {0, 0}, {56, 56}, "circle", colors::light_text);
    for (int i = 0; i < 8; ++i) {
        const vec2 at = rotate({0, -30}, float(i) * 45.f);
        picture(button, "gear_tooth", at, {20, 20}, "tile", colors::light_text).transform().rotation = float(i) * 45.f;
    }
    picture(button, "gear_hole", {0, 0}, {24, 24}, "circle", colors::bar);
}

void build_splash(scene& scene, game_object& menu_canvas) {
    auto& root = scene.create("splash");
    root.layer = 5;
    root.transform().position = canvas_size * 0.5f;
    root.transform().size = canvas_size;
    root.add<image>("", colors::background);  // also blocks taps while it shows
    auto& card = picture(root, "splash_card", {0, -80}, {760, 760}, "panel", colors::bar, true);
    picture(card, "splash_star", {0, -170}, {220, 220}, "star", colors::gold, true);
    label(card, "splash_title", {0, 80}, {700, 260}, "حروف", 220, colors::light_text, font_face::title);
    label(card, "splash_subtitle", {0, 260}, {700, 90}, "ألغاز الكلمات العربية", 56, colors::muted_text);
    root.add<splash>().canvas = &menu_canvas;
}

// The menu's root: the canvas with the components that fill it in and open levels from it.
game_object& build_menu_canvas(scene& scene) {
    auto& canvas_obj = scene.create("Canvas");
    canvas_obj.transform().position = canvas_size * 0.5f;
    canvas_obj.transform().size = canvas_size;
    canvas_obj.add<canvas>();
    canvas_obj.add<image>("", colors::background);
    canvas_obj.add<level_flow>();
    canvas_obj.add<level_opener>();
    canvas_obj.add<menu_view>();
    return canvas_obj;
}

struct top_bar {
    audio::music_switch& music;
    game_object& settings_button;
};

// Read from the right: the settings in the corner, the store links beside it, then the coin
// balance and the music switch at the top left; the title under them.
top_bar build_top_bar(game_object& canvas_obj) {
    auto& coins = picture(canvas_obj, "coins", {-360, -850}, {280, 110}, "button", colors::bar, true);
    picture(coins, "coin", {-90, 0}, {80, 80}, "coin", colors::gold, true);
    label(coins, "Text_coins", {40, 0}, {180, 100}, "0", 64, colors::light_text);
    auto& music =
        build::button_box(canvas_obj, "music_button", {-120, -850}, {110, 110}, "speaker_on", colors::light_text);
    auto& music_switch = static_cast<audio::music_switch&>(audio::attach_music_switch(music));

    auto& rate = round_button(canvas_obj, "rate_button", 310);
    picture(rate, "rate_star", {0, 0}, {64, 64}, "star", colors::gold);
    ads::attach_own_store_link(rate);
    auto& more = round_button(canvas_obj, "more_games_button", 180);
    picture(more, "more_dots", {0, 0}, {64, 64}, "dots", colors::light_text);
    ads::attach_other_game_link(more);
    auto& settings_button = round_button(canvas_obj, "settings_button", 440);
    gear(settings_button);

    label(canvas_obj, "title", {0, -715}, {700, 170}, "حروف", 130, colors::gold, font_face::title);
    return {music_switch, settings_button};
}

// The level map fills the middle of the screen; a press on a level opens it through the loader.
void build_map(game_object& canvas_obj) {
    auto& view = build::placed(canvas_obj, "map_view", {0, -70}, {1080, 1120});
    auto& map = build_level_map(view, levels_by_mode(canvas_obj.rt()));
    map.on_level_pressed = [ref = component_ref<level_map>(&map)](int level) {
        auto* loader = scene_loader::instance.get();
        if (!loader) return;
        // One press opens one level: the map takes no more presses while it loads.
        if (auto* live = ref.get()) live->enable_buttons(false);
        loader->load(level);
    };
}

struct card_buttons {
    game_object& blocks;
    game_object& pages;
};

// Under the map, read from the right: the blocks of levels, play, the pages of levels; below them,
// above the banner (which takes the bottom 150 units of the menu), the watch-a-video button.
card_buttons build_bottom_buttons(game_object& canvas_obj) {
    auto& blocks_button = pill(canvas_obj, "blocks_button", {385, 585}, {250, 150}, colors::board_back);
    tile_grid_icon(blocks_button);
    label(blocks_button, "blocks_label", {0, 42}, {230, 60}, "المجموعات", 36, colors::light_text);
    auto& play = pill(canvas_obj, "play_button", {0, 585}, {470, 150}, colors::gold);
    label(play, "play_label", {0, -20}, {440, 100}, "العب", 80, colors::ink);
    label(play, "play_level", {0, 44}, {440, 56}, "", 40, colors::ink);
    play.get<button>()->on_click.push_back([&canvas_obj] {
        auto& runtime = canvas_obj.rt();
        if (all_levels_passed(runtime)) {
            if (auto* card = runtime.find_any("finish_panel")) show_card(*card);
            return;
        }
        canvas_obj.require<level_opener>().open_level(next_level(runtime) - 1);
    });
    auto& pages_button = pill(canvas_obj, "pages_button", {-385, 585}, {250, 150}, colors::board_back);
    page_dots_icon(pages_button);
    label(pages_button, "pages_label", {0, 42}, {230, 60}, "الصفحات", 36, colors::light_text);

    auto& watch = pill(canvas_obj, "watch_button", {0, 745}, {560, 110}, colors::teal);
    label(watch, "watch_label", {70, 0}, {340, 100}, "شاهد فيديو", 52, colors::light_text);
    // The letters face has no Latin signs; the title face does.
    label(watch, "watch_reward", {-140, 0}, {120, 100}, "+10", 52, colors::gold, font_face::title);
    picture(watch, "watch_coin", {-230, 0}, {70, 70}, "coin", colors::gold);
    ads::attach_watch_button(watch);
    return {blocks_button, pages_button};
}

// The cards over the menu, opened from its buttons.
void build_cards(scene& scene, game_object& canvas_obj, const top_bar& bar, const card_buttons& buttons) {
    auto& rt = scene.rt();
    auto& blocks_menu = canvas_obj.add<block_level_menu>();
    auto& blocks_card = build_block_menu_card(scene, blocks_menu);
    auto& pages_card = build_page_menu_card(scene, level_scene_count(rt));
    auto& settings_card = build_settings_card(scene, &bar.music);
    build_finish_card(scene, level_scene_count(rt));
    for (auto [button_obj, card] : {std::pair{&buttons.blocks, &blocks_card}, std::pair{&buttons.pages, &pages_card}})
        button_obj->require<button>().on_click.push_back([&rt, ref = object_ref(card)] {
            if (auto* live = ref.get(rt)) show_card(*live);
        });
    engine::bind_click(bar.settings_button, settings_card.require<settings_panel>(), &settings_panel::open);
}

// The loading panel that scene_loader shows while a level loads in the background.
void build_loading_panel(scene& scene, game_object& canvas_obj) {
    auto& loading = scene.create("loading");
    loading.layer = 4;
    loading.transform().position = canvas_size * 0.5f;
    loading.transform().size = canvas_size;
    loading.add<image>("", colors::dim);
    auto& card = picture(loading, "loading_card", {0, 0}, {760, 360}, "panel", colors::card, true);
    label(card, "loading_label", {0, -70}, {700, 100}, "جار التحميل", 64, colors::ink);
    auto& bar = build::placed(card, "loading_bar", {0, 70}, {600, 44});
    auto& progress = bar.add<slider>();
    progress.background = colors::board_slot;
    progress.fill = colors::gold;
    // The loader sits on the canvas: the panel it drives starts hidden, and hidden objects do not wake.
    auto& loader = canvas_obj.add<scene_loader>();
    loader.panel = &loading;
    loader.progress_bar = &progress;
    loading.set_active(false);
}

}  // namespace

void build_menu_scene(scene& scene) {
    scene.create("ads").add<ads::manager>();
    // The music player starts before the switch below, so a fresh install shows the switch on.
    auto& sounds = audio::add_sounds_manager(scene);
    add_sound_master(scene);

    auto& canvas_obj = build_menu_canvas(scene);
    const top_bar bar = build_top_bar(canvas_obj);
    build_map(canvas_obj);
    const card_buttons buttons = build_bottom_buttons(canvas_obj);
    build_cards(scene, canvas_obj, bar, buttons);
    build_loading_panel(scene, canvas_obj);

    build_splash(scene, canvas_obj);
    // Entering the menu again, the player's copy takes this splash with it.
    for (auto& r : scene.roots())
        if (r->name() == "splash") sounds.require<audio::music_player>().set_splash(r.get());
}

}  // namespace shell
