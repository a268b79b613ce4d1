#pragma once
#include "core/mode.hpp"

namespace modes::ordered_word {

// The ordered-word mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::ordered_word
