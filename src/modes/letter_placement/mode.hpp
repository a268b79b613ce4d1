#pragma once
#include "core/mode.hpp"

namespace modes::letter_placement {

// The letter-placement mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::letter_placement
