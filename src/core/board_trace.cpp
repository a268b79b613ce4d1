#include "core/board_trace.hpp"

#include <algorithm>
#include <utility>

namespace core {

std::optional<word_path> board_trace::start(std::string_view cell) {
    std::optional<word_path> stale;
    if (!path_.empty()) stale = std::exchange(path_, {});
    path_.assign(cell);
    cells_.assign(1, std::string(cell));
    active_ = true;
    return stale;
}

trace_step::kind_t board_trace::step_for(std::string_view cell) const {
    if (!active_) return trace_step::none;
    if (back_ == going_back::undoes && cells_.size() >= 2 && cells_[cells_.size() - 2] == cell)
        return trace_step::undone;
    if (std::find(cells_.begin(), cells_.end(), cell) != cells_.end()) return trace_step::none;
    return trace_step::added;
}

trace_step board_trace::extend(std::string_view cell) {
    const auto kind = step_for(cell);
    if (kind == trace_step::none) return {};
    if (kind == trace_step::undone) {
        trace_step step{trace_step::undone, std::move(cells_.back())};
        cells_.pop_back();
        path_ = join_path(cells_);
        return step;
    }
    cells_.emplace_back(cell);
    path_ += path_separator;
    path_ += cell;
    return {trace_step::added, {}};
}

word_path board_trace::take() {
    active_ = false;
    cells_.clear();
    return std::exchange(path_, {});
}

void board_trace::reset() {
    active_ = false;
    path_.clear();
    cells_.clear();
}

}  // namespace core
