#include "modes/ordered_word/tile_input.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/haptics.hpp"
#include "core/letter_tile.hpp"
#include "core/word_path.hpp"
#include "core/wrong_move.hpp"
#include "engine/log.hpp"
#include "modes/ordered_word/level_controller.hpp"
#include "modes/ordered_word/word_block.hpp"

namespace modes::ordered_word {

core::board_sounds tile_input::sounds;
// The ring's tiles lie round the block: the way from one to the next may pass over one traced
// before it, which must not undo anything.
core::board_trace tile_input::trace{core::board_trace::going_back::changes_nothing};

namespace {

// The nearest component of type T on `o` or its ancestors.
template <class T>
T& nearest(engine::game_object& start) {
    for (auto* at = &start; at; at = at->parent())
        if (auto* found = at->get<T>()) return *found;
    throw engine::missing_object(start.name() + " (no block)");
}

}  // namespace

void tile_input::reset_class_state() {
    sounds.reset();
    trace.reset();
}

bool tile_input::bought(std::string_view tile) {
    const auto& unsolved = level_controller::unsolved_words;
    if (unsolved.empty()) return false;
    const auto names = core::split_path(unsolved.front());
    const auto hinted = std::min(names.size(), std::size_t(std::max(level_controller::hint_position, 0)));
    return std::find(names.begin(), names.begin() + std::ptrdiff_t(hinted), tile) !=
           names.begin() + std::ptrdiff_t(hinted);
}

void tile_input::show_traced() {
    // A letter a hint bought stays red until its word is found.
    core::letter_of(object()).color = bought(object().name()) ? engine::ui_color{core::colors::hinted_letter}
                                                              : engine::ui_color{core::colors::traced_letter};
}

bool tile_input::traced(std::string_view tile) {
    if (!trace.active()) return false;
    const auto names = core::split_path(trace.path());
    return std::find(names.begin(), names.end(), tile) != names.end();
}

void tile_input::start() {
    // A block's tiles start when it is shown: no trace runs across two blocks.
    trace.reset();
    board_trace_input::start();
}

engine::game_object* tile_input::traced_tile(std::string_view name) const {
    auto* block = object().parent();
    return block ? block->child(name) : nullptr;
}

void tile_input::judge(std::string_view path, const engine::pointer_event&) {
    engine::log_info(path);
    auto& unsolved = level_controller::unsolved_words;
    if (unsolved.empty()) return;
    if (!core::same_path(path, unsolved.front())) {
        auto& block = nearest<wrong_word_shake>(object());
        block.shake();
        // The traced tiles' faces shake and flash as every mode's wrong move does, seen from the
        // first frame on.
        std::vector<engine::game_object*> faces;
        for (const auto& name : core::split_path(path))
            if (auto* tile = block.object().child(name))
                if (auto* body = tile->child("body")) faces.push_back(body->child("face"));
        core::show_wrong_move(faces);
        return;
    }
    auto& departure = nearest<block_departure>(object());
    // The word is found: letters a hint bought take the found look too.
    for (const auto& name : core::split_path(path))
        if (auto* tile = departure.object().child(name)) core::letter_of(*tile).color = core::colors::traced_letter;
    unsolved.erase(unsolved.begin());
    core::feel(*this, core::buzz::word_found);
    departure.depart();
}

}  // namespace modes::ordered_word
