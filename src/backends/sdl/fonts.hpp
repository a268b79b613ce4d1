#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace sdl {

// A font that cannot be found or used; the message says what to install or which file is wrong.
class font_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct font_paths {
    std::string letters;   // tiles and labels
    std::string title;     // the calligraphic face, or the letters font when it is not installed
    std::string heading;   // the letters font's bold, or the letters font itself
    std::string fallback;  // Latin signs the Arabic faces lack (+, -, ...); empty when not installed
};

inline constexpr std::string_view letters_family = "Noto Naskh Arabic";
inline constexpr std::string_view title_family = "Amiri";
inline constexpr std::string_view fallback_family = "Noto Sans";

// The file of an installed family through fontconfig, or "" when that family is not installed
// (fontconfig's nearest substitute does not count). `config_file` replaces the system's
// configuration (tests).
std::string find_font_file(std::string_view family, const std::string& config_file = {}, bool bold = false);

// The letters font (`letters_override` when given, else Noto Naskh Arabic), its bold for
// headings (the override itself when given), and the title font (Amiri where installed). Throws font_error naming the
// Debian package when no letters font is installed, or the file when the override does not exist.
font_paths find_fonts(const std::string& letters_override = {}, const std::string& config_file = {});

}  // namespace sdl
