#pragma once
#include <cstdint>

namespace engine {

// The engine's clock. Backends feed it the length of each frame; nothing reads the wall clock.
struct frame_time {
    double delta = 0;        // seconds of the frame being run
    double since_start = 0;  // seconds from start to the beginning of this frame's end
    std::uint64_t frame = 0;
};

}  // namespace engine
