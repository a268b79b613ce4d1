#pragma once
#include "app/options.hpp"

namespace app {

// Builds the runtime for the options, runs the game or the script, and returns the exit status:
// 0 done, 1 a content or platform error, 2 a bad script line.
int run(const options& flags);

}  // namespace app
