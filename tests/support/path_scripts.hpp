#pragma once
// Script lines that solve a path-search level: one trace a word, through its tiles in order.
#include <string>

#include "core/word_path.hpp"
#include "modes/path/level_table.hpp"

namespace test {

inline std::string path_solution_script(int level) {
    std::string s;
    for (auto word : modes::path::level_words(level)) {
        s += "trace";
        for (const auto& cell : core::split_path(word)) s += " " + cell;
        s += "\n";
    }
    return s;
}

}  // namespace test
