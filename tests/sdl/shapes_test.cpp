// Sprites drawn from signed-distance shapes.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/shapes.hpp"

namespace {

struct coverage_counts {
    int opaque = 0, clear = 0, partial = 0;
    bool greyscale = true;
};

coverage_counts count(const sdl::sprite_pixels& p) {
    coverage_counts c;
    for (auto v : p.argb) {
        const auto a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
        if (a == 255) ++c.opaque;
        if (a == 0) ++c.clear;
        if (a > 0 && a < 255) ++c.partial;
        if (r != g || g != b) c.greyscale = false;
    }
    return c;
}

TEST(shapes, every_sprite_is_greyscale_and_anti_aliased_at_any_size) {
    const std::pair<int, int> sizes[] = {{96, 96}, {240, 80}, {33, 47}};
    for (auto name : sdl::sprite_names()) {
        for (auto [w, h] : sizes) {
            const std::string what = std::string(name) + " at " + std::to_string(w) + "x" + std::to_string(h);
            const auto p = sdl::draw_sprite(name, w, h);
            ASSERT_TRUE(p) << what;
            ASSERT_EQ(p->argb.size(), std::size_t(w * h)) << what;
            const auto c = count(*p);
            EXPECT_TRUE(c.greyscale) << what << ": the tint must color it alone";
            EXPECT_GT(c.opaque, 0) << what;
            EXPECT_GT(c.clear, 0) << what << ": a shape, not a filled rect";
            EXPECT_GT(c.partial, 0) << what << ": soft edges";
        }
    }
}

TEST(shapes, symmetric_sprites_are_mirror_images) {
    for (const char* name : {"tile", "circle", "star", "lock", "coin", "panel", "button", "bar", "dots"}) {
        const auto p = sdl::draw_sprite(name, 120, 90);
        ASSERT_TRUE(p) << name;
        int worst = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width / 2; ++x)
                worst = std::max(worst, std::abs(int(p->alpha(x, y)) - int(p->alpha(p->width - 1 - x, y))));
        EXPECT_LE(worst, 2) << name;
    }
}

TEST(shapes, stretched_rounded_shapes_keep_their_corners_round) {
    // A wide pill is round at its ends and straight along its sides; a stretched square texture
    // would be neither.
    const auto pill = sdl::draw_sprite("button", 400, 100);
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->alpha(200, 50), 255);  // middle
    EXPECT_EQ(pill->alpha(12, 45), 255);   // inside the round end, near its middle
    EXPECT_EQ(pill->alpha(12, 10), 0);     // the corner of the rect lies outside the round end
    EXPECT_EQ(pill->alpha(100, 10), 255);  // the straight top edge is inside
    // The tile's inner shade: the face is lighter at the top than at the bottom.
    const auto tile = sdl::draw_sprite("tile", 120, 120);
    ASSERT_TRUE(tile);
    EXPECT_GT(tile->shade(60, 20), tile->shade(60, 100));
    EXPECT_EQ(tile->alpha(1, 1), 0);
}

TEST(shapes, unknown_names_and_empty_sizes_draw_nothing) {
    EXPECT_FALSE(sdl::draw_sprite("no_such_sprite", 10, 10));
    EXPECT_FALSE(sdl::draw_sprite("", 10, 10));
    EXPECT_FALSE(sdl::draw_sprite("tile", 0, 10));
    EXPECT_FALSE(sdl::is_sprite_name("Tile"));
    EXPECT_TRUE(sdl::is_sprite_name("speaker_off"));
}

}  // namespace
