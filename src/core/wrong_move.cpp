#include "core/wrong_move.hpp"

#include <cmath>
#include <numbers>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace core {
namespace {

engine::color32 mix(engine::color32 a, engine::color32 b, float u) {
    auto ch = [u](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(float(x) + (float(y) - float(x)) * u));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

void wrong_move_effect::play() {
    if (!playing_) {
        rest_position_ = object().transform().position;
        if (auto* img = object().get<engine::image>()) {
            rest_tint_ = img->tint;
            owns_tint_ = true;
        }
    }
    playing_ = true;
    time_ = 0;
    update();
}

void wrong_move_effect::update() {
    if (!playing_) return;
    if (time_ >= duration) {
        finish();
        return;
    }
    const float u = time_ / duration;  // 0 to 1
    const float fade = 1 - u;
    object().transform().position =
        rest_position_ + engine::vec2{amplitude * fade * std::sin(2 * std::numbers::pi_v<float> * swings * u), 0};
    if (auto* img = object().get<engine::image>(); img && owns_tint_) {
        if (time_ > 0 && !(img->tint == written_tint_)) {
            owns_tint_ = false;  // the board has set its own tint since
        } else {
            img->tint = mix(rest_tint_.drawn(), flash, fade);
            written_tint_ = img->tint;
        }
    }
    time_ += float(rt().time().delta);
}

void wrong_move_effect::finish() {
    playing_ = false;
    object().transform().position = rest_position_;
    if (auto* img = object().get<engine::image>(); img && owns_tint_ && img->tint == written_tint_)
        img->tint = rest_tint_;
    owns_tint_ = false;
}

void show_wrong_move(std::span<engine::game_object* const> pieces) {
    for (auto* piece : pieces) {
        if (!piece) continue;
        auto* effect = piece->get<wrong_move_effect>();
        if (!effect) effect = &piece->add<wrong_move_effect>();
        effect->play();
    }
}

}  // namespace core
