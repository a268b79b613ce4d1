#include <gtest/gtest.h>

#include "core/letters.hpp"
#include "core/word_path.hpp"

namespace {

TEST(word_path, splits_at_every_hyphen_keeping_empty_elements_and_joins_back) {
    struct split_case {
        std::string path;
        std::vector<std::string> cells;
    };
    const split_case cases[] = {
        {"1-8-15-22-29", {"1", "8", "15", "22", "29"}},
        {"7", {"7"}},
        {"", {""}},
        {"1--2", {"1", "", "2"}},
        {"-1", {"", "1"}},
        {"1-", {"1", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::split_path(c.path), c.cells) << c.path;
        EXPECT_EQ(core::join_path(c.cells), c.path) << c.path;
    }
}

TEST(word_path, paths_match_only_as_equal_text) {
    EXPECT_TRUE(core::same_path("1-8-15", "1-8-15"));
    for (const char* other : {"15-8-1", "1-8-15-8", "1-8", "01-8-15", "1-8-15-"})
        EXPECT_FALSE(core::same_path("1-8-15", other)) << other;
}

TEST(letters, only_arabic_base_letters_make_a_word) {
    struct letter_case {
        std::string word;
        std::optional<std::size_t> count;
    };
    const letter_case cases[] = {
        {"كتاب", 4},
        {"ءآأؤإئة", 7},
        {"ي", 1},
        {"كـتاب", std::nullopt},   // tatweel
        {"كَتاب", std::nullopt},    // a diacritic
        {"\u063B", std::nullopt},  // not used in Arabic
        {"\uFEDF", std::nullopt},  // a presentation form
        {"كت اب", std::nullopt},   // a space
        {"kitab", std::nullopt},
        {"\xD8", std::nullopt},      // cut short
        {"\xC0\xAF", std::nullopt},  // overlong
    };
    for (const auto& c : cases) {
        const auto letters = core::base_letters(c.word);
        EXPECT_EQ(letters ? std::optional<std::size_t>(letters->size()) : std::nullopt, c.count) << c.word;
    }
    EXPECT_EQ(core::base_letters("لا"), (std::vector<std::string>{"ل", "ا"}));
}

}  // namespace
