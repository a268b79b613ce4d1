#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/content_reader.hpp"
#include "engine/errors.hpp"

namespace core {

// A mode's levels as read from its level file, level n at [n - 1].
template <class Level>
struct level_list {
    std::filesystem::path file;
    std::vector<Level> levels;

    // Throws engine::content_error when the file has no such level.
    const Level& level(int number) const {
        if (number < 1 || number > int(levels.size()))
            throw engine::content_error(file.string(), std::to_string(number), "", "no such level in the file");
        return levels[std::size_t(number - 1)];
    }
};

// Reads levels 1 to `count` of a level file in order, each with `read_level(reader, entry, n)`;
// the first problem throws, naming the file, the level and the field.
template <class Level, class Read>
level_list<Level> read_level_list(const std::filesystem::path& file, int count, Read read_level) {
    const content_reader reader(file);
    level_list<Level> out;
    out.file = file;
    const auto entries = reader.levels(count);
    for (int n = 1; n <= count; ++n) out.levels.push_back(read_level(reader, reader.level(entries, n), n));
    return out;
}

}  // namespace core
