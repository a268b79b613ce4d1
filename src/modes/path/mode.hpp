#pragma once
#include "core/mode.hpp"

namespace modes::path {

// The path-search mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::path
