#include "core/board_letters.hpp"

#include "core/word_path.hpp"

namespace core {

board_letters read_board_letters(const content_reader& file, const json& entry, const std::string& level,
                                 std::span<const std::string_view> paths, int cell_count) {
    board_letters out;
    out.cell.resize(std::size_t(cell_count));
    const auto& words = file.array(entry, level, "words");
    if (words.size() != paths.size())
        file.fail(level, "words",
                  "has " + std::to_string(words.size()) + " words; the level has " + std::to_string(paths.size()));
    std::vector<bool> covered(std::size_t(cell_count) + 1, false);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string field = "words[" + std::to_string(k) + "]";
        const auto letters = file.word(words[k], level, field);
        const auto cells = split_path(paths[k]);
        if (letters.size() != cells.size())
            file.fail(level, field,
                      "\"" + content_reader::excerpt(words[k].get<std::string>()) + "\" has " +
                          std::to_string(letters.size()) + " letters but its path " + std::string(paths[k]) + " has " +
                          std::to_string(cells.size()) + " cells");
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const int cell = std::stoi(cells[j]);
            covered[std::size_t(cell)] = true;
            out.cell[std::size_t(cell - 1)] = letters[j];
        }
        out.words.push_back(words[k].get<std::string>());
    }

    const auto& filler = file.object(entry, level, "filler");
    for (const auto& [key, value] : filler.items()) {
        const std::string field = "filler." + content_reader::excerpt(key);
        int cell = 0;
        if (!key.empty() && key.size() <= 3 && key.find_first_not_of("0123456789") == std::string::npos &&
            key[0] != '0')
            cell = std::stoi(key);
        if (cell < 1 || cell > cell_count)
            file.fail(level, field,
                      "\"" + content_reader::excerpt(key) + "\" is not a cell of the board (1 to " +
                          std::to_string(cell_count) + ")");
        if (covered[std::size_t(cell)])
            file.fail(level, field, "cell " + key + " is on a word's path; it takes no filler");
        out.cell[std::size_t(cell - 1)] = file.letter(value, level, field);
    }
    for (int cell = 1; cell <= cell_count; ++cell)
        if (out.cell[std::size_t(cell - 1)].empty())
            file.fail(level, "filler", "cell " + std::to_string(cell) + " belongs to no word and has no filler letter");
    return out;
}

board_level read_board_level(const content_reader& file, const json& entry, int number,
                             std::span<const std::string_view> paths, int cell_count) {
    const std::string name = std::to_string(number);
    board_level out;
    out.level = number;
    out.theme = file.text(entry, name, "theme");
    auto letters = read_board_letters(file, entry, name, paths, cell_count);
    out.words = std::move(letters.words);
    out.cell = std::move(letters.cell);
    return out;
}

}  // namespace core
