#include "core/found_words.hpp"

#include <algorithm>

#include "core/word_path.hpp"

namespace core {

void found_words::load(std::span<const std::string_view> paths) {
    load(paths, std::vector<std::string>(paths.begin(), paths.end()));
}

void found_words::load(std::span<const std::string_view> paths, std::vector<std::string> order) {
    words.assign(paths.begin(), paths.end());
    hint_order = std::move(order);
    words_left = int(words.size());
    hint_position = 0;
    hinted.clear();
}

std::vector<std::string> found_words::found(std::string_view path) {
    hint_position = 0;
    if (auto it = std::find(hint_order.begin(), hint_order.end(), path); it != hint_order.end()) hint_order.erase(it);
    --words_left;
    std::vector<std::string> bought;
    for (const auto& cell : split_path(path))
        if (auto it = std::find(hinted.begin(), hinted.end(), cell); it != hinted.end()) {
            bought.push_back(cell);
            hinted.erase(it);
        }
    return bought;
}

bool found_words::is_hinted(std::string_view tile) const {
    return std::find(hinted.begin(), hinted.end(), tile) != hinted.end();
}

void found_words::reset() { *this = {}; }

}  // namespace core
