#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// A stretch of one line that one face shapes in one direction and script: what HarfBuzz gets.
struct text_run {
    std::string text;  // UTF-8, in logical order
    bool right_to_left = false;
    const char* script = "Zyyy";  // ISO 15924: "Arab", "Latn", or "Zyyy" for digits and signs
    bool fallback = false;        // drawn with the fallback face
};

// Splits one line of logical text into the runs that are drawn side by side, leftmost first.
// FriBidi resolves the levels (the paragraph takes its direction from the text) and places the
// bidi runs in visual order. Within a bidi run, code points for which `use_fallback` holds go to
// the fallback face; marks, joiners and spaces stay with the letters before them.
std::vector<text_run> lay_out_line(std::string_view logical, const std::function<bool(char32_t)>& use_fallback);

}  // namespace sdl
