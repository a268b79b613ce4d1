#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace sdl {

// The parts of the output to draw again, as a few rects: a rect that overlaps or touches another
// joins it, and past `max_rects` the two whose union adds the least area are joined. Joining only
// ever grows the region, so nothing that changed is left out.
class dirty_region {
public:
    static constexpr std::size_t max_rects = 8;

    void clear() { rects_.clear(); }
    // Empty rects are ignored.
    void add(SDL_Rect r);
    bool empty() const { return rects_.empty(); }
    std::span<const SDL_Rect> rects() const { return rects_; }
    std::int64_t area() const;

private:
    std::vector<SDL_Rect> rects_;
};

}  // namespace sdl
