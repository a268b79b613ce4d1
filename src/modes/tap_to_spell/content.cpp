#include "modes/tap_to_spell/content.hpp"

#include <cmath>

#include "core/assets.hpp"
#include "core/content_reader.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"

namespace modes::tap_to_spell {
namespace {

// A tile name of this board ("1" to "20"), or 0.
int tile_number(const std::string& key) {
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos || key[0] == '0')
        return 0;
    const int number = std::stoi(key);
    return number <= tile_count ? number : 0;
}

void read_positions(const core::content_reader& file, const core::json& entry, const std::string& name,
                    level_content& out) {
    const auto& positions = file.array(entry, name, "positions");
    if (positions.size() != std::size_t(tile_count))
        file.fail(name, "positions",
                  "has " + std::to_string(positions.size()) + " entries; the board has " + std::to_string(tile_count) +
                      " tiles");
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const std::string field = "positions[" + std::to_string(k) + "]";
        const auto& position = positions[k];
        if (!position.is_array() || position.size() != 2 || !position[0].is_number() || !position[1].is_number())
            file.fail(name, field, "must be [x, y], not " + core::content_reader::excerpt_of(position));
        const engine::vec2 at{position[0].get<float>(), position[1].get<float>()};
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::abs(at.x) > board_half.x ||
            std::abs(at.y) > board_half.y)
            file.fail(name, field,
                      core::content_reader::excerpt_of(position) + " is off the board (x within " +
                          std::to_string(int(board_half.x)) + ", y within " + std::to_string(int(board_half.y)) + ")");
        out.position[k] = at;
    }
    const float apart = tile_side + tile_gap;
    for (int a = 0; a < tile_count; ++a)
        for (int b = a + 1; b < tile_count; ++b) {
            const auto offset = out.position[std::size_t(a)] - out.position[std::size_t(b)];
            if (std::abs(offset.x) < apart && std::abs(offset.y) < apart)
                file.fail(name, "positions[" + std::to_string(b) + "]",
                          "tile " + std::to_string(b + 1) + " overlaps tile " + std::to_string(a + 1));
        }
}

level_content read_level(const core::content_reader& file, const core::json& entry, int number) {
    const std::string name = std::to_string(number);
    level_content out;
    out.level = number;
    out.theme = file.text(entry, name, "theme");

    const auto paths = level_words(number);
    const auto& words = file.array(entry, name, "words");
    if (words.size() != paths.size())
        file.fail(name, "words",
                  "has " + std::to_string(words.size()) + " words; the level has " + std::to_string(paths.size()));
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string field = "words[" + std::to_string(k) + "]";
        const auto letters = file.word(words[k], name, field);
        const auto tiles = core::split_path(paths[k]);
        if (letters.size() != tiles.size())
            file.fail(name, field,
                      "\"" + core::content_reader::excerpt(words[k].get<std::string>()) + "\" has " +
                          std::to_string(letters.size()) + " letters but its path " + std::string(paths[k]) + " has " +
                          std::to_string(tiles.size()) + " tiles");
        for (std::size_t j = 0; j < tiles.size(); ++j) out.letter[std::size_t(std::stoi(tiles[j]) - 1)] = letters[j];
        out.words.push_back(words[k].get<std::string>());
    }

    const auto& filler = file.object(entry, name, "filler");
    for (const auto& [key, value] : filler.items()) {
        const std::string field = "filler." + core::content_reader::excerpt(key);
        const int tile = tile_number(key);
        if (tile == 0)
            file.fail(name, field,
                      "\"" + core::content_reader::excerpt(key) + "\" is not a tile of the board (1 to 20)");
        if (!out.letter[std::size_t(tile - 1)].empty())
            file.fail(name, field, "tile " + key + " is on a word's path; it takes no filler");
        out.letter[std::size_t(tile - 1)] = file.letter(value, name, field);
    }
    for (int tile = 1; tile <= tile_count; ++tile)
        if (out.letter[std::size_t(tile - 1)].empty())
            file.fail(name, "filler", "tile " + std::to_string(tile) + " belongs to no word and has no filler letter");

    read_positions(file, entry, name, out);
    return out;
}

}  // namespace

tap_to_spell_content load_tap_to_spell_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const tap_to_spell_content& tap_to_spell_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const tap_to_spell_content content =
        load_tap_to_spell_content(core::assets_root() / "levels" / "tap_to_spell.json");
    return content;
}

}  // namespace modes::tap_to_spell
