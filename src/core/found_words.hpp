#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_sounds.hpp"

namespace core {

// The level state of the modes whose words are found one at a time (path-search, line-marking,
// tap-to-spell). Each mode keeps one, class-wide, shared by its board input and its controller;
// the next level start of the mode replaces all of it, so nothing of one level (where its hints
// had got to, the letters they bought) reaches the next.
//
// A letter a hint bought stays bought, and shown, until its word is found: traces and taps over
// it leave it red, and no later hint sells it again.
struct found_words {
    std::vector<std::string> words;       // the level's word paths in list order
    std::vector<std::string> hint_order;  // the words not found yet; hints reveal the first
    int words_left = 0;                   // 0 ends the level
    int hint_position = 0;                // past the letter the last hint bought, in its word
    std::vector<std::string> hinted;      // the tiles whose letters hints bought

    // A level's words, hinted in list order unless `order` says otherwise; no hint bought yet.
    void load(std::span<const std::string_view> paths);
    void load(std::span<const std::string_view> paths, std::vector<std::string> order);
    // A traced word matched: it leaves the hint order, one fewer is left, and the next hint goes
    // to the first letter not bought of the word now first. Returns the word's tiles that hints
    // had bought: they are found now, and take the found look.
    std::vector<std::string> found(std::string_view path);
    bool is_hinted(std::string_view tile) const;
    // Whether a word of the level has been found.
    bool any_found() const { return words_left < int(words.size()); }
    // As a fresh process has it (tests).
    void reset();
};

// Everything class-wide that a word mode's board input and controller share: the found words and
// the current level's "move" and "win" sounds. One per mode, for the whole process.
struct word_mode_state : found_words {
    board_sounds sounds;

    // As a fresh process has it (tests).
    void reset() { *this = {}; }
};

// A word mode's level table, as its controller reads it.
struct word_table {
    int level_count = 0;
    // The level's word paths in list order; empty for a number that has no row.
    std::span<const std::string_view> (*words)(int level) = nullptr;
    // The order hints take a level's words in; none: the list order.
    std::vector<std::string> (*hint_order)(int level) = nullptr;
};

}  // namespace core
