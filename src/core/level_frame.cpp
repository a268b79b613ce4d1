#include "core/level_frame.hpp"

#include "core/coins_offer.hpp"
#include "core/colors.hpp"
#include "core/end_panel.hpp"
#include "core/trace_strip.hpp"
#include "engine/animator.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace core {
namespace {

using engine::color32;
using engine::game_object;
using engine::vec2;

using engine::build::label;
using engine::build::picture;

game_object& pill_button(game_object& parent, std::string name, vec2 pos, vec2 size, color32 tint) {
    return engine::build::button_box(parent, std::move(name), pos, size, "button", tint);
}

// A ">" drawn with two bars: "back" in a right-to-left layout points to the right.
void chevron(game_object& parent) {
    picture(parent, "chevron_top", {-4, -13}, {44, 12}, "bar", colors::background).transform().rotation = 45;
    picture(parent, "chevron_bottom", {-4, 13}, {44, 12}, "bar", colors::background).transform().rotation = -45;
}

// The end panel fades in and its card pops up when the level ends (the panel's first showing
// starts these components). The dimming comes slowly and stays light, and the card waits a moment,
// so the solved board, its last word opening, is seen first.
class play_on_show : public engine::component {
public:
    void start() override { object().require<engine::animator>().play("show"); }
    std::string_view type_name() const override { return "play_on_show"; }
};

constexpr float card_delay = 0.3f;
// Lighter than the dimming under other cards: the finished board still reads beneath.
constexpr color32 end_dim{8, 10, 24, 150};

// Once the level has ended its frame lies over a banner, so the end panel's dimming covers the
// banner too and nothing but the end card takes a tap.
class cover_banner_on_show : public engine::component {
public:
    void start() override {
        engine::game_object* root = &object();
        while (root->parent()) root = root->parent();
        root->layer = end_panel_layer;
    }
    std::string_view type_name() const override { return "cover_banner_on_show"; }
};

void add_pop_in(game_object& dim, game_object& card) {
    auto& fade = dim.add<engine::animator>();
    fade.clips["show"] = {{{0.f, {}, 1.f, 0.f, 0.f}, {0.45f, {}, 1.f, 0.f, 1.f}}, false};
    dim.add<play_on_show>();
    auto& pop = card.add<engine::animator>();
    pop.clips["show"] = {{{0.f, {0, 60}, 0.85f, 0.f, 0.f},
                          {card_delay, {0, 60}, 0.85f, 0.f, 0.f},
                          {card_delay + 0.05f, {0, 45}, 0.9f, 0.f, 1.f},
                          {card_delay + 0.2f, {0, -8}, 1.04f, 0.f, 1.f},
                          {card_delay + 0.32f, {0, 0}, 1.f, 0.f, 1.f}},
                         false};
    card.add<play_on_show>();
}

// Arabic-Indic digits stand about as tall as the letters' middle, well below Latin figures: a label
// of digits alone is set larger to read at the same size as the words beside it.
constexpr float digits_size(float words_size) { return words_size * 1.25f; }

// The bottom row of buttons: clear of the banner strip at the foot of the canvas, as far above it
// as the panel is above the row.
constexpr float bottom_button_height = 150;
constexpr float bottom_row_y =
    (panel_centre.y + panel_area.y * 0.5f + engine::canvas_size.y * 0.5f - banner_strip) * 0.5f;
static_assert(bottom_row_y - bottom_button_height * 0.5f > panel_centre.y + panel_area.y * 0.5f + 30);
static_assert(bottom_row_y + bottom_button_height * 0.5f < engine::canvas_size.y * 0.5f - banner_strip - 30);

struct price_tag {
    std::string text;  // reading order
    float text_size;
    const char* coin_name;
    const char* amount_name;
    int amount;
};

// A pill with its label and a coin amount: side by side on a wide button, the amount under the
// label on a narrow one.
game_object& priced_button(game_object& parent, std::string name, vec2 pos, float width, color32 tint,
                           const price_tag& tag) {
    auto& button = pill_button(parent, std::move(name), pos, {width, bottom_button_height}, tint);
    const std::string amount = std::to_string(tag.amount);
    if (width >= 450) {
        label(button, "label", {50, -4}, {width - 190, 100}, tag.text, tag.text_size, colors::light_text);
        picture(button, tag.coin_name, {-width * 0.5f + 113, 0}, {52, 52}, "coin", colors::gold);
        label(button, tag.amount_name, {-width * 0.5f + 53, 0}, {60, 70}, amount, digits_size(42), colors::light_text);
        return button;
    }
    label(button, "label", {0, -26}, {width - 40, 80}, tag.text, tag.text_size * 0.8f, colors::light_text);
    picture(button, tag.coin_name, {24, 38}, {44, 44}, "coin", colors::gold);
    label(button, tag.amount_name, {-28, 38}, {60, 56}, amount, digits_size(36), colors::light_text);
    return button;
}

void apply(const std::function<void(game_object&)>& hook, game_object& button) {
    if (hook) hook(button);
}

}  // namespace

static level_frame_behaviours default_behaviours() {
    level_frame_behaviours behaviours;
    behaviours.next = [](game_object& button) {
        auto* rt = &button.rt();
        button.require<engine::button>().on_click.push_back([rt] { rt->load_scene(rt->current_scene_index() + 1); });
    };
    behaviours.back = [](game_object& button) {
        auto* rt = &button.rt();
        button.require<engine::button>().on_click.push_back([rt] { rt->load_scene(0); });
    };
    behaviours.heading = level_name;
    return behaviours;
}

std::string level_name(int number) { return "المرحلة " + std::to_string(number); }

level_frame_behaviours& frame_behaviours() {
    static level_frame_behaviours behaviours = default_behaviours();
    return behaviours;
}

void reset_frame_behaviours() { frame_behaviours() = default_behaviours(); }

level_frame build_level_frame(engine::scene& scene, const level_frame_settings& settings) {
    if (const auto& hook = frame_behaviours().scene) hook(scene);
    auto& root = scene.create("Canvas");
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    root.add<engine::canvas>();
    root.add<engine::image>("", colors::background).raycast_target = false;

    // Top bar.
    auto& top = picture(root, "top_bar", {0, -860}, {1080, 200}, "", colors::bar);
    picture(top, "top_bar_edge", {0, 98}, {1080, 4}, "", colors::gold_deep);
    auto& back = picture(top, "back_button", {455, 0}, {112, 112}, "circle", colors::gold, true);
    back.add<engine::button>();
    back.add<engine::back_key_target>();
    chevron(back);
    const int number = scene.index();
    const auto& heading = frame_behaviours().heading;
    auto& level_no =
        label(top, "level_number", {0, -48}, {420, 56},
              engine::label_text(heading ? heading(number) : level_name(number), {.arabic_indic_digits = true}), 38,
              colors::muted_text);
    auto& title =
        label(top, "level_title", {0, 26}, {420, 96}, settings.theme, 62, colors::gold, engine::font_face::heading);
    auto& purse = picture(top, "coin_box", {-425, 0}, {210, 88}, "button", colors::board_slot);
    picture(purse, "coin", {-62, 0}, {64, 64}, "coin", colors::gold);
    auto& coins = label(purse, "Text_coins", {30, 0}, {120, 70}, "0", digits_size(46), colors::light_text);
    picture(top, "music_back", {-262, 0}, {96, 96}, "circle", colors::board_back);
    auto& music = picture(top, "music_button", {-262, 0}, {72, 72}, "speaker_on", colors::light_text, true);
    music.add<engine::button>();

    // Board and the mode's panel.
    auto& board = root.create_child("board");
    board.transform().position = board_centre;
    board.transform().size = board_area;
    auto& panel = picture(root, "mode_panel", panel_centre, panel_area, "panel", colors::bar);
    build_trace_strip(root);

    // Bottom buttons: the hint where the reading starts, the video beside it; two hints and the
    // video share the row as narrower buttons.
    const bool three = settings.second_hint.has_value();
    const float width = three ? 340.f : 450.f;
    const float right_x = three ? 350.f : 255.f;
    auto& hint = priced_button(root, settings.hint_button_name, {right_x, bottom_row_y}, width, colors::teal,
                               {settings.hint_label, 58, "price_coin", "price", 10});
    game_object* second = nullptr;
    if (three) {
        const auto& second_hint = *settings.second_hint;
        second = &priced_button(root, second_hint.name, {0, bottom_row_y}, width, colors::teal,
                                {second_hint.label, 58, "price_coin", "price", second_hint.price});
    }
    auto& watch = priced_button(root, "watch_button", {-right_x, bottom_row_y}, width, colors::coral,
                                {"شاهد فيديو", 50, "reward_coin", "reward", 10});

    // Hints look short of coins when they are, and a tap on one then offers a video.
    const coins_offer_parts offer = build_coins_offer(root, hint);
    auto price_look = [&](game_object& button, int price) {
        auto& look = button.add<hint_price_look>();
        look.price = price;
        look.offer = &offer.card;
    };
    price_look(hint, 10);
    if (second) price_look(*second, settings.second_hint->price);

    // End panel: last child of the canvas, so it draws over the board and takes its input.
    auto& end = picture(root, "end_panel", {0, 0}, engine::canvas_size, "", end_dim, true);
    auto& card = picture(end, "end_card", {0, -60}, {860, 780}, "panel", colors::card);
    auto& reward = end.add<end_panel_reward>();
    reward.stars = {&picture(card, "end_star_middle", {0, -250}, {150, 150}, "star", end_panel_reward::pale_tint),
                    &picture(card, "end_star_left", {-150, -225}, {120, 120}, "star", end_panel_reward::pale_tint),
                    &picture(card, "end_star_right", {150, -225}, {120, 120}, "star", end_panel_reward::pale_tint)};
    label(card, "end_title", {0, -90}, {760, 150}, "أحسنت!", 104, colors::ink, engine::font_face::title);
    label(card, "end_level", {0, 18}, {760, 70},
          engine::label_text("أنهيت " + level_name(number), {.arabic_indic_digits = true}), 46, colors::gold_deep);
    reward.total = &label(card, "end_total", {0, 96}, {760, 60}, "", 40, colors::muted_ink);
    auto& next = pill_button(card, "next_button", {185, 230}, {360, 140}, colors::teal);
    label(next, "label", {0, -4}, {300, 100}, "واصل", 58, colors::light_text);
    auto& end_back = pill_button(card, "end_back_button", {-185, 230}, {360, 140}, colors::board_back);
    label(end_back, "label", {0, -4}, {300, 100}, "القائمة", 54, colors::light_text);
    if (scene.index() >= 0 && scene.index() == int(scene.rt().scene_list().size()) - 1) {
        next.set_active(false);
        end_back.transform().position.x = 0;
    }
    add_pop_in(end, card);
    end.add<cover_banner_on_show>();
    end.set_active(false);

    level_frame frame{root,  back, level_no, title, coins, music,    board,
                      panel, hint, watch,    end,   next,  end_back, second};
    const auto& hooks = frame_behaviours();
    apply(hooks.back, back);
    apply(hooks.back, end_back);
    apply(hooks.next, next);
    apply(hooks.watch, watch);
    apply(hooks.watch, offer.watch_button);
    apply(hooks.music, music);
    return frame;
}

}  // namespace core
