#include "modes/letter_placement/content.hpp"

#include <map>

#include "core/assets.hpp"
#include "core/content_reader.hpp"
#include "engine/errors.hpp"
#include "modes/letter_placement/level_table.hpp"

namespace modes::letter_placement {
namespace {

using core::content_reader;

std::vector<std::string> texts(const content_reader& file, const core::json& entry, const std::string& level,
                               const std::string& field, std::size_t max) {
    const auto& list = file.array(entry, level, field);
    if (list.empty()) file.fail(level, field, "is empty");
    if (list.size() > max)
        file.fail(level, field,
                  "has " + std::to_string(list.size()) + " entries; a level shows at most " + std::to_string(max));
    std::vector<std::string> out;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string at = field + "[" + std::to_string(k) + "]";
        if (!list[k].is_string()) file.fail(level, at, std::string("must be a string, not ") + list[k].type_name());
        if (list[k].get_ref<const std::string&>().empty()) file.fail(level, at, "is empty");
        out.push_back(list[k].get<std::string>());
    }
    return out;
}

level_content read_level(const content_reader& file, const core::json& entry, int number) {
    const std::string name = std::to_string(number);
    level_content out;
    out.level = number;
    out.theme = file.text(entry, name, "theme");

    const auto& answer = file.member(entry, name, "answer", core::json::value_t::string);
    if (answer.get_ref<const std::string&>().empty()) file.fail(name, "answer", "is empty");
    out.answer = file.word(answer, name, "answer");
    const int letters = int(out.answer.size());

    out.slots = int(file.whole_number(entry, name, "slots", 1, max_slots));
    if (out.slots < letters)
        file.fail(name, "slots",
                  std::to_string(out.slots) + " slots cannot hold the " + std::to_string(letters) + " letters of \"" +
                      content_reader::excerpt(answer.get<std::string>()) + "\"");

    const auto& tiles = file.array(entry, name, "tiles");
    if (tiles.size() > std::size_t(max_tiles))
        file.fail(name, "tiles",
                  "has " + std::to_string(tiles.size()) + " tiles; the board holds " + std::to_string(max_tiles));
    std::map<std::string, int> spare;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        out.tiles.push_back(file.letter(tiles[k], name, "tiles[" + std::to_string(k) + "]"));
        ++spare[out.tiles.back()];
    }
    // Every letter of the answer needs a tile of its own: the same code point, once per use.
    for (const auto& l : out.answer)
        if (--spare[l] < 0)
            file.fail(name, "tiles",
                      "cannot spell \"" + content_reader::excerpt(answer.get<std::string>()) + "\": too few \"" + l +
                          "\" tiles");

    out.clues = texts(file, entry, name, "clues", max_clues);
    out.clue_kinds = texts(file, entry, name, "clue_kinds", max_clues);
    if (out.clue_kinds.size() != out.clues.size())
        file.fail(name, "clue_kinds",
                  "has " + std::to_string(out.clue_kinds.size()) + " entries for " + std::to_string(out.clues.size()) +
                      " clues");
    return out;
}

}  // namespace

placement_content load_placement_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const placement_content& placement_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const placement_content content =
        load_placement_content(core::assets_root() / "levels" / "letter_placement.json");
    return content;
}

}  // namespace modes::letter_placement
