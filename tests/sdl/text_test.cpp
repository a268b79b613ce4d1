// Arabic text drawn offscreen: joined and right to left, cached, fitted, aligned; font lookup.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/log.hpp"
#include "engine/shaper.hpp"
#include "sdl_fixture.hpp"

namespace {

using sdl_test::drawn_scene;

// Connected pieces of ink (8-neighbour), left to right by their left edge, ignoring specks.
std::vector<SDL_Rect> ink_pieces(const sdl_test::grey_image& g, SDL_Rect region) {
    std::vector<int> seen(std::size_t(region.w) * region.h, 0);
    std::vector<SDL_Rect> out;
    auto idx = [&](int x, int y) { return std::size_t(y - region.y) * region.w + (x - region.x); };
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            if (seen[idx(x, y)] || g.at(x, y) <= 128) continue;
            int x0 = x, x1 = x, y0 = y, y1 = y, n = 0;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[idx(x, y)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++n;
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (nx < region.x || ny < region.y || nx >= region.x + region.w || ny >= region.y + region.h)
                            continue;
                        if (seen[idx(nx, ny)] || g.at(nx, ny) <= 128) continue;
                        seen[idx(nx, ny)] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            if (n >= 30) out.push_back({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        }
    }
    std::sort(out.begin(), out.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
    return out;
}

engine::text& label(engine::game_object& parent, const std::string& name, engine::vec2 pos, engine::vec2 size,
                    std::string content, float font_size = 120) {
    auto& o = parent.create_child(name);
    o.tf().position = pos;
    o.tf().size = size;
    return o.add<engine::text>(std::move(content), font_size, engine::color32{255, 255, 255, 255});
}

TEST(arabic_text, a_shaped_word_is_drawn_joined_and_right_to_left) {
    // "سلام" shaped: seen joins lam-alef (one piece, on the right), meem stands alone (on the left).
    // The same letters in their isolated forms are four pieces.
    drawn_scene d([](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        label(root, "joined", {0, -400}, {1000, 300}, s.rt().shaper().shape("سلام"));
        std::string isolated;
        for (const char* letter : {"م", "ا", "ل", "س"}) isolated += engine::isolated_form(letter);
        label(root, "isolated", {0, 200}, {1000, 300}, isolated);
    });
    d.frame();
    const auto g = sdl_test::read_grey(*d.target);
    const auto joined = ink_pieces(g, {0, 410, 1080, 300});
    const auto isolated = ink_pieces(g, {0, 1010, 1080, 300});
    ASSERT_EQ(joined.size(), 2u) << "seen with lam-alef, then meem";
    EXPECT_GT(joined[1].w, joined[0].w * 2) << "the joined piece is on the right: the word reads right to left";
    EXPECT_EQ(isolated.size(), 4u);
    const int joined_width = joined.back().x + joined.back().w - joined.front().x;
    const int isolated_width = isolated.back().x + isolated.back().w - isolated.front().x;
    EXPECT_LT(joined_width, isolated_width) << "joined forms are narrower than the letters apart";
}

TEST(arabic_text, an_unchanged_scene_rasterizes_no_text_again) {
    engine::text* coins = nullptr;
    engine::text* title = nullptr;
    drawn_scene d([&](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        title = &label(root, "title", {0, -700}, {1000, 200}, s.rt().shaper().shape("حروف"));
        coins = &label(root, "coins", {0, 0}, {400, 200}, "50");
        label(root, "same_a", {-300, 400}, {200, 200}, engine::isolated_form("ب"));
        label(root, "same_b", {300, 400}, {200, 200}, engine::isolated_form("ب"));
    });
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "two labels with the same text share one raster";
    d.frame();
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "unchanged labels";
    title->color = engine::colorf{2, 0, 0, 1};
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "a colour change is applied when drawing";
    EXPECT_GT(d.at(540, 260).r, 200) << "and shows";
    coins->content = "60";
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 4u) << "a changed label is drawn once";
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 4u);
}

TEST(arabic_text, the_cache_is_bounded_and_drops_the_least_recently_used) {
    drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s); });
    sdl::font_set fonts(sdl::find_fonts());
    sdl::text_cache cache(d.target->renderer().handle(), fonts, std::size_t(64) << 20, 3);
    auto get = [&](const char* t) { return cache.get(engine::font_face::letters, 40, 0, t).texture != nullptr; };
    ASSERT_TRUE(get("a"));
    get("b");
    get("c");
    get("a");  // now the most recent
    get("d");  // drops "b"
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.rasterized(), 4u);
    get("a");
    get("c");
    get("d");
    EXPECT_EQ(cache.rasterized(), 4u) << "kept";
    get("b");
    EXPECT_EQ(cache.rasterized(), 5u) << "dropped, so drawn again";

    sdl::text_cache small(d.target->renderer().handle(), fonts, 1, 100);
    small.get(engine::font_face::letters, 40, 0, "one");
    small.get(engine::font_face::letters, 40, 0, "two");
    EXPECT_EQ(small.size(), 1u) << "a byte budget smaller than one string keeps only the newest";
}

TEST(arabic_text, shaped_forms_keep_the_shapes_the_shaper_chose) {
    // In display order a lam can stand just left of an unrelated alef ("التالي" shows ...ي ل ا ت...);
    // the font must not fuse them into a lam-alef. Unfused, the line is as wide as its glyphs'
    // advances added up.
    drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s); });
    sdl::font_set fonts(sdl::find_fonts());
    sdl::text_cache cache(d.target->renderer().handle(), fonts);
    engine::fribidi_shaper shaper;
    for (const char* word : {"التالي", "الأحمر", "سلام"}) {
        const std::string shown = shaper.shape(word);
        int advances = 0;
        TTF_Font* font = fonts.at(engine::font_face::letters, 80);
        for (std::size_t i = 0; i < shown.size();) {
            const auto c = static_cast<unsigned char>(shown[i]);
            Uint32 cp = c;
            if (c >= 0xE0) {
                cp = (Uint32(c & 0x0F) << 12) | (Uint32(shown[i + 1] & 0x3F) << 6) | Uint32(shown[i + 2] & 0x3F);
                i += 3;
            } else {
                i += 1;
            }
            int minx, maxx, miny, maxy, advance = 0;
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
            advances += advance;
        }
        const auto& e = cache.get(engine::font_face::letters, 80, 0, shown);
        EXPECT_NEAR(e.width, advances, 2) << word;
    }
    EXPECT_EQ(sdl::keep_forms_apart("ab"), "ab") << "text without presentation forms is left alone";
}

TEST(arabic_text, signs_the_arabic_face_lacks_come_from_the_fallback_face) {
    drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s); });
    sdl::font_set fonts(sdl::find_fonts());
    ASSERT_FALSE(fonts.paths().fallback.empty()) << "Noto Sans comes with fonts-noto-core";
    sdl::text_cache cache(d.target->renderer().handle(), fonts);
    const auto& minus = cache.get(engine::font_face::letters, 100, 0, "-");
    ASSERT_GT(minus.ink.h, 0);
    EXPECT_LT(minus.ink.h, 20) << "a thin bar, not a missing-glyph box";
    const int ten = cache.get(engine::font_face::letters, 100, 0, "10").width;
    EXPECT_GT(cache.get(engine::font_face::letters, 100, 0, "+10").width, ten + 20) << "the plus sign is drawn";
}

TEST(arabic_text, long_text_shrinks_to_its_rect_and_aligns_in_it) {
    struct align_case {
        engine::text_align align;
        const char* name;
    };
    const std::string long_text = "Abcdefghijklmnopqrstuvwxyz";
    drawn_scene d([&](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        // Rects 600 wide centred at x = 540: from 240 to 840.
        label(root, "left", {0, -600}, {600, 200}, "Ab").align = engine::text_align::left;
        label(root, "center", {0, -300}, {600, 200}, "Ab");
        label(root, "right", {0, 0}, {600, 200}, "Ab").align = engine::text_align::right;
        label(root, "fits", {0, 400}, {600, 200}, long_text, 120);
    });
    d.frame();
    const auto g = sdl_test::read_grey(*d.target);
    const auto left = sdl_test::ink_box(g, {0, 260, 1080, 200});
    const auto center = sdl_test::ink_box(g, {0, 560, 1080, 200});
    const auto right = sdl_test::ink_box(g, {0, 860, 1080, 200});
    const auto fits = sdl_test::ink_box(g, {0, 1260, 1080, 200});
    ASSERT_GT(left.w, 0);
    EXPECT_NEAR(left.x, 240, 20);
    EXPECT_NEAR(center.x + center.w / 2, 540, 10);
    EXPECT_NEAR(right.x + right.w, 840, 20);
    // Vertically centred in their rects (centres at y = 360, 660 and 960).
    EXPECT_NEAR(left.y + left.h / 2, 360, 30);
    EXPECT_NEAR(center.y + center.h / 2, 660, 30);
    EXPECT_NEAR(right.y + right.h / 2, 960, 30);
    EXPECT_GE(fits.x, 240);
    EXPECT_LE(fits.x + fits.w, 840) << "shrunk to the rect's width";
    EXPECT_GT(fits.w, 450) << "and not much more than needed";

    auto& e = d.target->renderer().texts().get(engine::font_face::letters, 120, 600, long_text);
    EXPECT_LT(e.pixels, 120);
    EXPECT_LE(e.width, 600);
}

TEST(fonts, the_letters_font_is_found_and_bad_fonts_are_named) {
    const auto paths = sdl::find_fonts();
    EXPECT_NE(paths.letters.find("NotoNaskhArabic"), std::string::npos) << paths.letters;
    EXPECT_NE(paths.title.find("Amiri"), std::string::npos) << "fonts-hosny-amiri is installed here";

    try {
        sdl::find_fonts("/no/such/font.ttf");
        ADD_FAILURE() << "a missing --font file";
    } catch (const sdl::font_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos) << e.what();
    }

    // An empty font configuration: nothing installed.
    const std::string conf = testing::TempDir() + "/no_fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig/>\n";
    EXPECT_EQ(sdl::find_font_file("Noto Naskh Arabic", conf), "");
    try {
        sdl::find_fonts("", conf);
        ADD_FAILURE() << "no Arabic font installed";
    } catch (const sdl::font_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-noto-core"), std::string::npos) << e.what();
    }
    std::remove(conf.c_str());

    // A font without the presentation forms the shaper produces cannot draw the letters.
    const std::string kufi = sdl::find_font_file("Noto Kufi Arabic");
    ASSERT_FALSE(kufi.empty());
    sdl::sdl_system sys(sdl::sdl_system::mode::offscreen);
    try {
        sdl::font_set fonts({kufi, kufi});
        ADD_FAILURE() << "a font without presentation forms";
    } catch (const sdl::font_error& e) {
        EXPECT_NE(std::string(e.what()).find(kufi), std::string::npos) << e.what();
    }
}

}  // namespace
