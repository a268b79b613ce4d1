#include "core/letters.hpp"

namespace core {

bool is_base_letter(char32_t code_point) {
    return (code_point >= 0x0621 && code_point <= 0x063A) || (code_point >= 0x0641 && code_point <= 0x064A);
}

std::optional<std::vector<std::string>> base_letters(std::string_view word) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < word.size()) {
        const auto b0 = static_cast<unsigned char>(word[i]);
        // Base letters all sit in U+0600..U+06FF: two bytes, lead 0xD8 or 0xD9.
        if ((b0 & 0xE0) != 0xC0 || i + 1 >= word.size()) return std::nullopt;
        const auto b1 = static_cast<unsigned char>(word[i + 1]);
        if ((b1 & 0xC0) != 0x80) return std::nullopt;
        const char32_t cp = (char32_t(b0 & 0x1F) << 6) | char32_t(b1 & 0x3F);
        if (!is_base_letter(cp)) return std::nullopt;
        out.emplace_back(word.substr(i, 2));
        i += 2;
    }
    return out;
}

}  // namespace core
