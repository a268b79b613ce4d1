#include "backends/sdl/text_cache.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/log.hpp"

namespace sdl {
namespace {

constexpr Uint32 required_forms[] = {
    0xFE8D,  // alef, isolated
    0xFE91,  // beh, initial
    0xFE92,  // beh, medial
    0xFEEA,  // heh, final
    0xFEE1,  // meem, isolated
    0xFEFB,  // lam-alef, isolated
    0xFEFC,  // lam-alef, final
};

TTF_Font* open_font(const std::string& path) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), 48);
    if (!f) throw font_error("cannot open the font " + path + ": " + TTF_GetError());
    // The text arrives in display order: keep it left to right, whatever the script.
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

}  // namespace

bool has_arabic_presentation_forms(TTF_Font* font) {
    for (Uint32 cp : required_forms)
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}

font_set::font_set(const font_paths& paths) : paths_(paths) {
    letters_.font = open_font(paths_.letters);
    if (!has_arabic_presentation_forms(letters_.font)) {
        TTF_CloseFont(letters_.font);
        throw font_error("the font " + paths_.letters +
                         " has no Arabic presentation forms (U+FE70 to U+FEFF), which the letters are drawn with; "
                         "use Noto Naskh Arabic from the Debian package fonts-noto-core");
    }
    if (!paths_.fallback.empty()) {
        try {
            fallback_.font = open_font(paths_.fallback);
        } catch (const font_error& e) {
            engine::log_warning(std::string(e.what()) + "; signs the Arabic faces lack show as boxes");
        }
    }
    if (paths_.title != paths_.letters) {
        try {
            title_.font = open_font(paths_.title);
        } catch (const font_error& e) {
            engine::log_warning(std::string(e.what()) + "; titles use the letters font");
        }
        if (title_.font && !has_arabic_presentation_forms(title_.font)) {
            engine::log_warning("the font " + paths_.title +
                                " lacks Arabic presentation forms; titles use the letters font");
            TTF_CloseFont(title_.font);
            title_.font = nullptr;
        }
        if (!title_.font) paths_.title = paths_.letters;
    }
}

font_set::~font_set() {
    if (fallback_.font) TTF_CloseFont(fallback_.font);
    if (title_.font) TTF_CloseFont(title_.font);
    TTF_CloseFont(letters_.font);
}

TTF_Font* font_set::at(engine::font_face face, int pixels) {
    slot& s = (face == engine::font_face::title && title_.font) ? title_ : letters_;
    if (s.pixels != pixels) {
        TTF_SetFontSize(s.font, pixels);
        s.pixels = pixels;
    }
    return s.font;
}

TTF_Font* font_set::fallback(int pixels) {
    if (!fallback_.font) return nullptr;
    if (fallback_.pixels != pixels) {
        TTF_SetFontSize(fallback_.font, pixels);
        fallback_.pixels = pixels;
    }
    return fallback_.font;
}

namespace {

// One UTF-8 code point at `i`, advancing `i`; bytes that do not decode count as one each.
Uint32 next_code_point(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (n == 1 || i + std::size_t(n) > s.size()) {
        ++i;
        return c;
    }
    Uint32 cp = c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(n);
    return cp;
}

bool is_presentation_form(Uint32 cp) { return (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF); }
bool is_mark(Uint32 cp) { return (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || (cp >= 0x06D6 && cp <= 0x06ED); }

}  // namespace

std::string keep_forms_apart(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    Uint32 prev = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const Uint32 cp = next_code_point(text, i);
        // Marks stay against their letter; only two forms side by side are kept apart.
        if (prev && !is_mark(cp) && (is_presentation_form(prev) || is_presentation_form(cp))) out += "\u200C";
        out.append(text.substr(start, i - start));
        if (!is_mark(cp)) prev = cp;
    }
    return out;
}

// --- the string cache ---------------------------------------------------------------------------

text_cache::text_cache(SDL_Renderer* renderer, font_set& fonts, std::size_t max_bytes, std::size_t max_entries)
    : renderer_(renderer),
      fonts_(fonts),
      rasters_(max_bytes / 2, max_entries),
      textures_(max_bytes / 2, max_entries, [](entry& e) {
          if (e.texture) SDL_DestroyTexture(e.texture);
      }) {}

void text_cache::clear() {
    textures_.clear();
    rasters_.clear();
}

const text_cache::entry& text_cache::get(engine::font_face face, int pixels, int max_width, std::string_view text,
                                         SDL_Color colour) {
    char head[40];
    const int n = std::snprintf(head, sizeof head, "%d/%d/%d/", int(face), pixels, max_width);
    key_.assign(head, std::size_t(n));
    key_.append(text);
    const std::size_t raster_key_size = key_.size();
    char tail[16];
    const int tn = std::snprintf(tail, sizeof tail, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    key_.append(tail, std::size_t(tn));
    const std::string_view raster_key(key_.data(), raster_key_size);
    // Looked up either way: a string in use stays recent in both caches.
    raster* r = rasters_.find(raster_key);
    if (auto* e = textures_.find(key_)) return *e;
    if (!r) {
        raster fresh = render(face, pixels, max_width, std::string(text));
        const std::size_t bytes = fresh.coverage.size() + sizeof(raster);
        r = &rasters_.insert(std::string(raster_key), std::move(fresh), bytes);
    }

    entry e;
    e.width = r->width;
    e.height = r->height;
    e.ink = r->ink;
    e.pixels = r->pixels;
    if (r->ink.w > 0 && r->ink.h > 0) {
        std::vector<std::uint32_t> px(r->coverage.size());
        const std::uint32_t rgb = std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint32_t(r->coverage[i]) << 24 | rgb;
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r->ink.w, r->ink.h);
        if (!e.texture) {
            engine::log_warning("cannot make a texture for the text '" + std::string(text) + "': " + SDL_GetError());
            return none_;
        }
        SDL_UpdateTexture(e.texture, nullptr, px.data(), r->ink.w * 4);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    const std::size_t bytes = std::size_t(r->ink.w) * std::size_t(r->ink.h) * 4 + sizeof(entry);
    return textures_.insert(key_, e, bytes);
}

namespace {

// A stretch of text drawn with one font: the face asked for, or the fallback for what it lacks.
struct text_run {
    TTF_Font* font;
    std::string text;
};

std::vector<text_run> split_runs(TTF_Font* face, TTF_Font* fallback, std::string_view text) {
    std::vector<text_run> runs;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const Uint32 cp = next_code_point(text, i);
        TTF_Font* f = face;
        if (fallback && cp > 0x20 && cp != 0x200C && !TTF_GlyphIsProvided32(face, cp) &&
            TTF_GlyphIsProvided32(fallback, cp))
            f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        runs.back().text.append(text.substr(start, i - start));
    }
    return runs;
}

int runs_width(const std::vector<text_run>& runs) {
    int total = 0;
    for (const auto& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// Draws the runs side by side on one baseline.
SDL_Surface* render_runs(const std::vector<text_run>& runs) {
    if (runs.size() == 1) return TTF_RenderUTF8_Blended(runs[0].font, runs[0].text.c_str(), {255, 255, 255, 255});
    int ascent = 0, descent = 0;
    for (const auto& r : runs) {
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, runs_width(runs)), std::max(1, ascent + descent),
                                                      32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int x = 0;
    for (const auto& r : runs) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), {255, 255, 255, 255});
        if (!part) continue;
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, ascent - TTF_FontAscent(r.font), part->w, part->h};
        SDL_BlitSurface(part, nullptr, out, &at);
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

}  // namespace

text_cache::raster text_cache::render(engine::font_face face, int pixels, int max_width, const std::string& given) {
    raster out;
    const std::string text = keep_forms_apart(given);
    int px = std::max(pixels, 1);
    auto runs_at = [&](int size) { return split_runs(fonts_.at(face, size), fonts_.fallback(size), text); };
    auto runs = runs_at(px);
    int w = runs_width(runs);
    // Too wide for its rect: scale the size down in proportion, then step until it fits.
    for (int tries = 0; max_width > 0 && w > max_width && px > 1 && tries < 8; ++tries) {
        const int scaled = int(float(px) * float(max_width) / float(w));
        px = std::max(1, std::min(scaled, px - 1));
        runs = runs_at(px);
        w = runs_width(runs);
    }
    out.pixels = px;
    ++rasterized_;
    SDL_Surface* s = render_runs(runs);
    if (!s) {
        engine::log_warning("cannot draw the text '" + given + "': " + TTF_GetError());
        return out;
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
        if (!s) {
            engine::log_warning("cannot convert the text '" + given + "': " + SDL_GetError());
            return out;
        }
    }
    out.width = s->w;
    out.height = s->h;
    // Keep the ink only: a line box is mostly empty, and empty pixels still cost a blend.
    SDL_LockSurface(s);
    auto alpha = [&](int x, int y) {
        return std::uint8_t(static_cast<const Uint32*>(s->pixels)[std::size_t(y) * (s->pitch / 4) + x] >> 24);
    };
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.ink = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        out.coverage.resize(std::size_t(out.ink.w) * out.ink.h);
        for (int y = 0; y < out.ink.h; ++y)
            for (int x = 0; x < out.ink.w; ++x) out.coverage[std::size_t(y) * out.ink.w + x] = alpha(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace sdl
