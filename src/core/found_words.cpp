#include "core/found_words.hpp"

#include <algorithm>

namespace core {

void found_words::load(std::span<const std::string_view> paths) {
    load(paths, std::vector<std::string>(paths.begin(), paths.end()));
}

void found_words::load(std::span<const std::string_view> paths, std::vector<std::string> order) {
    words.assign(paths.begin(), paths.end());
    hint_order = std::move(order);
    words_left = int(words.size());
}

void found_words::found(std::string_view path) {
    hint_position = 0;
    if (auto it = std::find(hint_order.begin(), hint_order.end(), path); it != hint_order.end()) hint_order.erase(it);
    --words_left;
}

void found_words::reset() { *this = {}; }

}  // namespace core
