#include "core/board_trace.hpp"

#include <utility>

namespace core {

std::optional<word_path> board_trace::start(std::string_view cell) {
    std::optional<word_path> stale;
    if (!path_.empty()) stale = std::exchange(path_, {});
    path_.assign(cell);
    active_ = true;
    return stale;
}

void board_trace::extend(std::string_view cell) {
    if (!active_) return;
    path_ += path_separator;
    path_ += cell;
}

word_path board_trace::take() {
    active_ = false;
    return std::exchange(path_, {});
}

void board_trace::reset() {
    active_ = false;
    path_.clear();
}

}  // namespace core
