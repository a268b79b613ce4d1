#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.hpp"

// What a level asks of the ads layer, which core cannot know: the ads manager installs these at
// start-up (ads::install_level_hooks). Each hook looks up what it needs from the asking
// component, so a missing "ads" object ends only that step. Unset hooks do nothing.
namespace core {

struct level_hooks {
    std::function<void(engine::component& asker)> hide_banner;
    std::function<void(engine::component& asker)> show_interstitial;
};

level_hooks& ad_hooks();

// The line the game writes around each call on the ads manager:
// "--------------------------showInterstitial------------------------------".
std::string ad_log_line(std::string_view operation);
// Unset again (tests).
void reset_ad_hooks();

}  // namespace core
