#pragma once
// The renderer skips a frame whose draw list is unchanged, and a skipped frame timed as a frame is
// a false figure. A benchmark that times drawing either changes its list every pass or marks the
// output lost (`invalidate`) so the pass draws whole, and checks afterwards that it did.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "backends/sdl/renderer.hpp"

namespace bench {

// Fails the benchmark when fewer frames were presented than passes were timed.
inline void require_every_pass_drew(benchmark::State& state, const sdl::sdl_renderer& r,
                                    std::uint64_t presents_before) {
    const std::uint64_t drawn = r.presents() - presents_before;
    if (drawn != std::uint64_t(state.iterations()))
        state.SkipWithError(("only " + std::to_string(drawn) + " of " + std::to_string(state.iterations()) +
                             " timed passes drew a frame")
                                .c_str());
}

}  // namespace bench
