#include "backends/sdl/text_cache.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/log.hpp"

namespace sdl {
namespace {

TTF_Font* open_font(const std::string& path) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), 48);
    if (!f) throw font_error("cannot open the font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

std::string code_point_name(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
    return name;
}

}  // namespace

char32_t missing_arabic_letter(TTF_Font* font) {
    for (char32_t c = 0x0621; c <= 0x064A; ++c) {
        if (c >= 0x063B && c <= 0x0640) continue;  // letters Arabic never uses, and tatweel
        if (!TTF_GlyphIsProvided32(font, c)) return c;
    }
    return 0;
}

font_set::font_set(const font_paths& paths) : paths_(paths) {
    letters_.font = open_font(paths_.letters);
    if (const char32_t missing = missing_arabic_letter(letters_.font)) {
        TTF_CloseFont(letters_.font);
        throw font_error("the font " + paths_.letters + " cannot draw Arabic: it lacks the letter " +
                         code_point_name(missing) +
                         "; use an Arabic font, such as Noto Naskh Arabic from the Debian package fonts-noto-core");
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
        if (title_.font) {
            if (const char32_t missing = missing_arabic_letter(title_.font)) {
                engine::log_warning("the font " + paths_.title + " lacks the Arabic letter " +
                                    code_point_name(missing) + "; titles use the letters font");
                TTF_CloseFont(title_.font);
                title_.font = nullptr;
            }
        }
        if (!title_.font) paths_.title = paths_.letters;
    }
    if (!paths_.heading.empty() && paths_.heading != paths_.letters) {
        try {
            heading_.font = open_font(paths_.heading);
        } catch (const font_error& e) {
            engine::log_warning(std::string(e.what()) + "; headings use the letters font");
        }
        if (const char32_t missing = heading_.font ? missing_arabic_letter(heading_.font) : 0) {
            engine::log_warning("the headings font " + paths_.heading + " lacks " + code_point_name(missing) +
                                "; headings use the letters font");
            TTF_CloseFont(heading_.font);
            heading_.font = nullptr;
        }
    }
    if (!heading_.font) paths_.heading = paths_.letters;
}

font_set::~font_set() {
    if (fallback_.font) TTF_CloseFont(fallback_.font);
    if (title_.font) TTF_CloseFont(title_.font);
    if (heading_.font) TTF_CloseFont(heading_.font);
    TTF_CloseFont(letters_.font);
}

TTF_Font* font_set::at(engine::font_face face, int pixels) {
    slot& s = face == engine::font_face::title && title_.font       ? title_
              : face == engine::font_face::heading && heading_.font ? heading_
                                                                    : letters_;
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
    colored_.clear();
}

void text_cache::set_raster_key(engine::font_face face, int pixels, int max_width, std::string_view text) {
    char head[40];
    const int n = std::snprintf(head, sizeof head, "%d/%d/%d/", int(face), pixels, max_width);
    key_.assign(head, std::size_t(n));
    key_.append(text);
    raster_key_size_ = key_.size();
}

text_cache::raster& text_cache::rasterize(engine::font_face face, int pixels, int max_width, std::string_view text) {
    raster fresh = render(face, pixels, max_width, std::string(text));
    const std::size_t bytes = fresh.coverage.size() + sizeof(raster);
    return rasters_.insert(key_.substr(0, raster_key_size_), std::move(fresh), bytes);
}

std::vector<std::uint32_t> text_cache::colored(const raster& r, SDL_Color color) {
    std::vector<std::uint32_t> px(r.coverage.size());
    const std::uint32_t rgb = std::uint32_t(color.r) << 16 | std::uint32_t(color.g) << 8 | color.b;
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint32_t(r.coverage[i]) << 24 | rgb;
    return px;
}

void text_cache::prepare(engine::font_face face, int pixels, int max_width, std::string_view text, SDL_Color color) {
    set_raster_key(face, pixels, max_width, text);
    raster* r = rasters_.find(key_);
    if (!r) r = &rasterize(face, pixels, max_width, text);
    append_color_key(key_, color);
    if (r->ink.w > 0 && r->ink.h > 0 && !colored_.contains(key_)) colored_.emplace(key_, colored(*r, color));
}

void text_cache::adopt(text_cache& other) {
    rasters_.absorb(other.rasters_);
    colored_.merge(other.colored_);
    other.colored_.clear();
}

const text_cache::entry& text_cache::get(engine::font_face face, int pixels, int max_width, std::string_view text,
                                         SDL_Color color) {
    set_raster_key(face, pixels, max_width, text);
    append_color_key(key_, color);
    // Looked up either way: a string in use stays recent in both caches.
    raster* r = rasters_.find(std::string_view(key_).substr(0, raster_key_size_));
    if (auto* e = textures_.find(key_)) return *e;
    if (!r) r = &rasterize(face, pixels, max_width, text);

    entry e;
    e.width = r->width;
    e.height = r->height;
    e.ink = r->ink;
    e.pixels = r->pixels;
    if (r->ink.w > 0 && r->ink.h > 0) {
        std::vector<std::uint32_t> px;
        if (auto ready = colored_.extract(key_))
            px = std::move(ready.mapped());
        else
            px = colored(*r, color);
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

TTF_Font* text_cache::font_for(const text_run& run, engine::font_face face, int pixels) {
    TTF_Font* f = run.fallback ? fonts_.fallback(pixels) : fonts_.at(face, pixels);
    // Direction and script are the font's settings, not the string's: set for every run.
    TTF_SetFontDirection(f, run.right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, run.script);
    return f;
}

int text_cache::line_width(const std::vector<text_run>& runs, engine::font_face face, int pixels) {
    int total = 0;
    for (const auto& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font_for(r, face, pixels), r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// The runs side by side, leftmost first, on one baseline.
SDL_Surface* text_cache::draw_line(const std::vector<text_run>& runs, engine::font_face face, int pixels) {
    if (runs.size() == 1)
        return TTF_RenderUTF8_Blended(font_for(runs[0], face, pixels), runs[0].text.c_str(), {255, 255, 255, 255});
    int ascent = 0, descent = 0;
    for (const auto& r : runs) {
        TTF_Font* f = font_for(r, face, pixels);
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, line_width(runs, face, pixels)),
                                                      std::max(1, ascent + descent), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int x = 0;
    for (const auto& r : runs) {
        TTF_Font* f = font_for(r, face, pixels);
        SDL_Surface* part = TTF_RenderUTF8_Blended(f, r.text.c_str(), {255, 255, 255, 255});
        if (!part) continue;
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, ascent - TTF_FontAscent(f), part->w, part->h};
        SDL_BlitSurface(part, nullptr, out, &at);
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

text_cache::raster text_cache::render(engine::font_face face, int pixels, int max_width, const std::string& text) {
    raster out;
    int px = std::max(pixels, 1);
    TTF_Font* main = fonts_.at(face, px);
    TTF_Font* fallback = fonts_.fallback(px);
    // The layout does not depend on the size: found once, measured at each size tried.
    const std::vector<text_run> runs = lay_out_line(text, [&](char32_t c) {
        return fallback && !TTF_GlyphIsProvided32(main, c) && TTF_GlyphIsProvided32(fallback, c);
    });
    int w = line_width(runs, face, px);
    // Too wide for its rect: scale the size down in proportion, then step until it fits.
    for (int tries = 0; max_width > 0 && w > max_width && px > 1 && tries < 8; ++tries) {
        const int scaled = int(float(px) * float(max_width) / float(w));
        px = std::max(1, std::min(scaled, px - 1));
        w = line_width(runs, face, px);
    }
    out.pixels = px;
    ++rasterized_;
    SDL_Surface* s = draw_line(runs, face, px);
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
