// A level has one number wherever the player meets it: the map button, the menu's play button, the
// level's top bar and its end card all give the map's number, in Arabic-Indic digits, with the
// level's mode named in the top bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/label_text.hpp"
#include "shell/scene_list.hpp"
#include "support/process.hpp"
#include "support/progress_file.hpp"

namespace {

std::string indic(int n) { return engine::label_text(std::to_string(n), {.arabic_indic_digits = true}); }

// The text of the first dump of `object` in a script's output.
std::string text_of(const std::string& out, const std::string& object) {
    const auto at = out.find("object=" + object + "\n");
    if (at == std::string::npos) return "(no dump of " + object + ")";
    const auto t = out.find("\ntext=", at);
    if (t == std::string::npos) return "(no text)";
    return out.substr(t + 6, out.find('\n', t + 6) - t - 6);
}

TEST(numbering, the_map_number_follows_the_player_into_the_level) {
    struct number_case {
        const char* mode;
        const char* title;  // the mode's name on its map section
        int in_mode;        // which of the mode's levels
    };
    const number_case cases[] = {
        {"path", "مسار الحروف", 1},
        {"fill_in", "املأ الفراغ", 1},
        {"line_marking", "خطوط الكلمات", 5},
        {"letter_placement", "رتب الحروف", 20},
    };
    for (const auto& c : cases) {
        const int number = shell::first_scene_of(c.mode) + c.in_mode - 1;
        SCOPED_TRACE(number);
        const test::progress_file store("huroof-numbering", number);
        const auto r = test::run_process(
            {HUROOF_BINARY, "--headless", "--prefs", store.path.string(), "--ads", "fill=0", "--script", "-"},
            "wait 5.5\ndump object play_level\ndump object level_" + std::to_string(number) + "\nclick level_" +
                std::to_string(number) + "\nwait 1\ndump object level_number\ndump object end_level\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string name = "المرحلة " + indic(number);
        EXPECT_EQ(text_of(r.out, "play_level"), name);
        // The map button holds the number as written, which it draws Arabic-Indic.
        EXPECT_EQ(text_of(r.out, "level_" + std::to_string(number)), std::to_string(number));
        EXPECT_EQ(text_of(r.out, "level_number"), std::string(c.title) + " – " + name);
        EXPECT_EQ(text_of(r.out, "end_level"), "أنهيت " + name);
    }
}

}  // namespace
