#include "backends/sdl/fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <filesystem>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes while parsing its configuration, once per process: that is its
// leak, not ours, and would fail every sanitized run that looks up a font.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace sdl {
namespace {

struct config_deleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct pattern_deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using config_ptr = std::unique_ptr<FcConfig, config_deleter>;
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;

config_ptr load_config(const std::string& file) {
    config_ptr c(FcConfigCreate());
    if (!c) return nullptr;
    if (!FcConfigParseAndLoad(c.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue))
        throw font_error("cannot read the font configuration " + file);
    if (!FcConfigBuildFonts(c.get())) return nullptr;
    return c;
}

}  // namespace

std::string find_font_file(std::string_view family, const std::string& config_file, bool bold) {
    config_ptr own;
    FcConfig* config = nullptr;  // null: the process-wide configuration
    if (!config_file.empty()) {
        own = load_config(config_file);
        if (!own) return {};
        config = own.get();
    } else if (!FcInit()) {
        return {};
    }
    pattern_ptr pattern(FcPatternCreate());
    const std::string fam(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    pattern_ptr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return {};
    // fontconfig always offers something; only the family asked for will do.
    FcChar8* got_family = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &got_family) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    if (strcasecmp(reinterpret_cast<const char*>(got_family), fam.c_str()) != 0) return {};
    // A regular face offered for a bold one (fontconfig would embolden it) would only repeat the
    // letters font.
    FcBool emboldened = FcFalse;
    if (bold && FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &emboldened) == FcResultMatch && emboldened) return {};
    return reinterpret_cast<const char*>(file);
}

font_paths find_fonts(const std::string& letters_override, const std::string& config_file) {
    font_paths out;
    if (!letters_override.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(letters_override, ec))
            throw font_error("--font " + letters_override + ": no such font file");
        out.letters = letters_override;
    } else {
        out.letters = find_font_file(letters_family, config_file);
        if (out.letters.empty())
            throw font_error(
                "no Arabic font: the letters font Noto Naskh Arabic is not installed; install the Debian "
                "package fonts-noto-core (or pass --font PATH)");
    }
    out.fallback = find_font_file(fallback_family, config_file);
    out.title = find_font_file(title_family, config_file);
    if (out.title.empty()) out.title = out.letters;
    if (letters_override.empty()) out.heading = find_font_file(letters_family, config_file, true);
    if (out.heading.empty()) out.heading = out.letters;
    return out;
}

}  // namespace sdl
