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
    : renderer_(renderer), fonts_(fonts), max_bytes_(max_bytes), max_entries_(std::max<std::size_t>(max_entries, 1)) {}

text_cache::~text_cache() { clear(); }

void text_cache::clear() {
    for (auto& n : lru_)
        if (n.value.texture) SDL_DestroyTexture(n.value.texture);
    map_.clear();
    lru_.clear();
    bytes_ = 0;
}

const text_cache::entry& text_cache::get(engine::font_face face, int pixels, int max_width, std::string_view text) {
    char head[40];
    const int n = std::snprintf(head, sizeof head, "%d/%d/%d/", int(face), pixels, max_width);
    scratch_.assign(head, std::size_t(n));
    scratch_.append(text);
    if (auto it = map_.find(scratch_); it != map_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->value;
    }
    entry e = render(face, pixels, max_width, std::string(text));
    lru_.push_front({scratch_, e});
    map_.emplace(lru_.front().key, lru_.begin());
    bytes_ += std::size_t(e.width) * std::size_t(e.height) * 4;
    evict();
    return lru_.front().value;
}

void text_cache::evict() {
    // The entry just added (at the front) always stays.
    while (lru_.size() > 1 && (lru_.size() > max_entries_ || bytes_ > max_bytes_)) {
        node& last = lru_.back();
        bytes_ -= std::size_t(last.value.width) * std::size_t(last.value.height) * 4;
        if (last.value.texture) SDL_DestroyTexture(last.value.texture);
        map_.erase(last.key);
        lru_.pop_back();
    }
}

text_cache::entry text_cache::render(engine::font_face face, int pixels, int max_width, const std::string& text) {
    entry e;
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
    ++rasterized_;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        engine::log_warning("cannot draw the text '" + text + "': " + TTF_GetError());
        return e;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    e.pixels = px;
    SDL_FreeSurface(s);
    if (!e.texture) {
        engine::log_warning("cannot make a texture for the text '" + text + "': " + SDL_GetError());
        e.width = e.height = 0;
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

}  // namespace sdl
