#include "modes/ordered_word/word_block.hpp"

#include "engine/animator.hpp"
#include "engine/ui.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/tile_flight.hpp"
#include "modes/ordered_word/tile_input.hpp"

namespace modes::ordered_word {

void block_departure::depart() {
    if (departed_) return;
    departed_ = true;
    for (const auto& ref : tiles) {
        auto* tile = ref.get(rt());
        if (!tile) continue;
        if (auto* input = tile->get<tile_input>()) input->set_enabled(false);
        if (auto* flight = tile->get<tile_flight>()) flight->set_enabled(true);
    }
    for (const auto& ref : slot_marks)
        if (auto* mark = ref.get(rt())) mark->set_active(false);
    auto* runtime = &rt();
    const bool last = level_controller::shown_block + 1 >= level_controller::word_count;
    invoke_after(last ? last_block_delay : next_block_delay,
                 [runtime] { level_controller::show_next_block(*runtime); });
}

wrong_word_shake::pose wrong_word_shake::pose_of(const engine::game_object& block) {
    return {block.transform().position, block.transform().scale, block.transform().rotation, block.alpha};
}

void wrong_word_shake::put(engine::game_object& block, const pose& to) {
    block.transform().position = to.position;
    block.transform().scale = to.scale;
    block.transform().rotation = to.rotation;
    block.alpha = to.alpha;
}

void wrong_word_shake::awake() {
    // Taken while the scene is fresh, before any animation has moved anything.
    block_rest_ = pose_of(object());
    part_rest_.clear();
    for (const auto& ref : parts) {
        auto* part = ref.get(rt());
        part_rest_.push_back(part ? pose_of(*part) : pose{});
    }
}

void wrong_word_shake::shake() {
    if (auto* pop_in = object().get<engine::animator>()) {
        pop_in->set_enabled(false);
        put(object(), block_rest_);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto* part = parts[i].get(rt());
        if (!part) continue;
        auto& anim = part->require<engine::animator>();
        anim.set_enabled(true);
        anim.play("false" + std::to_string(i + 1));
    }
    invoke_after(settle_delay, [this] { settle(); });
}

void wrong_word_shake::settle() {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto* part = parts[i].get(rt());
        if (!part) continue;
        if (auto* anim = part->get<engine::animator>()) anim->set_enabled(false);
        if (i < part_rest_.size()) put(*part, part_rest_[i]);
    }
}

}  // namespace modes::ordered_word
