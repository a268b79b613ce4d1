#pragma once
#include "core/mode.hpp"

namespace modes::line_marking {

// The line-marking mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::line_marking
