/*
 * Start-up helpers: one picks the number a run is seeded with, the other turns a caught exception
 * into text.
 */
#include "app/setup.hpp"

#include <random>
#include <string>

#include "engine/errors.hpp"
#include "engine/log.hpp"

namespace app {

std::uint64_t game_seed(const options& flags) {
    if (flags.seed) return *flags.seed;
    std::random_device device;
    // One draw fills the upper 32 bits, another the lower 32.
    const std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    engine::log_info("random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
    return seed;
}

std::string describe_failure(const std::exception& error) {
    if (dynamic_cast<const engine::content_error*>(&error)) return std::string("bad level content: ") + error.what();
    return error.what();
}

}  // namespace app
