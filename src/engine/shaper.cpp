#include "engine/shaper.hpp"

#include <fribidi.h>

#include <vector>

namespace engine {
namespace {

std::vector<FriBidiChar> decode(std::string_view s) {
    std::vector<FriBidiChar> out(s.size() + 1);
    const FriBidiStrIndex n =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, s.data(), FriBidiStrIndex(s.size()), out.data());
    out.resize(std::size_t(n));
    return out;
}

std::string encode(const std::vector<FriBidiChar>& u) {
    if (u.empty()) return {};
    std::string out(u.size() * 4 + 1, '\0');
    const FriBidiStrIndex n =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, u.data(), FriBidiStrIndex(u.size()), out.data());
    out.resize(std::size_t(n));
    return out;
}

bool is_diacritic(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

}  // namespace

std::string fribidi_shaper::shape(std::string_view logical, shape_options options) const {
    std::vector<FriBidiChar> str = decode(logical);
    std::vector<FriBidiChar> kept;
    kept.reserve(str.size());
    for (FriBidiChar c : str) {
        if (!options.keep_diacritics && is_diacritic(c)) continue;
        if (options.arabic_indic_digits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        kept.push_back(c);
    }
    str.swap(kept);
    const auto len = FriBidiStrIndex(str.size());
    if (len == 0) return {};

    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return std::string(logical);

    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types.data(), len, 0, base, levels.data(),
                              str.data(), nullptr))
        return std::string(logical);

    // A lam-alef ligature leaves a fill character where the alef was.
    std::vector<FriBidiChar> out;
    out.reserve(str.size());
    for (FriBidiChar c : str)
        if (c != FRIBIDI_CHAR_FILL) out.push_back(c);
    return encode(out);
}

std::string isolated_form(std::string_view letter) {
    const auto u = decode(letter);
    if (u.size() != 1 || u[0] < 0x0621 || u[0] > 0x064A) return std::string(letter);
    return fribidi_shaper{}.shape(letter, {});
}

}  // namespace engine
