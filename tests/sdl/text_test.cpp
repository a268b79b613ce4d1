// Arabic text drawn offscreen: laid out in bidi runs, joined by each font's own rules, cached,
// fitted, aligned; font lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "backends/sdl/text_layout.hpp"
#include "engine/log.hpp"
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
    o.transform().position = pos;
    o.transform().size = size;
    return o.add<engine::text>(std::move(content), font_size, engine::color32{255, 255, 255, 255});
}

TEST(arabic_text, a_word_is_drawn_joined_and_right_to_left) {
    // "سلام": seen joins lam-alef (one piece, on the right), meem stands alone (on the left). The
    // same letters kept apart by zero-width non-joiners are four pieces.
    drawn_scene d([](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        label(root, "joined", {0, -400}, {1000, 300}, "سلام");
        label(root, "apart", {0, 200}, {1000, 300}, "س\u200Cل\u200Cا\u200Cم");
    });
    d.frame();
    const auto g = sdl_test::read_grey(*d.target);
    const auto joined = ink_pieces(g, {0, 410, 1080, 300});
    const auto apart = ink_pieces(g, {0, 1010, 1080, 300});
    ASSERT_EQ(joined.size(), 2u) << "seen with lam-alef, then meem";
    EXPECT_GT(joined[1].w, joined[0].w * 2) << "the joined piece is on the right: the word reads right to left";
    ASSERT_EQ(apart.size(), 4u);
    EXPECT_GT(apart[3].w, apart[0].w) << "seen, the widest letter, comes first, at the right";
    const int joined_width = joined.back().x + joined.back().w - joined.front().x;
    const int apart_width = apart.back().x + apart.back().w - apart.front().x;
    EXPECT_LT(joined_width, apart_width) << "joined forms are narrower than the letters apart";
}

TEST(arabic_text, an_unchanged_scene_rasterizes_no_text_again) {
    engine::text* coins = nullptr;
    engine::text* title = nullptr;
    drawn_scene d([&](engine::scene& s) {
        auto& root = sdl_test::canvas_root(s);
        title = &label(root, "title", {0, -700}, {1000, 200}, "حروف");
        coins = &label(root, "coins", {0, 0}, {400, 200}, "50");
        label(root, "same_a", {-300, 400}, {200, 200}, "ب");
        label(root, "same_b", {300, 400}, {200, 200}, "ب");
    });
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "two labels with the same text share one raster";
    d.frame();
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "unchanged labels";
    title->color = engine::colorf{2, 0, 0, 1};
    d.frame();
    EXPECT_EQ(d.texts_rasterized(), 3u) << "a color change is applied when drawing";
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

TEST(arabic_text, mixed_text_is_laid_out_in_bidi_runs_in_visual_order) {
    struct run {
        std::string text;
        bool rtl;
        std::string script;
        bool fallback = false;
    };
    struct layout_case {
        const char* what;
        std::string logical;
        std::vector<run> shown;  // leftmost first
    };
    const layout_case cases[] = {
        {"an arabic word is one right-to-left run", "سلام", {{"سلام", true, "Arab"}}},
        {"latin digits after arabic sit at its left, still read left to right",
         "المستوى 12",
         {{"12", false, "Zyyy"}, {"المستوى ", true, "Arab"}}},
        {"arabic-indic digits likewise", "المرحلة ١٢", {{"١٢", false, "Arab"}, {"المرحلة ", true, "Arab"}}},
        {"latin inside arabic keeps its own order",
         "ب abc ج",
         {{" ج", true, "Arab"}, {"abc", false, "Latn"}, {"ب ", true, "Arab"}}},
        {"arabic inside latin reads right to left",
         "ab سلام cd",
         {{"ab ", false, "Latn"}, {"سلام", true, "Arab"}, {" cd", false, "Latn"}}},
        {"a label of digits is left to right", "50", {{"50", false, "Zyyy"}}},
        {"a sign from the fallback face sits where it reads",
         "+10",
         {{"+", false, "Zyyy", true}, {"10", false, "Zyyy"}}},
        {"within a right-to-left run too",
         "ب+ج",
         {{"ج", true, "Arab"}, {"+", true, "Zyyy", true}, {"ب", true, "Arab"}}},
        {"marks stay with their letter, on its face", "بَب", {{"بَب", true, "Arab"}}},
        {"nothing", "", {}},
    };
    // As if the face lacked "+" and the fatha: the fatha must still stay with its letter.
    auto use_fallback = [](char32_t c) { return c == U'+' || c == 0x064E; };
    for (const auto& c : cases) {
        const auto runs = sdl::lay_out_line(c.logical, use_fallback);
        ASSERT_EQ(runs.size(), c.shown.size()) << c.what;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.shown[i].text) << c.what << ", run " << i;
            EXPECT_EQ(runs[i].right_to_left, c.shown[i].rtl) << c.what << ", run " << i;
            EXPECT_EQ(runs[i].script, c.shown[i].script) << c.what << ", run " << i;
            EXPECT_EQ(runs[i].fallback, c.shown[i].fallback) << c.what << ", run " << i;
        }
    }
}

TEST(arabic_text, every_arabic_font_joins_letters_and_forms_lam_alef) {
    drawn_scene d([](engine::scene& s) { sdl_test::canvas_root(s); });
    const std::string fonts[] = {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
                                 "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf",
                                 "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf"};
    for (const auto& file : fonts) {
        SCOPED_TRACE(file);
        sdl::font_set set({file, file, sdl::find_font_file("Noto Sans")});
        sdl::text_cache cache(d.target->renderer().handle(), set);
        auto width = [&](const std::string& t) { return cache.get(engine::font_face::letters, 100, 0, t).width; };
        auto apart = [&](std::initializer_list<const char*> letters) {
            int sum = 0;
            for (const char* l : letters) sum += width(l);
            return sum;
        };
        // A letter alone takes its isolated form, as on a tile; in a word its joined forms are narrower.
        EXPECT_LT(width("سلام"), apart({"س", "ل", "ا", "م"}) * 9 / 10);
        EXPECT_LT(width("بب"), apart({"ب", "ب"}) * 9 / 10);
        EXPECT_LT(width("لا"), apart({"ل", "ا"}) * 9 / 10);
        EXPECT_LT(width("سلام"), width("س\u200Cل\u200Cا\u200Cم") * 9 / 10) << "non-joiners keep the letters apart";
        // A zero-width joiner between lam and alef keeps them joined but blocks the font's lam-alef
        // rule: the word is drawn with other glyphs, of another width.
        EXPECT_GT(std::abs(width("سلام") - width("سل\u200Dام")), 2) << "lam-alef is the font's own form";
        EXPECT_GT(std::abs(width("فلان") - width("فل\u200Dان")), 2);
        // A diacritic sits over its letter: the word stays about as wide.
        const int plain = width("باب");
        EXPECT_NEAR(width("بَاب"), plain, plain / 10);
        EXPECT_NEAR(width("بَابٌ"), plain, plain / 10);
    }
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
    // Headings (a level's theme) take the letters font's bold: even in weight, where the
    // calligraphic face's hairlines fade at a phone's size and some themes look lighter than others.
    EXPECT_NE(paths.heading.find("NotoNaskhArabic-Bold"), std::string::npos) << paths.heading;
    // With a font of the player's own, headings use it too.
    const std::string kufi = sdl::find_font_file("Noto Kufi Arabic");
    EXPECT_EQ(sdl::find_fonts(kufi).heading, kufi);
    // A family without a bold is no bold.
    EXPECT_EQ(sdl::find_font_file("Amiri Quran", {}, true), "");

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

    // Any font with the Arabic letters will do, whatever presentation forms it has; a font without
    // them is refused by name.
    sdl::sdl_system sys(sdl::sdl_system::mode::offscreen);
    for (const char* family : {"Noto Kufi Arabic", "Amiri", "Noto Naskh Arabic"}) {
        const std::string file = sdl::find_font_file(family);
        ASSERT_FALSE(file.empty()) << family;
        EXPECT_NO_THROW(sdl::font_set({file, file})) << family;
    }
    const std::string latin = sdl::find_font_file("Noto Sans");
    ASSERT_FALSE(latin.empty());
    try {
        sdl::font_set fonts({latin, latin});
        ADD_FAILURE() << "a font without Arabic letters";
    } catch (const sdl::font_error& e) {
        EXPECT_NE(std::string(e.what()).find(latin), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("U+0621"), std::string::npos) << e.what();
    }
}

}  // namespace
