#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "app/options.hpp"

namespace app {

// What the desktop and the browser set up alike.

// The seed of every random stream of the run: --seed, or one from the system, logged (shown with
// --verbose) so that a deal a player reports can be replayed.
std::uint64_t game_seed(const options& flags);

// The one line that says why the game cannot start or go on.
std::string describe_failure(const std::exception& error);

}  // namespace app
