#include "modes/ordered_word/block_generator.hpp"

#include <algorithm>

#include "core/word_path.hpp"

namespace modes::ordered_word {
namespace {

// Keeps this mode's streams apart from any other user of the game's seed.
constexpr std::uint64_t stream_tag = 0x4f52445245443030ull;

}  // namespace

dealt_word deal_word(std::span<const std::string> letters, const slot_draw& draw) {
    dealt_word out;
    std::vector<int> free{1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < letters.size() && !free.empty(); ++i) {
        const bool last = i + 1 == letters.size();
        const int pick = last ? 0 : std::clamp(draw(int(free.size())), 0, int(free.size()) - 1);
        const int slot = free[std::size_t(pick)];
        free.erase(free.begin() + pick);
        out.letter_on[std::size_t(slot - 1)] = letters[i];
        out.slots.push_back(slot);
    }
    std::vector<std::string> names;
    for (int s : out.slots) names.push_back(std::to_string(s));
    out.slot_path = core::join_path(names);
    return out;
}

std::vector<dealt_word> deal_level(const level_content& level, const slot_draw& draw) {
    std::vector<dealt_word> out;
    for (const auto& word : level.words) out.push_back(deal_word(word.letters, draw));
    return out;
}

engine::random_source deal_stream(const engine::random_source& game, int level) {
    return game.stream(stream_tag + std::uint64_t(level));
}

slot_draw draw_from(engine::random_source& source) {
    return [&source](int choices) { return source.range(0, choices); };
}

}  // namespace modes::ordered_word
