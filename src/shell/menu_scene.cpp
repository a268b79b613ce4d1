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

game_object& pill(game_object& parent, std::string name, vec2 pos, vec2 size, color32 c) {
    return build::button_box(parent, std::move(name), pos, size, "button", c);
}

// The menu's view of progress: the next level to play.
int next_level(runtime& rt) {
    return std::clamp(rt.prefs().get_int(core::keys::levels_unlocked) + 1, 1, std::max(1, level_scene_count(rt)));
}

// Fills in the parts of the menu that depend on the store, when the menu starts.
class menu_view : public component {
public:
    void start() override {
        auto& r = rt();
        require("Text_coins").require<text>().content = std::to_string(r.prefs().get_int(core::keys::coins));
        const int next = next_level(r);
        require("play_level").require<text>().content =
            engine::label_text(core::level_name(next), {.arabic_indic_digits = true});
    }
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

game_object& add_sound_master(scene& s) {
    auto& o = s.create("sound_master");
    o.tf().size = {0, 0};
    auto& click = o.add<audio_source>();
    auto& loop = o.create_child("loop_source").add<audio_source>();
    auto& sounds = o.add<audio::sound_master>();
    sounds.click_source = &click;
    sounds.loop_source = &loop;
    if (auto* lib = s.rt().service<clip_library>()) sounds.set_clips(*lib);
    o.add<menu_sounds>();
    return o;
}

// A round button of the top bar.
game_object& round_button(game_object& parent, std::string name, float x) {
    auto& b = build::button_box(parent, std::move(name), {x, -850}, {110, 110}, "circle", colors::bar);
    return b;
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
        picture(button, "gear_tooth", at, {20, 20}, "tile", colors::light_text).tf().rotation = float(i) * 45.f;
    }
    picture(button, "gear_hole", {0, 0}, {24, 24}, "circle", colors::bar);
}

void build_splash(scene& s, game_object& menu_canvas) {
    auto& root = s.create("splash");
    root.layer = 5;
    root.tf().position = canvas_size * 0.5f;
    root.tf().size = canvas_size;
    root.add<image>("", colors::background);  // also blocks taps while it shows
    auto& card = root.create_child("splash_card");
    card.tf().position = {0, -80};
    card.tf().size = {760, 760};
    card.add<image>("panel", colors::bar);
    auto& star = card.create_child("splash_star");
    star.tf().position = {0, -170};
    star.tf().size = {220, 220};
    star.add<image>("star", colors::gold);
    label(card, "splash_title", {0, 80}, {700, 260}, "حروف", 220, colors::light_text, font_face::title);
    label(card, "splash_subtitle", {0, 260}, {700, 90}, "ألغاز الكلمات العربية", 56, colors::muted_text);
    root.add<splash>().canvas = &menu_canvas;
}

}  // namespace

void build_menu_scene(scene& s) {
    auto& rt = s.rt();
    s.create("ads").add<ads::manager>();
    // The music player starts before the switch below, so a fresh install shows the switch on.
    auto& sounds = audio::add_sounds_manager(s);
    add_sound_master(s);

    auto& canvas_obj = s.create("Canvas");
    canvas_obj.tf().position = canvas_size * 0.5f;
    canvas_obj.tf().size = canvas_size;
    canvas_obj.add<canvas>();
    canvas_obj.add<image>("", colors::background);
    canvas_obj.add<level_flow>();
    canvas_obj.add<level_opener>();
    canvas_obj.add<menu_view>();

    // Top bar, read from the right: the settings in the corner, the store links beside it, then the
    // coin balance and the music switch at the top left.
    auto& coins = canvas_obj.create_child("coins");
    coins.tf().position = {-360, -850};
    coins.tf().size = {280, 110};
    coins.add<image>("button", colors::bar);
    auto& coin = coins.create_child("coin");
    coin.tf().position = {-90, 0};
    coin.tf().size = {80, 80};
    coin.add<image>("coin", colors::gold);
    label(coins, "Text_coins", {40, 0}, {180, 100}, "0", 64, colors::light_text);
    auto& music = canvas_obj.create_child("music_button");
    music.tf().position = {-120, -850};
    music.tf().size = {110, 110};
    music.add<image>("speaker_on", colors::light_text);
    music.add<button>();
    auto& music_switch = static_cast<audio::music_switch&>(audio::attach_music_switch(music));
    // The sound master's music flag follows the music switch, whichever button turns it.
    music.require<button>().on_click.push_back([&rt] {
        if (auto* sm = audio::sound_master::instance.get())
            sm->music_on(rt.prefs().get_int(core::keys::music_play) == 1);
    });

    auto& rate = round_button(canvas_obj, "rate_button", 310);
    picture(rate, "rate_star", {0, 0}, {64, 64}, "star", colors::gold);
    ads::attach_own_store_link(rate);
    auto& more = round_button(canvas_obj, "more_games_button", 180);
    picture(more, "more_dots", {0, 0}, {64, 64}, "dots", colors::light_text);
    ads::attach_other_game_link(more);
    auto& settings_button = round_button(canvas_obj, "settings_button", 440);
    gear(settings_button);

    label(canvas_obj, "title", {0, -715}, {700, 170}, "حروف", 130, colors::gold, font_face::title);

    // The level map fills the middle of the screen.
    auto& view = build::placed(canvas_obj, "map_view", {0, -70}, {1080, 1120});
    auto& map = build_level_map(view, levels_by_mode(rt));
    map.on_level_pressed = [ref = component_ref<level_map>(&map)](int level) {
        auto* loader = scene_loader::instance.get();
        if (!loader) return;
        // One press opens one level: the map takes no more presses while it loads.
        if (auto* m = ref.get()) m->enable_buttons(false);
        loader->load(level);
    };

    // Under the map, read from the right: the blocks of levels, play, the pages of levels.
    auto& blocks_button = pill(canvas_obj, "blocks_button", {385, 585}, {250, 150}, colors::board_back);
    tile_grid_icon(blocks_button);
    label(blocks_button, "blocks_label", {0, 42}, {230, 60}, "المجموعات", 36, colors::light_text);
    auto& play = pill(canvas_obj, "play_button", {0, 585}, {470, 150}, colors::gold);
    label(play, "play_label", {0, -20}, {440, 100}, "العب", 80, colors::ink);
    label(play, "play_level", {0, 44}, {440, 56}, "", 40, colors::ink);
    play.get<button>()->on_click.push_back([&canvas_obj] {
        auto& r = canvas_obj.rt();
        canvas_obj.require<level_opener>().open_level(next_level(r) - 1);
    });
    auto& pages_button = pill(canvas_obj, "pages_button", {-385, 585}, {250, 150}, colors::board_back);
    page_dots_icon(pages_button);
    label(pages_button, "pages_label", {0, 42}, {230, 60}, "الصفحات", 36, colors::light_text);

    // Above the banner, which takes the bottom 150 units of the menu.
    auto& watch = pill(canvas_obj, "watch_button", {0, 745}, {560, 110}, colors::teal);
    label(watch, "watch_label", {70, 0}, {340, 100}, "شاهد فيديو", 52, colors::light_text);
    // The letters face has no Latin signs; the title face does.
    label(watch, "watch_reward", {-140, 0}, {120, 100}, "+10", 52, colors::gold, font_face::title);
    auto& watch_coin = watch.create_child("watch_coin");
    watch_coin.tf().position = {-230, 0};
    watch_coin.tf().size = {70, 70};
    watch_coin.add<image>("coin", colors::gold).raycast_target = false;
    ads::attach_watch_button(watch);

    // The cards over the menu, opened from its buttons.
    auto& blocks_menu = canvas_obj.add<block_level_menu>();
    auto& blocks_card = build_block_menu_card(s, blocks_menu);
    auto& pages_card = build_page_menu_card(s, level_scene_count(rt));
    auto& settings_card = build_settings_card(s, &music_switch);
    for (auto [button_obj, card] : {std::pair{&blocks_button, &blocks_card}, std::pair{&pages_button, &pages_card}})
        button_obj->require<button>().on_click.push_back([&rt, ref = object_ref(card)] {
            if (auto* c = ref.get(rt)) show_card(*c);
        });
    engine::bind_click(settings_button, settings_card.require<settings_panel>(), &settings_panel::open);

    // The loading panel that scene_loader shows while a level loads in the background.
    auto& loading = s.create("loading");
    loading.layer = 4;
    loading.tf().position = canvas_size * 0.5f;
    loading.tf().size = canvas_size;
    loading.add<image>("", colors::dim);
    auto& card = loading.create_child("loading_card");
    card.tf().size = {760, 360};
    card.add<image>("panel", colors::card);
    label(card, "loading_label", {0, -70}, {700, 100}, "جار التحميل", 64, colors::ink);
    auto& bar = card.create_child("loading_bar");
    bar.tf().position = {0, 70};
    bar.tf().size = {600, 44};
    auto& sl = bar.add<slider>();
    sl.background = colors::board_slot;
    sl.fill = colors::gold;
    // The loader sits on the canvas: the panel it drives starts hidden, and hidden objects do not wake.
    auto& loader = canvas_obj.add<scene_loader>();
    loader.panel = &loading;
    loader.progress_bar = &sl;
    loading.set_active(false);

    build_splash(s, canvas_obj);
    // Entering the menu again, the player's copy takes this splash with it.
    for (auto& r : s.roots())
        if (r->name() == "splash") sounds.require<audio::music_player>().set_splash(r.get());
}

}  // namespace shell
