#include "core/coins_offer.hpp"

#include "core/colors.hpp"
#include "core/effects.hpp"
#include "core/wrong_move.hpp"
#include "engine/game_object.hpp"
#include "engine/label_text.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace core {

using engine::game_object;

bool hint_price_look::affordable() const { return can_buy(rt(), price); }

void hint_price_look::start() {
    if (auto* face = object().get<engine::image>()) rest_tint_ = face->tint;
    if (auto* amount = object().child("price"))
        if (auto* text = amount->get<engine::text>()) rest_price_ = text->color;
    if (auto* coin = object().child("price_coin"))
        if (auto* image = coin->get<engine::image>()) rest_coin_ = image->tint;
    started_look_ = true;
    show(affordable());
}

void hint_price_look::update() {
    if (const bool now = affordable(); now != shows_affordable_) show(now);
}

void hint_price_look::show(bool can) {
    shows_affordable_ = can;
    if (!started_look_) return;
    if (auto* face = object().get<engine::image>()) face->tint = can ? rest_tint_ : engine::ui_color{short_tint};
    if (auto* amount = object().child("price"))
        if (auto* text = amount->get<engine::text>()) text->color = can ? rest_price_ : engine::ui_color{short_price};
    if (auto* coin = object().child("price_coin"))
        if (auto* image = coin->get<engine::image>()) image->tint = can ? rest_coin_ : engine::ui_color{short_coin};
}

void hint_price_look::on_pointer_click(const engine::pointer_event&) {
    if (affordable_at_press_) return;
    engine::game_object* const self[] = {&object()};
    show_wrong_move(self);
    if (auto* card = offer.get(rt()))
        if (auto* panel = card->get<coins_offer>()) panel->open();
}

void coins_offer::open() {
    cancel_invokes();
    invoke_after(shown_seconds, [this] { close(); });
    if (is_open()) return;
    object().set_active(true);
    pop_in(object(), pop_seconds);
    if (auto* watch = object().child("offer_watch_button")) {
        pulse(*watch, 1.1f, pulse_seconds, pop_seconds);
        pulse(*watch, 1.1f, pulse_seconds, pop_seconds + pulse_seconds);
    }
}

void coins_offer::close() {
    cancel_invokes();
    if (!is_open()) return;
    object().set_active(false);
}

void coins_offer::close_by_tap() {
    if (!is_open()) return;
    close();
    // The second tap of a double tap must not land on what the card covered.
    rt().router().guard_presses();
}

bool coins_offer::on_back() {
    if (!is_open()) return false;
    close();
    return true;
}

coins_offer_parts build_coins_offer(game_object& root, const game_object& hint_button) {
    using engine::build::button_box;
    using engine::build::label;
    using engine::build::picture;
    const float row_y = hint_button.transform().position.y;
    auto& card = picture(root, "coins_offer", {0, row_y}, {1040, 190}, "panel", colors::card, true);
    auto& offer = card.add<coins_offer>();
    card.add<engine::button>();
    engine::bind_click(card, offer, &coins_offer::close_by_tap);
    label(card, "offer_title", {150, -34}, {660, 70}, "عملاتك لا تكفي", 50, colors::ink, engine::font_face::title);
    label(card, "offer_line", {150, 38}, {660, 60},
          engine::label_text("شاهد فيديو واربح ١٠ عملات", {.arabic_indic_digits = true}), 38, colors::muted_ink);
    auto& watch = button_box(card, "offer_watch_button", {-330, 0}, {320, 140}, "button", colors::coral);
    label(watch, "label", {0, -4}, {280, 100}, "شاهد", 56, colors::light_text);
    engine::bind_click(watch, offer, &coins_offer::close_by_tap);
    card.set_active(false);
    return {card, watch};
}

}  // namespace core
