#include "modes/fill_in/content.hpp"

#include <algorithm>

#include "core/assets.hpp"
#include "core/content_reader.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"

namespace modes::fill_in {
namespace {

// A cell number as a filler key: decimal, no sign or leading zero; 0 when it is none.
int cell_of_key(const std::string& key) {
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos || key[0] == '0')
        return 0;
    return std::stoi(key);
}

level_content read_level(const core::content_reader& file, const core::json& entry, int level) {
    const std::string name = std::to_string(level);
    const level_row row = *level_word(level);
    level_content out;
    out.level = level;
    out.clue = file.text(entry, name, "clue");

    const auto cells = core::split_path(row.path);
    const auto letters = core::split_path(row.answer);
    std::vector<int> word_cells;
    for (std::size_t p = 0; p < cells.size(); ++p) {
        word_cells.push_back(std::stoi(cells[p]));
        out.letter[std::size_t(word_cells.back() - 1)] = letters[p];
    }
    auto on_word = [&](int cell) { return std::find(word_cells.begin(), word_cells.end(), cell) != word_cells.end(); };

    const auto& blank = file.array(entry, name, "blank");
    if (blank.empty()) file.fail(name, "blank", "lists no cell; the player needs at least one to fill");
    for (std::size_t k = 0; k < blank.size(); ++k) {
        const std::string field = "blank[" + std::to_string(k) + "]";
        const auto& value = blank[k];
        const long long number = value.is_number_integer() ? value.get<long long>() : 0;
        const int cell = number >= 1 && number <= cell_count ? int(number) : 0;
        if (!on_word(cell))
            file.fail(name, field,
                      core::content_reader::excerpt_of(value) + " is not a cell of the word " + std::string(row.path));
        if (std::find(out.blank.begin(), out.blank.end(), cell) != out.blank.end())
            file.fail(name, field, "cell " + std::to_string(cell) + " is listed twice");
        out.blank.push_back(cell);
    }
    for (int cell : out.blank) out.letter[std::size_t(cell - 1)].clear();

    const auto& filler = file.object(entry, name, "filler");
    std::array<bool, cell_count> filled{};
    for (const auto& [key, value] : filler.items()) {
        const std::string field = "filler." + core::content_reader::excerpt(key);
        const int cell = cell_of_key(key);
        if (cell < 1 || cell > cell_count)
            file.fail(name, field,
                      "\"" + core::content_reader::excerpt(key) + "\" is not a cell of the board (1 to " +
                          std::to_string(cell_count) + ")");
        if (on_word(cell)) file.fail(name, field, "cell " + key + " is on the word; it takes no filler");
        out.letter[std::size_t(cell - 1)] = file.letter(value, name, field);
        filled[std::size_t(cell - 1)] = true;
    }
    for (int cell = 1; cell <= cell_count; ++cell)
        if (!on_word(cell) && !filled[std::size_t(cell - 1)])
            file.fail(name, "filler", "cell " + std::to_string(cell) + " is off the word and has no filler letter");
    return out;
}

}  // namespace

fill_in_content load_fill_in_content(const std::filesystem::path& file) {
    return core::read_level_list<level_content>(file, level_count, read_level);
}

const fill_in_content& fill_in_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const fill_in_content content = load_fill_in_content(core::assets_root() / "levels" / "fill_in.json");
    return content;
}

}  // namespace modes::fill_in
