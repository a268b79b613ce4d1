#include <gtest/gtest.h>

#include "engine/shaper.hpp"

using namespace engine;

namespace {

// Expected strings are written as code points, display order, so the table reads exactly.
std::string u8(std::initializer_list<char32_t> cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct shape_case {
    const char* what;
    std::string logical;
    shape_options options;
    std::string display;
};

TEST(shaper, joins_and_reorders_arabic) {
    const shape_case cases[] = {
        // ب ا ب: initial beh, final alef; alef does not join forward, so the last beh is isolated.
        {"joining forms", u8({0x0628, 0x0627, 0x0628}), {}, u8({0xFE8F, 0xFE8E, 0xFE91})},
        // س ل م: initial, medial, final, shown last letter first.
        {"initial medial final", u8({0x0633, 0x0644, 0x0645}), {}, u8({0xFEE2, 0xFEE0, 0xFEB3})},
        // د ر: both non-joining, isolated.
        {"non-joining letters", u8({0x062F, 0x0631}), {}, u8({0xFEAD, 0xFEA9})},
        // ل ا: one lam-alef ligature.
        {"lam-alef", u8({0x0644, 0x0627}), {}, u8({0xFEFB})},
        // بَ: fatha kept after its letter, or dropped.
        {"diacritic kept", u8({0x0628, 0x064E}), {.keep_diacritics = true}, u8({0xFE8F, 0x064E})},
        {"diacritic dropped", u8({0x0628, 0x064E}), {.keep_diacritics = false}, u8({0xFE8F})},
        {"arabic-indic digits", "12", {.arabic_indic_digits = true}, u8({0x0661, 0x0662})},
        {"latin digits stay", "12", {}, "12"},
        // "ب 5" in an Arabic paragraph: the number sits left of the letter.
        {"mixed with digits", u8({0x0628, ' ', '5'}), {}, u8({'5', ' ', 0xFE8F})},
        {"latin only", "abc", {}, "abc"},
        {"empty", "", {}, ""},
    };
    fribidi_shaper s;
    for (const auto& c : cases) EXPECT_EQ(s.shape(c.logical, c.options), c.display) << c.what;
}

TEST(shaper, single_letters_take_their_isolated_form) {
    EXPECT_EQ(isolated_form(u8({0x0628})), u8({0xFE8F}));
    EXPECT_EQ(isolated_form(u8({0x0621})), u8({0x0621}));  // hamza never joins: it has one form
    EXPECT_EQ(isolated_form("x"), "x");
    EXPECT_EQ(isolated_form(u8({0x0628, 0x0628})), u8({0x0628, 0x0628}));  // not one letter: unchanged
}

}  // namespace
