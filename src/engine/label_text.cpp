#include "engine/label_text.hpp"

#include <algorithm>

namespace engine {
namespace {

bool is_diacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

// The length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead < 0xF8 ? 4 : 1;
}

}  // namespace

std::string label_text(std::string_view logical, label_text_options options) {
    std::string out;
    out.reserve(logical.size() * 2);
    for (std::size_t i = 0; i < logical.size();) {
        const auto lead = static_cast<unsigned char>(logical[i]);
        const std::size_t n = std::min(sequence_length(lead), logical.size() - i);
        const std::string_view unit = logical.substr(i, n);
        i += n;
        if (options.arabic_indic_digits && lead >= '0' && lead <= '9') {
            out += "\xD9";  // U+0660 + d encodes as D9, A0 + d
            out += char(0xA0 + (lead - '0'));
            continue;
        }
        // Every diacritic lies in U+0600..U+07FF, two bytes long.
        const bool diacritic = n == 2 && is_diacritic(char32_t(lead & 0x1F) << 6 | char32_t(unit[1] & 0x3F));
        if (!diacritic || options.keep_diacritics) out += unit;
    }
    return out;
}

}  // namespace engine
