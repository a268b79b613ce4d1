#include "modes/ordered_word/content.hpp"

#include <cmath>
#include <map>
#include <set>

#include "core/assets.hpp"
#include "core/content_reader.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"

namespace modes::ordered_word {
namespace {

using core::content_reader;

// A cell number as a word path writes it: decimal, no sign, no leading zero.
int cell_number(const std::string& text) {
    if (text.empty() || text.size() > 2 || text[0] == '0' || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(text);
}

// A member of a nested object, named in errors by its whole place ("words[2].cells").
const core::json& inner(const content_reader& file, const core::json& entry, const std::string& level,
                        const std::string& place, const char* key) {
    const std::string field = place + "." + key;
    if (!entry.contains(key)) file.fail(level, field, "missing");
    return entry[key];
}

std::string inner_text(const content_reader& file, const core::json& entry, const std::string& level,
                       const std::string& place, const char* key) {
    const auto& found = inner(file, entry, level, place, key);
    const std::string field = place + "." + key;
    if (!found.is_string()) file.fail(level, field, std::string("must be a string, not ") + found.type_name());
    if (found.get_ref<const std::string&>().empty()) file.fail(level, field, "is empty");
    return found.get<std::string>();
}

std::vector<int> read_cells(const content_reader& file, const core::json& entry, const std::string& level,
                            const std::string& place, std::size_t letter_count) {
    const std::string field = place + ".cells";
    const std::string path = inner_text(file, entry, level, place, "cells");
    std::vector<int> cells;
    std::set<int> seen;
    for (const auto& part : core::split_path(path)) {
        const int cell = cell_number(part);
        if (cell < 1 || cell > board_cells)
            file.fail(level, field,
                      "\"" + content_reader::excerpt(part) + "\" is not a cell of the board (1 to " +
                          std::to_string(board_cells) + ")");
        if (!seen.insert(cell).second) file.fail(level, field, "names cell " + part + " twice");
        cells.push_back(cell);
    }
    if (cells.size() != letter_count)
        file.fail(level, field,
                  "has " + std::to_string(cells.size()) + " cells for a word of " + std::to_string(letter_count) +
                      " letters");
    return cells;
}

tile_turn read_turn(const content_reader& file, const core::json& entry, const std::string& level,
                    const std::string& field) {
    if (!entry.is_object()) file.fail(level, field, std::string("must be an object, not ") + entry.type_name());
    const auto& angle = inner(file, entry, level, field, "angle");
    if (!angle.is_number())
        file.fail(level, field + ".angle", "must be a number of degrees, not " + content_reader::excerpt_of(angle));
    tile_turn out;
    out.angle = normalised_angle(angle.get<double>());
    const std::string turn = inner_text(file, entry, level, field, "turn");
    if (turn == "down")
        out.turn = turn_direction::down;
    else if (turn == "up")
        out.turn = turn_direction::up;
    else if (turn == "none")
        out.turn = turn_direction::none;
    else
        file.fail(level, field + ".turn", "\"" + content_reader::excerpt(turn) + "\" must be down, up or none");
    // A flight ends only once its tile stands at a whole 0 or 360 degrees.
    if (out.turn == turn_direction::none && std::trunc(out.angle) >= 1)
        file.fail(level, field,
                  "a tile resting at " + content_reader::excerpt_of(angle) +
                      " degrees that does not turn never comes upright, so its flight never ends");
    return out;
}

level_content read_level(const content_reader& file, const core::json& entry, int number) {
    const std::string name = std::to_string(number);
    level_content out;
    out.level = number;
    out.theme = file.text(entry, name, "theme");

    const auto& words = file.array(entry, name, "words");
    if (words.empty()) file.fail(name, "words", "is empty: a level needs at least one word to deal");
    std::map<int, std::pair<std::string, std::size_t>> letter_at;  // cell -> letter and the word that put it
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string field = "words[" + std::to_string(k) + "]";
        const auto& written = words[k];
        if (!written.is_object()) file.fail(name, field, std::string("must be an object, not ") + written.type_name());
        word_content word;
        word.letters = file.word(inner(file, written, name, field, "word"), name, field + ".word");
        word.word = written["word"].get<std::string>();
        if (word.letters.size() > std::size_t(block_slots))
            file.fail(name, field + ".word",
                      "\"" + content_reader::excerpt(word.word) + "\" has " + std::to_string(word.letters.size()) +
                          " letters; a block has " + std::to_string(block_slots) + " tiles");
        std::set<std::string> distinct(word.letters.begin(), word.letters.end());
        if (distinct.size() != word.letters.size())
            file.fail(name, field + ".word",
                      "\"" + content_reader::excerpt(word.word) +
                          "\" repeats a letter, so two tiles would read alike and only one tracing would count");
        word.cells = read_cells(file, written, name, field, word.letters.size());
        for (std::size_t j = 0; j < word.cells.size(); ++j) {
            const int cell = word.cells[j];
            auto [it, fresh] = letter_at.try_emplace(cell, word.letters[j], k);
            if (!fresh && it->second.first != word.letters[j])
                file.fail(name, field + ".cells",
                          "cell " + std::to_string(cell) + " gets " + word.letters[j] + " here but " +
                              it->second.first + " from words[" + std::to_string(it->second.second) + "]");
        }
        out.words.push_back(std::move(word));
    }

    const auto& tiles = file.array(entry, name, "tiles");
    if (tiles.size() != std::size_t(block_slots))
        file.fail(
            name, "tiles",
            "has " + std::to_string(tiles.size()) + " entries; a block has " + std::to_string(block_slots) + " tiles");
    for (std::size_t s = 0; s < tiles.size(); ++s)
        out.tiles[s] = read_turn(file, tiles[s], name, "tiles[" + std::to_string(s) + "]");
    return out;
}

}  // namespace

float normalised_angle(double degrees) {
    if (!std::isfinite(degrees)) return 0.f;
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0) angle += 360.0;
    // A tiny negative angle can round up to 360 itself.
    const auto out = float(angle);
    return out >= 360.f ? 0.f : out;
}

ordered_word_content load_ordered_word_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const ordered_word_content& ordered_word_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const ordered_word_content content =
        load_ordered_word_content(core::assets_root() / "levels" / "ordered_word.json");
    return content;
}

}  // namespace modes::ordered_word
