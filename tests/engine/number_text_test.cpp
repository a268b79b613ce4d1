/*
 * Pins which strings parse_decimal reads as a number and which it refuses, by comparing its
 * optional result with a table.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/number_text.hpp"

namespace {

// The numbers of flags and script lines: what from_chars takes, and nothing else.
TEST(number_text, reads_a_whole_c_decimal_and_refuses_the_rest) {
    struct number_case {
        const char* text;
        std::optional<double> value;
    };
    // An empty value means the text must be refused as a whole, so "12abc" does not read as 12.
    // "1e999" is well formed but too large for a double, and is refused rather than read as
    // infinity.
    const number_case cases[] = {
        {"3", 3},      {"-12.5", -12.5}, {"0.25", 0.25}, {".5", 0.5},   {"5.", 5},    {"1e3", 1000}, {"2.5E-1", 0.25},
        {"1e+2", 100}, {"", {}},         {"-", {}},      {".", {}},     {"e5", {}},   {"1e", {}},    {"1e+", {}},
        {"+1", {}},    {" 1", {}},       {"1 ", {}},     {"1,5", {}},   {"0x10", {}}, {"inf", {}},   {"nan", {}},
        {"1..2", {}},  {"--1", {}},      {"1e999", {}},  {"12abc", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parse_decimal(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
