#pragma once
// A mode's vocabulary spreads over its levels: a word may come back in a second level, never in a
// third, so a player who has met it twice meets new words next.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace test {

// The levels that use each word, keyed by the word.
using levels_by_word = std::map<std::string, std::set<int>>;

inline void expect_no_word_in_more_than_two_levels(const levels_by_word& levels_of) {
    ASSERT_FALSE(levels_of.empty()) << "no words to check";
    for (const auto& [word, levels] : levels_of) {
        if (levels.size() <= 2) continue;
        std::string list;
        for (int level : levels) list += (list.empty() ? "" : ", ") + std::to_string(level);
        ADD_FAILURE() << "\"" << word << "\" is used in levels " << list
                      << "; a word may come back in one more level at most";
    }
}

}  // namespace test
