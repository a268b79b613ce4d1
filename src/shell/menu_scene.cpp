#include "shell/menu_scene.hpp"

#include <algorithm>

#include "ads/ads_manager.hpp"
#include "ads/store_links.hpp"
#include "audio/music.hpp"
#include "core/colors.hpp"
#include "core/preference_keys.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"
#include "shell/scene_flow.hpp"
#include "shell/scene_loader.hpp"

namespace shell {
namespace {

using namespace engine;
namespace colors = core::colors;

using build::label;

game_object& pill(game_object& parent, std::string name, vec2 pos, vec2 size, color32 c) {
    return build::button_box(parent, std::move(name), pos, size, "button", c);
}

// The menu's view of progress: the next level to play, and whether level n may be opened.
int level_count(const runtime& rt) { return std::max(0, int(rt.scene_list().size()) - 1); }
int next_level(runtime& rt) {
    return std::clamp(rt.prefs().get_int(core::keys::levels_unlocked) + 1, 1, std::max(1, level_count(rt)));
}

// Fills in the parts of the menu that depend on the store, when the menu starts.
class menu_view : public component {
public:
    void start() override {
        auto& r = rt();
        require("Text_coins").require<text>().content = std::to_string(r.prefs().get_int(core::keys::coins));
        const int next = next_level(r);
        require("play_level").require<text>().content =
            engine::label_text("المستوى " + std::to_string(next), {.arabic_indic_digits = true});
        for (int n = 1; n <= level_count(r); ++n) {
            auto* b = find("level_" + std::to_string(n));
            if (!b) continue;
            const bool open = n <= next;
            b->require<button>().interactable = open;
            b->require<image>().tint = n == next ? colors::gold : open ? colors::tile_face : colors::cover;
            if (auto* lock = b->child("lock")) lock->set_active(!open);
            if (auto* num = b->child("number")) num->set_active(open);
        }
    }
    std::string_view type_name() const override { return "menu_view"; }
};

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

    auto& canvas_obj = s.create("Canvas");
    canvas_obj.tf().position = canvas_size * 0.5f;
    canvas_obj.tf().size = canvas_size;
    canvas_obj.add<canvas>();
    canvas_obj.add<image>("", colors::background);
    canvas_obj.add<level_flow>();
    canvas_obj.add<level_opener>();
    canvas_obj.add<menu_view>();

    // Top bar, read from the right: the coin balance sits at the top left.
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
    audio::attach_music_switch(music);

    // The store links sit at the top right: rate this game, and the maker's other game.
    auto& rate = canvas_obj.create_child("rate_button");
    rate.tf().position = {440, -850};
    rate.tf().size = {110, 110};
    rate.add<image>("circle", colors::bar);
    auto& rate_star = rate.create_child("rate_star");
    rate_star.tf().size = {64, 64};
    rate_star.add<image>("star", colors::gold).raycast_target = false;
    ads::attach_own_store_link(rate);
    auto& more = canvas_obj.create_child("more_games_button");
    more.tf().position = {310, -850};
    more.tf().size = {110, 110};
    more.add<image>("circle", colors::bar);
    auto& more_dots = more.create_child("more_dots");
    more_dots.tf().size = {64, 64};
    more_dots.add<image>("dots", colors::light_text).raycast_target = false;
    ads::attach_other_game_link(more);

    label(canvas_obj, "title", {0, -560}, {1000, 320}, "حروف", 260, colors::gold, font_face::title);
    label(canvas_obj, "subtitle", {0, -380}, {1000, 90}, "اربط الحروف واكتشف الكلمات", 54, colors::muted_text);

    auto& play = pill(canvas_obj, "play_button", {0, -170}, {620, 190}, colors::gold);
    label(play, "play_label", {0, -22}, {560, 110}, "العب", 90, colors::ink);
    label(play, "play_level", {0, 52}, {560, 60}, "", 44, colors::ink);
    play.get<button>()->on_click.push_back([&canvas_obj] {
        auto& r = canvas_obj.rt();
        canvas_obj.require<level_opener>().open_level(next_level(r) - 1);
    });

    // Every level, five to a row from the right; locked ones show a lock.
    auto& panel = canvas_obj.create_child("levels_panel");
    panel.tf().position = {0, 310};
    panel.tf().size = {1000, 680};
    panel.add<image>("panel", colors::bar);
    // The scrolling area sits inside the card's rounded edge; it is invisible but takes drags.
    auto& grid_view = panel.create_child("levels_view");
    grid_view.tf().size = {960, 620};
    grid_view.add<image>("", color32{0, 0, 0, 0});
    auto& grid = grid_view.create_child("levels_grid");
    const int levels = level_count(rt);
    const int rows = (levels + 4) / 5;
    const float cell = 180;
    grid.tf().size = {960, std::max(620.f, rows * cell + 20)};
    auto& scroller = grid_view.add<scroll_view>();
    scroller.content = &grid;
    for (int n = 1; n <= levels; ++n) {
        const int row = (n - 1) / 5, col = (n - 1) % 5;
        auto& b = pill(grid, "level_" + std::to_string(n),
                       {360.f - col * cell, -grid.tf().size.y * 0.5f + 10 + cell * 0.5f + row * cell}, {150, 150},
                       colors::tile_face);
        b.get<image>()->sprite = "tile";
        label(b, "number", {0, 0}, {140, 140}, std::to_string(n), 64, colors::ink);
        auto& lock = b.create_child("lock");
        lock.tf().size = {70, 70};
        lock.add<image>("lock", colors::muted_text).raycast_target = false;
        b.get<button>()->on_click.push_back([n] {
            if (auto* loader = scene_loader::instance.get()) loader->load(n);
        });
    }

    // Above the banner, which takes the bottom 150 units of the menu.
    auto& watch = pill(canvas_obj, "watch_button", {0, 730}, {560, 120}, colors::teal);
    label(watch, "watch_label", {70, 0}, {340, 100}, "شاهد فيديو", 52, colors::light_text);
    // The letters face has no Latin signs; the title face does.
    label(watch, "watch_reward", {-140, 0}, {120, 100}, "+10", 52, colors::gold, font_face::title);
    auto& watch_coin = watch.create_child("watch_coin");
    watch_coin.tf().position = {-230, 0};
    watch_coin.tf().size = {70, 70};
    watch_coin.add<image>("coin", colors::gold).raycast_target = false;
    ads::attach_watch_button(watch);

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
