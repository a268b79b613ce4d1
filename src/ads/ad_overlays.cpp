#include "ads/ad_overlays.hpp"

#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "engine/ui_build.hpp"

namespace ads {
namespace {

using engine::color32;
using engine::game_object;
using engine::vec2;

constexpr color32 ink{30, 30, 36, 255};
constexpr color32 white{255, 255, 255, 255};
constexpr color32 badge{255, 196, 0, 255};

// Shown on every test ad, in both languages, so nobody mistakes it for a real one.
constexpr const char* test_ad_en = "Test ad";
constexpr const char* test_ad_ar = "إعلان تجريبي";

game_object& persistent_root(engine::runtime& rt, const char* name, int layer) {
    game_object& overlay = rt.create(name);
    rt.make_persistent(overlay);
    overlay.layer = layer;
    return overlay;
}

using engine::build::label;

// Latin text goes in the title face: the letters face is Arabic only.
game_object& latin(game_object& parent, const char* name, vec2 pos, vec2 size, std::string content, float font,
                   color32 color) {
    auto& o = label(parent, name, pos, size, std::move(content), font, color, engine::font_face::title);
    o.require<engine::text>().arabic_indic_digits = false;
    return o;
}

// A full-screen root that catches every press, so nothing beneath it reacts.
game_object& fullscreen(engine::runtime& rt, const char* name, const char* close_name) {
    game_object& root = persistent_root(rt, name, fullscreen_ad_layer);
    root.transform().position = engine::canvas_size * 0.5f;
    root.transform().size = engine::canvas_size;
    root.add<engine::image>("", color32{14, 18, 30, 245});

    latin(root, "ad_title", {0, -640}, {1000, 130}, test_ad_en, 96, white);
    label(root, "ad_title_ar", {0, -510}, {1000, 130}, test_ad_ar, 96, white);

    game_object& close = root.create_child(close_name);
    close.transform().position = {430, -850};
    close.transform().size = {130, 130};
    close.add<engine::image>("circle", color32{245, 245, 245, 255});
    close.add<engine::button>();
    latin(close, "ad_close_label", {0, 0}, {130, 130}, "X", 64, ink);
    return root;
}

}  // namespace

game_object& build_banner_overlay(engine::runtime& rt, int width_dp, int height_dp, engine::banner_position pos) {
    game_object& root = persistent_root(rt, "ad_banner", banner_layer);
    const vec2 size{float(width_dp) * canvas_units_per_dp, float(height_dp) * canvas_units_per_dp};
    const float y = pos == engine::banner_position::top ? size.y * 0.5f : engine::canvas_size.y - size.y * 0.5f;
    root.transform().position = {engine::canvas_size.x * 0.5f, y};
    root.transform().size = size;
    // Hit-testable: a tap on the banner is the banner's, and nothing outside it is.
    root.add<engine::image>("", color32{248, 246, 240, 255});

    const vec2 half = size * 0.5f;
    game_object& banner_badge = root.create_child("ad_banner_badge");
    banner_badge.transform().position = {-half.x + 50, -half.y + 28};
    banner_badge.transform().size = {80, 44};
    banner_badge.add<engine::image>("", badge);
    latin(banner_badge, "ad_badge_label", {0, 0}, {80, 44}, "Ad", 30, ink);

    latin(root, "ad_banner_label", {-size.x * 0.22f, 0}, {size.x * 0.42f, size.y * 0.7f}, test_ad_en, size.y * 0.36f,
          ink);
    label(root, "ad_banner_label_ar", {size.x * 0.24f, 0}, {size.x * 0.42f, size.y * 0.7f}, test_ad_ar, size.y * 0.36f,
          ink);
    return root;
}

game_object& build_interstitial_overlay(engine::runtime& rt) {
    game_object& root = fullscreen(rt, "ad_interstitial", "ad_interstitial_close");
    game_object& card = engine::build::picture(root, "ad_interstitial_card", {0, 160}, {900, 1000}, "panel",
                                               color32{250, 246, 235, 255}, true);
    latin(card, "ad_kind", {0, -300}, {800, 110}, "Interstitial", 72, ink);
    label(card, "ad_kind_ar", {0, -180}, {800, 110}, "إعلان بين المراحل", 72, ink);
    latin(card, "ad_note", {0, 120}, {800, 90}, "Close it to go back to the game", 44, ink);
    label(card, "ad_note_ar", {0, 210}, {800, 90}, "أغلقه للعودة إلى اللعبة", 44, ink);
    return root;
}

game_object& build_video_overlay(engine::runtime& rt) {
    game_object& root = fullscreen(rt, "ad_video", "ad_video_close");
    engine::build::picture(root, "ad_video_screen", {0, 0}, {960, 540}, "", color32{36, 58, 108, 255}, true);
    label(root, "ad_video_countdown", {0, 0}, {900, 300}, "", 160, white);
    latin(root, "ad_kind", {0, 380}, {1000, 110}, "Rewarded video", 64, white);
    label(root, "ad_kind_ar", {0, 490}, {1000, 110}, "فيديو بمكافأة", 64, white);
    latin(root, "ad_note", {0, 640}, {1000, 90}, "Watch to the end for the reward", 44, white);
    label(root, "ad_note_ar", {0, 730}, {1000, 90}, "شاهده حتى النهاية لتحصل على المكافأة", 44, white);
    return root;
}

std::string countdown_text(double seconds_left) {
    // A hair of slack keeps 5.0000000001 (float steps) from showing 6. Written from the double
    // itself: a video set longer than a long long counts does not overflow it.
    if (seconds_left <= 1e-6) return "0";
    char digits[320];  // the longest double has 309 digits before the point
    std::snprintf(digits, sizeof digits, "%.0f", std::ceil(seconds_left - 1e-6));
    return digits;
}

}  // namespace ads
