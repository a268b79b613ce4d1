#include "core/haptics.hpp"

#include <array>

#include "core/preference_keys.hpp"
#include "engine/runtime.hpp"
#include "engine/vibration.hpp"

namespace core {

void feel(const engine::component& source, buzz what) {
    auto& rt = source.rt();
    auto* motor = rt.service<engine::vibrator>();
    if (!motor) return;
    // The sound controller writes the switch when it starts; until then it is on.
    const auto& prefs = rt.prefs();
    if (prefs.has_key(keys::sound_on) && prefs.get_int(keys::sound_on) <= 0) return;
    static constexpr std::array<int, 1> tick{25};
    static constexpr std::array<int, 5> win{60, 70, 60, 70, 140};
    if (what == buzz::word_found)
        motor->vibrate(tick);
    else
        motor->vibrate(win);
}

}  // namespace core
