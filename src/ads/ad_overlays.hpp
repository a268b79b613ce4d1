#pragma once
#include <string>

#include "core/level_frame.hpp"
#include "engine/ads_sdk.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace engine {
class runtime;
}

namespace ads {

// Draw and hit order of the ad overlays among root objects: above every scene.
inline constexpr int banner_layer = 900;
inline constexpr int fullscreen_ad_layer = 1000;

// Ad sizes are in device-independent pixels of a phone 360 wide; the canvas is 1080 wide.
inline constexpr float canvas_units_per_dp = engine::canvas_size.x / 360.f;
// A level's frame keeps its controls out of a standard banner's strip, and its end panel lies
// between the banner and the full-screen ads.
static_assert(50 * canvas_units_per_dp <= core::banner_strip);
static_assert(banner_layer < core::end_panel_layer && core::end_panel_layer < fullscreen_ad_layer);

// The overlays of the test ads, each a persistent root object. They only draw and take input;
// the network attaches what they do.

// "ad_banner": a strip of width x height dp at the top or bottom edge, centred.
engine::game_object& build_banner_overlay(engine::runtime& rt, int width_dp, int height_dp,
                                          engine::banner_position pos);
// "ad_interstitial" with the close button "ad_interstitial_close".
engine::game_object& build_interstitial_overlay(engine::runtime& rt);
// "ad_video" with "ad_video_countdown" and the close button "ad_video_close".
engine::game_object& build_video_overlay(engine::runtime& rt);

// The countdown label: whole seconds left, rounded up ("5" ... "1").
std::string countdown_text(double seconds_left);
// What the countdown shows once the video has run to its end.
inline constexpr const char* reward_earned_text = "Reward earned";

}  // namespace ads
