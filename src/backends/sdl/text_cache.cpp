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

text_cache::raster text_cache::render(engine::font_face face, int pixels, int max_width, const std::string& text) {
    raster out;
    int px = std::max(pixels, 1);
    TTF_Font* font = fonts_.at(face, px);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    // Too wide for its rect: scale the size down in proportion, then step until it fits.
    for (int tries = 0; max_width > 0 && w > max_width && px > 1 && tries < 8; ++tries) {
        const int scaled = int(float(px) * float(max_width) / float(w));
        px = std::max(1, std::min(scaled, px - 1));
        font = fonts_.at(face, px);
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) break;
    }
    out.pixels = px;
    ++rasterized_;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        engine::log_warning("cannot draw the text '" + text + "': " + TTF_GetError());
        return out;
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
        if (!s) {
            engine::log_warning("cannot convert the text '" + text + "': " + SDL_GetError());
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
