#include "core/word_path.hpp"

#include <algorithm>

namespace core {

std::vector<std::string> split_path(std::string_view path) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = path.find(path_separator, from);
        if (at == std::string_view::npos) {
            out.emplace_back(path.substr(from));
            return out;
        }
        out.emplace_back(path.substr(from, at - from));
        from = at + 1;
    }
}

word_path join_path(std::span<const std::string> cells) {
    word_path out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += path_separator;
        out += cells[i];
    }
    return out;
}

word_path reversed_path(std::string_view path) {
    auto cells = split_path(path);
    std::reverse(cells.begin(), cells.end());
    return join_path(cells);
}

}  // namespace core
