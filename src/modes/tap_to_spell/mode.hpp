#pragma once
#include "core/mode.hpp"

namespace modes::tap_to_spell {

// The tap-to-spell mode, as the scene list, the level map and the build see it.
extern const core::mode_descriptor mode;

}  // namespace modes::tap_to_spell
