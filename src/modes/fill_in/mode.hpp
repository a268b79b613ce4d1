#pragma once
#include "core/mode.hpp"

namespace modes::fill_in {

// The fill-in mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::fill_in
