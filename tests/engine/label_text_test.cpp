#include <gtest/gtest.h>

#include "engine/draw_list.hpp"
#include "engine/label_text.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

using namespace engine;

namespace {

struct label_text_case {
    const char* what;
    std::string logical;
    label_text_options options;
    std::string shown;
};

TEST(label_text, keeps_letters_in_reading_order_and_applies_its_options) {
    const label_text_case cases[] = {
        // No presentation forms and no reordering: the renderer shapes logical text.
        {"letters untouched", "سلام", {}, "سلام"},
        {"lam-alef stays two letters", "\u0644\u0627", {}, "\u0644\u0627"},
        {"mixed text stays in logical order", "ب 5 x", {}, "ب 5 x"},
        {"diacritics kept", "\u0628\u064E\u0652\u0670", {.keep_diacritics = true}, "\u0628\u064E\u0652\u0670"},
        {"diacritics dropped",
         "\u0628\u064E\u0628\u0652\u0627\u06E1",
         {.keep_diacritics = false},
         "\u0628\u0628\u0627"},
        {"arabic-indic digits", "المستوى 120", {.arabic_indic_digits = true}, "المستوى \u0661\u0662\u0660"},
        {"latin digits stay unless asked", "12", {}, "12"},
        {"other text passes", "+10 abc", {.keep_diacritics = false, .arabic_indic_digits = true}, "+\u0661\u0660 abc"},
        {"a cut sequence is kept as it is", "9\xD9", {.arabic_indic_digits = true}, "\u0669\xD9"},
        {"empty", "", {.arabic_indic_digits = true}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(label_text(c.logical, c.options), c.shown) << c.what;
}

}  // namespace

TEST(text_widget, draws_its_digits_arabic_indic_and_keeps_the_number_it_was_given) {
    engine::runtime rt;
    rt.set_scene_list({{"s", [](engine::scene& s) {
                            auto& coins = s.create("coins");
                            coins.transform().size = {200, 80};
                            coins.add<engine::text>("150", 40);
                            auto& latin = s.create("latin");
                            latin.transform().size = {200, 80};
                            latin.add<engine::text>("Ad 30s", 40).arabic_indic_digits = false;
                        }}});
    rt.load_scene_now(0);
    auto shown = [&](std::string_view name) {
        for (const auto& d : rt.build_draw_list())
            if (d.source && d.source->name() == name) return std::string(d.content);
        return std::string("(not drawn)");
    };
    EXPECT_EQ(shown("coins"), "\u0661\u0665\u0660");
    EXPECT_EQ(rt.require("coins").require<engine::text>().content, "150");
    EXPECT_EQ(shown("latin"), "Ad 30s");
    // A new number is drawn anew.
    rt.require("coins").require<engine::text>().content = "-5";
    EXPECT_EQ(shown("coins"), "-\u0665");
}
