#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A word path names the board tiles that spell a word, in spelling order: cell numbers in decimal
// joined by "-", e.g. "1-8-15-22-29". Levels list their answers in this form and the boards build
// the player's trace in it, so the two are compared as plain text.
namespace core {

using word_path = std::string;

inline constexpr char path_separator = '-';

// Splits at every "-", keeping empty elements: "" gives one empty name, "1--2" gives "1", "", "2".
// A well-formed path has no empty element, so a malformed one can never match a tile by accident.
std::vector<std::string> split_path(std::string_view path);

// The inverse of split_path.
word_path join_path(std::span<const std::string> cells);

// The same tiles in the other order: "1-2-3" gives "3-2-1".
word_path reversed_path(std::string_view path);

// Two paths name the same traced word only when their texts are equal: order counts, and a
// repeated or extra cell matches nothing.
inline bool same_path(std::string_view a, std::string_view b) { return a == b; }

// Whether `path` spells the start of `word`, tile by tile (the whole word included).
inline bool starts_path(std::string_view word, std::string_view path) {
    return word.starts_with(path) && (word.size() == path.size() || word[path.size()] == path_separator);
}

}  // namespace core
