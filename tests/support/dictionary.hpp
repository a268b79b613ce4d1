#pragma once
// The dictionary check every mode's content test runs: each word a player must find is known to
// the Debian hunspell-ar dictionary, or listed in the mode's allow-list with its reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.hpp"

namespace test {

inline constexpr const char* dictionary_install_hint = "run scripts/install-deps to install hunspell and hunspell-ar";

// One allow-list line: WORD<TAB># reason.
struct allow_entry {
    int line = 0;
    std::string word;
    std::string reason;
};

// Reads an allow-list: '#' lines are comments; each entry is WORD, a tab, "# " and its reason.
inline std::vector<allow_entry> read_allow_list(const std::filesystem::path& file) {
    std::vector<allow_entry> entries;
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << file << " is missing";
        return entries;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        allow_entry e{n, line.substr(0, tab), ""};
        if (tab != std::string::npos) {
            std::string rest = line.substr(tab + 1);
            if (!rest.empty() && rest[0] == '#') {
                rest.erase(0, 1);
                const std::size_t start = rest.find_first_not_of(" \t");
                e.reason = start == std::string::npos ? "" : rest.substr(start);
            }
        }
        entries.push_back(e);
    }
    return entries;
}

// The words hunspell -d ar does not know, among `words`. Fails the test when hunspell cannot run
// or does not reject a nonsense word (a dictionary that did not load would pass everything).
inline std::set<std::string> unknown_to_hunspell(const std::set<std::string>& words) {
    std::string exe;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (std::filesystem::exists(dir + "/hunspell")) {
                exe = dir + "/hunspell";
                break;
            }
    }
    if (exe.empty()) {
        ADD_FAILURE() << "hunspell is not installed; " << dictionary_install_hint;
        return {};
    }
    const std::string canary = "\u0638\u0638\u0638\u0638";
    std::string input = canary + "\n";
    for (const auto& w : words) input += w + "\n";
    // -i UTF-8: without it hunspell trusts the locale and accepts every word when it is not UTF-8.
    const auto run = run_process({exe, "-i", "UTF-8", "-d", "ar", "-l"}, input);
    if (run.status != 0) {
        ADD_FAILURE() << "hunspell -d ar failed: " << run.err << dictionary_install_hint;
        return {};
    }
    std::set<std::string> unknown;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) unknown.insert(line);
    if (!unknown.erase(canary))
        ADD_FAILURE() << "hunspell did not reject a nonsense word, so the Arabic dictionary is not working (" << run.err
                      << "); " << dictionary_install_hint;
    return unknown;
}

// Every word (with the places that use it, for the messages) is known to hunspell-ar or on the
// allow-list; every allow-list entry is one word with a reason, listed once, still used and still
// unknown to the dictionary.
inline void expect_words_in_dictionary(const std::map<std::string, std::vector<std::string>>& used_at,
                                       const std::filesystem::path& allow_file) {
    ASSERT_FALSE(used_at.empty()) << "no words to check";
    std::set<std::string> words;
    for (const auto& [w, places] : used_at) words.insert(w);
    const auto unknown = unknown_to_hunspell(words);

    std::set<std::string> allowed;
    const std::string list = allow_file.filename().string();
    for (const auto& e : read_allow_list(allow_file)) {
        EXPECT_FALSE(e.word.empty() || e.word.find(' ') != std::string::npos)
            << list << " line " << e.line << ": one word a line, WORD<TAB># reason";
        EXPECT_FALSE(e.reason.empty()) << list << " line " << e.line << ": \"" << e.word << "\" needs a reason";
        EXPECT_TRUE(allowed.insert(e.word).second) << list << " lists \"" << e.word << "\" twice";
        EXPECT_TRUE(used_at.count(e.word))
            << list << " line " << e.line << ": \"" << e.word << "\" is no longer used by any level; remove it";
        EXPECT_TRUE(!used_at.count(e.word) || unknown.count(e.word))
            << list << ": the dictionary now knows \"" << e.word << "\"; remove the entry";
    }
    for (const auto& word : unknown) {
        const auto it = used_at.find(word);
        if (it == used_at.end()) {
            ADD_FAILURE() << "hunspell reported \"" << word << "\", which is only part of a level word";
            continue;
        }
        if (allowed.count(word)) continue;
        for (const auto& place : it->second)
            ADD_FAILURE() << place << ": \"" << word << "\" is not in the Arabic dictionary; pick another word or add "
                          << "it to " << list << " with a reason";
    }
}

}  // namespace test
