#include "modes/path/content.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/assets.hpp"
#include "core/letters.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"

namespace modes::path {
namespace {

using nlohmann::json;

class checker {
public:
    explicit checker(const std::filesystem::path& file) : file_(file.string()) {}

    [[noreturn]] void fail(const std::string& level, const std::string& field, const std::string& what) const {
        throw engine::content_error(file_, level, field, what);
    }

    const json& member(const json& entry, const std::string& level, const char* field, json::value_t type,
                       const char* type_name) const {
        if (!entry.contains(field)) fail(level, field, "missing");
        const json& v = entry[field];
        if (v.type() != type) fail(level, field, std::string("must be ") + type_name + ", not " + v.type_name());
        return v;
    }

    level_content level(const json& entry, int n) const {
        const std::string name = std::to_string(n);
        level_content out;
        out.level = n;
        out.theme = member(entry, name, "theme", json::value_t::string, "a string").get<std::string>();
        if (out.theme.empty()) fail(name, "theme", "is empty");

        const auto paths = level_words(n);
        const json& words = member(entry, name, "words", json::value_t::array, "an array");
        if (words.size() != paths.size())
            fail(name, "words",
                 "has " + std::to_string(words.size()) + " words; the level has " + std::to_string(paths.size()));
        std::vector<bool> covered(cell_count + 1, false);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const std::string field = "words[" + std::to_string(k) + "]";
            if (!words[k].is_string()) fail(name, field, std::string("must be a string, not ") + words[k].type_name());
            const std::string word = words[k].get<std::string>();
            const auto letters = core::base_letters(word);
            if (!letters || letters->empty())
                fail(name, field,
                     "\"" + word + "\" must be Arabic base letters only (no diacritics, spaces or digits)");
            const auto cells = core::split_path(paths[k]);
            if (letters->size() != cells.size())
                fail(name, field,
                     "\"" + word + "\" has " + std::to_string(letters->size()) + " letters but its path " +
                         std::string(paths[k]) + " has " + std::to_string(cells.size()) + " cells");
            for (std::size_t j = 0; j < cells.size(); ++j) {
                const int cell = std::stoi(cells[j]);
                covered[std::size_t(cell)] = true;
                out.cell[std::size_t(cell - 1)] = (*letters)[j];
            }
            out.words.push_back(word);
        }

        const json& filler = member(entry, name, "filler", json::value_t::object, "an object");
        for (const auto& [key, value] : filler.items()) {
            const std::string field = "filler." + key;
            int cell = 0;
            try {
                std::size_t used = 0;
                cell = std::stoi(key, &used);
                if (used != key.size() || key != std::to_string(cell)) cell = 0;
            } catch (const std::exception&) {
                cell = 0;
            }
            if (cell < 1 || cell > cell_count)
                fail(name, field, "\"" + key + "\" is not a cell of the board (1 to 35)");
            if (covered[std::size_t(cell)])
                fail(name, field, "cell " + key + " is on a word's path; it takes no filler");
            if (!value.is_string()) fail(name, field, std::string("must be a string, not ") + value.type_name());
            const auto letters = core::base_letters(value.get<std::string>());
            if (!letters || letters->size() != 1)
                fail(name, field, "\"" + value.get<std::string>() + "\" must be one Arabic base letter");
            out.cell[std::size_t(cell - 1)] = letters->front();
        }
        for (int cell = 1; cell <= cell_count; ++cell)
            if (out.cell[std::size_t(cell - 1)].empty())
                fail(name, "filler", "cell " + std::to_string(cell) + " belongs to no word and has no filler letter");
        return out;
    }

private:
    std::string file_;
};

}  // namespace

const level_content& path_content::level(int n) const {
    if (n < 1 || n > int(levels.size()))
        throw engine::content_error(file.string(), std::to_string(n), "", "no such level in the file");
    return levels[std::size_t(n - 1)];
}

path_content load_path_content(const std::filesystem::path& file) {
    const checker check(file);
    std::ifstream in(file);
    if (!in) check.fail("", "", "cannot be read");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and why.
        if (auto at = what.find("] "); what.starts_with("[json") && at != std::string::npos) what.erase(0, at + 2);
        check.fail("", "", "not valid JSON: " + what);
    }
    if (!doc.is_object()) check.fail("", "", std::string("must hold an object, not ") + doc.type_name());
    const json& levels = check.member(doc, "", "levels", json::value_t::array, "an array");

    std::vector<const json*> by_level(level_count + 1, nullptr);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const json& entry = levels[i];
        const std::string where = "#" + std::to_string(i + 1);
        if (!entry.is_object()) check.fail(where, "", std::string("must be an object, not ") + entry.type_name());
        if (!entry.contains("level")) check.fail(where, "level", "missing");
        const json& number = entry["level"];
        if (!number.is_number_integer()) check.fail(where, "level", "must be a whole number, not " + number.dump());
        const auto n = number.get<long long>();
        if (n < 1 || n > level_count)
            check.fail(where, "level", std::to_string(n) + " is not a level of this mode (1 to 29)");
        if (by_level[std::size_t(n)]) check.fail(std::to_string(n), "level", "appears twice");
        by_level[std::size_t(n)] = &entry;
    }

    path_content out;
    out.file = file;
    for (int n = 1; n <= level_count; ++n) {
        if (!by_level[std::size_t(n)]) check.fail(std::to_string(n), "", "missing from the file");
        out.levels.push_back(check.level(*by_level[std::size_t(n)], n));
    }
    return out;
}

const path_content& path_levels() {
    // A failed load throws and leaves this unset, so the next scene build reports it again.
    static const path_content content = load_path_content(core::assets_root() / "levels" / "path.json");
    return content;
}

}  // namespace modes::path
