#include "modes/path/content.hpp"

#include <fstream>

#include "core/assets.hpp"
#include "core/content_reader.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"

namespace modes::path {
namespace {

level_content read_level(const core::content_reader& file, const core::json& entry, int n) {
    const std::string name = std::to_string(n);
    level_content out;
    out.level = n;
    out.theme = file.text(entry, name, "theme");

    const auto paths = level_words(n);
    const auto& words = file.array(entry, name, "words");
    if (words.size() != paths.size())
        file.fail(name, "words",
                  "has " + std::to_string(words.size()) + " words; the level has " + std::to_string(paths.size()));
    std::vector<bool> covered(cell_count + 1, false);
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string field = "words[" + std::to_string(k) + "]";
        const auto letters = file.word(words[k], name, field);
        const auto cells = core::split_path(paths[k]);
        if (letters.size() != cells.size())
            file.fail(name, field,
                      "\"" + core::content_reader::excerpt(words[k].get<std::string>()) + "\" has " +
                          std::to_string(letters.size()) + " letters but its path " + std::string(paths[k]) + " has " +
                          std::to_string(cells.size()) + " cells");
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const int cell = std::stoi(cells[j]);
            covered[std::size_t(cell)] = true;
            out.cell[std::size_t(cell - 1)] = letters[j];
        }
        out.words.push_back(words[k].get<std::string>());
    }

    const auto& filler = file.object(entry, name, "filler");
    for (const auto& [key, value] : filler.items()) {
        const std::string field = "filler." + core::content_reader::excerpt(key);
        int cell = 0;
        if (!key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos &&
            key[0] != '0')
            cell = std::stoi(key);
        if (cell < 1 || cell > cell_count)
            file.fail(name, field,
                      "\"" + core::content_reader::excerpt(key) + "\" is not a cell of the board (1 to 35)");
        if (covered[std::size_t(cell)])
            file.fail(name, field, "cell " + key + " is on a word's path; it takes no filler");
        out.cell[std::size_t(cell - 1)] = file.letter(value, name, field);
    }
    for (int cell = 1; cell <= cell_count; ++cell)
        if (out.cell[std::size_t(cell - 1)].empty())
            file.fail(name, "filler", "cell " + std::to_string(cell) + " belongs to no word and has no filler letter");
    return out;
}

}  // namespace

const level_content& path_content::level(int n) const {
    if (n < 1 || n > int(levels.size()))
        throw engine::content_error(file.string(), std::to_string(n), "", "no such level in the file");
    return levels[std::size_t(n - 1)];
}

path_content load_path_content(const std::filesystem::path& file) {
    const core::content_reader reader(file);
    path_content out;
    out.file = file;
    const auto levels = reader.levels(level_count);
    for (int n = 1; n <= level_count; ++n) out.levels.push_back(read_level(reader, reader.level(levels, n), n));
    return out;
}

const path_content& path_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const path_content content = load_path_content(core::assets_root() / "levels" / "path.json");
    return content;
}

}  // namespace modes::path
