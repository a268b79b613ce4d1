#include "backends/sdl/text_layout.hpp"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <span>

namespace sdl {
namespace {

struct code_point {
    char32_t value;
    std::size_t begin, end;  // its bytes in the text
};

// UTF-8 code points; a byte that does not start a whole sequence counts as one code point.
std::vector<code_point> decode(std::string_view s) {
    std::vector<code_point> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + n > s.size()) n = 1;
        char32_t cp = c;
        if (n > 1) {
            cp = c & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back({cp, i, i + n});
        i += n;
    }
    return out;
}

bool is_arabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool is_latin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x1E00 && c <= 0x1EFF);
}

const char* script_of(std::span<const code_point> cps) {
    bool latin = false;
    for (const auto& c : cps) {
        if (is_arabic(c.value)) return "Arab";
        latin = latin || is_latin(c.value);
    }
    return latin ? "Latn" : "Zyyy";
}

// Code points that belong to the letter before them, whatever face that letter uses.
bool follows_neighbour(char32_t c, FriBidiCharType type) {
    return type == FRIBIDI_TYPE_NSM || type == FRIBIDI_TYPE_BN || c <= 0x20;
}

}  // namespace

std::vector<text_run> lay_out_line(std::string_view logical, const std::function<bool(char32_t)>& use_fallback) {
    const std::vector<code_point> cps = decode(logical);
    const auto len = FriBidiStrIndex(cps.size());
    std::vector<text_run> out;
    if (len == 0) return out;

    std::vector<FriBidiChar> str(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) str[i] = cps[i].value;
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    std::vector<FriBidiLevel> levels(cps.size(), 0);
    std::vector<FriBidiStrIndex> map(cps.size());
    std::iota(map.begin(), map.end(), 0);
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Should FriBidi fail (it only can for want of memory), the line is drawn as one left-to-right run.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0 ||
        fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), nullptr, map.data()) ==
            0) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));
        std::iota(map.begin(), map.end(), 0);
    }

    // Visual positions of one level come from one stretch of the logical text: a bidi run.
    for (FriBidiStrIndex v = 0; v < len;) {
        const FriBidiLevel level = levels[std::size_t(map[std::size_t(v)])];
        FriBidiStrIndex lo = map[std::size_t(v)], hi = lo;
        for (++v; v < len && levels[std::size_t(map[std::size_t(v)])] == level; ++v) {
            lo = std::min(lo, map[std::size_t(v)]);
            hi = std::max(hi, map[std::size_t(v)]);
        }
        const bool rtl = FRIBIDI_LEVEL_IS_RTL(level);

        // Split by face in logical order, then place the pieces the way the run reads.
        std::vector<text_run> pieces;
        std::vector<std::size_t> piece_start;
        for (auto i = std::size_t(lo); i <= std::size_t(hi); ++i) {
            const char32_t c = cps[i].value;
            const bool fallback =
                !pieces.empty() && follows_neighbour(c, types[i]) ? pieces.back().fallback : use_fallback(c);
            if (pieces.empty() || pieces.back().fallback != fallback) {
                pieces.push_back({{}, rtl, "Zyyy", fallback});
                piece_start.push_back(i);
            }
            pieces.back().text.append(logical.substr(cps[i].begin, cps[i].end - cps[i].begin));
        }
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const std::size_t end = p + 1 < pieces.size() ? piece_start[p + 1] : std::size_t(hi) + 1;
            pieces[p].script = script_of(std::span(cps).subspan(piece_start[p], end - piece_start[p]));
        }
        if (rtl) std::reverse(pieces.begin(), pieces.end());
        for (auto& p : pieces) out.push_back(std::move(p));
    }
    return out;
}

}  // namespace sdl
