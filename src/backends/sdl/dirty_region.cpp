#include "backends/sdl/dirty_region.hpp"

#include <algorithm>
#include <limits>

namespace sdl {
namespace {

std::int64_t area_of(const SDL_Rect& r) { return std::int64_t(r.w) * r.h; }

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Overlapping or sharing an edge.
bool touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void dirty_region::add(SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // A joined rect may now touch others: join until none does.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (!touch(rects_[i], r)) continue;
            r = join(rects_[i], r);
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            joined = true;
            break;
        }
    }
    rects_.push_back(r);
    while (rects_.size() > max_rects) {
        std::size_t best_i = 0, best_j = 1;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const std::int64_t waste =
                    area_of(join(rects_[i], rects_[j])) - area_of(rects_[i]) - area_of(rects_[j]);
                if (waste < best) best = waste, best_i = i, best_j = j;
            }
        const SDL_Rect u = join(rects_[best_i], rects_[best_j]);
        rects_.erase(rects_.begin() + std::ptrdiff_t(best_j));
        rects_.erase(rects_.begin() + std::ptrdiff_t(best_i));
        add(u);
    }
}

std::int64_t dirty_region::area() const {
    std::int64_t a = 0;
    for (const auto& r : rects_) a += area_of(r);
    return a;
}

}  // namespace sdl
