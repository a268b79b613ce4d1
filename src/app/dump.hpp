#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/preferences.hpp"

namespace app {

// Stable key=value lines, one per fact, for scripts and tests.
std::string dump_object(const engine::game_object& object);
std::string dump_prefs(const engine::preference_store& prefs);

}  // namespace app
