#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Arabic letters as the boards show them: one tile, one base letter.
namespace core {

// Hamza to yeh, without tatweel (U+0640) and without U+063B..U+063F, which Arabic never uses.
bool is_base_letter(char32_t code_point);

// The letters of a word, each as its own UTF-8 string, or nothing when the text is not valid
// UTF-8 or holds anything but base letters (diacritics, spaces, digits, presentation forms).
std::optional<std::vector<std::string>> base_letters(std::string_view word);

}  // namespace core
