#include "backends/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace sdl {
namespace {

SDL_Rect intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Exact: a change too small for vec2's == may still move a pixel.
bool same(engine::vec2 a, engine::vec2 b) { return a.x == b.x && a.y == b.y; }

// Two commands draw the same pixels. The object they come from does not matter.
bool same(const engine::draw_command& a, const engine::draw_command& b) {
    return a.kind == b.kind && same(a.center, b.center) && same(a.size, b.size) && a.rotation == b.rotation &&
           a.color == b.color && a.font_size == b.font_size && a.align == b.align && a.face == b.face &&
           a.clipped == b.clipped && (!a.clipped || (same(a.clip.min, b.clip.min) && same(a.clip.max, b.clip.max))) &&
           a.sprite == b.sprite && a.content == b.content;
}

// Pixels a rect may touch once turned by `degrees` about `pivot`, with a margin for the edge
// pixels that filtering and anti-aliasing reach.
SDL_Rect turned_bounds(const SDL_Rect& r, engine::vec2 pivot, float degrees) {
    constexpr int margin = 2;
    if (degrees == 0.f) return {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
    const engine::vec2 corners[4] = {{float(r.x), float(r.y)},
                                     {float(r.x + r.w), float(r.y)},
                                     {float(r.x + r.w), float(r.y + r.h)},
                                     {float(r.x), float(r.y + r.h)}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Both senses of the turn: the bound holds whichever way the backend turns.
    for (const float a : {degrees, -degrees})
        for (const auto& c : corners) {
            const engine::vec2 p = pivot + engine::rotate(c - pivot, a);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    const int ix = int(std::floor(x0)) - margin, iy = int(std::floor(y0)) - margin;
    return {ix, iy, int(std::ceil(x1)) + margin - ix, int(std::ceil(y1)) + margin - iy};
}

// The pixel size an image is drawn at, and the pixel size and width a string is laid out at: the
// keys of what the caches hold.
struct image_pixels {
    int w, h;
};
image_pixels image_size(const engine::draw_command& d, const viewport& view) {
    return {int(std::lround(std::abs(d.size.x) * view.scale)), int(std::lround(std::abs(d.size.y) * view.scale))};
}
struct text_pixels {
    int size, max_width;
};
text_pixels text_size(const engine::draw_command& d, const viewport& view) {
    return {int(std::lround(d.font_size * view.scale)), int(std::lround(std::abs(d.size.x) * view.scale))};
}

}  // namespace

void sdl_renderer::rasterize_ahead(const engine::draw_list& list, int output_w, int output_h, text_cache* texts,
                                   sprite_cache* sprites) {
    const viewport view = viewport::fit(output_w, output_h);
    for (const auto& d : list) {
        if (d.color.a == 0) continue;
        if (d.kind == engine::draw_command::image) {
            const auto px = image_size(d, view);
            if (sprites && !d.sprite.empty() && px.w > 0 && px.h > 0)
                sprites->prepare(d.sprite, px.w, px.h, view.scale, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
        } else if (const auto px = text_size(d, view); texts && px.size >= 2) {
            texts->prepare(d.face, px.size, px.max_width, d.content, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
        }
    }
}

sdl_renderer::sdl_renderer(SDL_Renderer* renderer, font_set& fonts, output kind, SDL_Window* window)
    : renderer_(renderer), output_(kind), window_(window), texts_(renderer, fonts), sprites_(renderer) {}

sdl_renderer::~sdl_renderer() {
    if (layer_) SDL_DestroyTexture(layer_);
}

bool sdl_renderer::target_layer() {
    if (layer_ && (layer_w_ != output_w_ || layer_h_ != output_h_)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        const Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32(SDL_PIXELFORMAT_ARGB8888);
        layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, output_w_, output_h_);
        if (!layer_) {
            engine::log_info(std::string("no texture to keep the picture in, drawing every frame whole: ") +
                             SDL_GetError());
            output_ = output::redrawn;
            return false;
        }
        // Copied one to one, and as it is: its alpha is not the screen's.
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        layer_w_ = output_w_, layer_h_ = output_h_;
        whole_ = true;
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        engine::log_info(std::string("cannot draw into the picture's texture, drawing every frame whole: ") +
                         SDL_GetError());
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        output_ = output::redrawn;
        whole_ = true;
        return false;
    }
    // A target has a clip rect of its own.
    clip_ = {0, 0, -1, -1};
    return true;
}

void sdl_renderer::show_layer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {0, 0, -1, -1};
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

void sdl_renderer::record(const engine::draw_list& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != output_w_ || h != output_h_) {
        output_w_ = w, output_h_ = h;
        whole_ = true;
    }
    if (output_ == output::window_surface && window_) {
        // A new surface (the window was resized or re-made) holds nothing yet.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s != window_surface_) window_surface_ = s, whole_ = true;
    }
    view_ = viewport::fit(w, h);
    content_ = {view_.content_x(), view_.content_y(), view_.content_w(), view_.content_h()};

    // The strings go into one buffer, sized first so the views into it stay put.
    std::size_t chars = 0;
    for (const auto& d : list) chars += d.sprite.size() + d.content.size();
    now_strings_.clear();
    now_strings_.reserve(chars);
    auto keep = [&](std::string_view s) {
        const std::size_t at = now_strings_.size();
        now_strings_.insert(now_strings_.end(), s.begin(), s.end());
        return std::string_view(now_strings_.data() + at, s.size());
    };
    now_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        drawn& n = now_[i];
        n.command = list[i];
        n.command.sprite = keep(list[i].sprite);
        n.command.content = keep(list[i].content);
        n.command.source = nullptr;  // may be gone by the next frame
        n.clip = clip_of(n.command);
        n.bounds = {};
    }
}

bool sdl_renderer::find_changes() {
    dirty_.clear();
    const std::size_t nb = before_.size(), nn = now_.size();
    // Unmatched commands of either frame mark the area they cover. Matching walks both lists in
    // order, skipping a few commands on either side to step over insertions and removals: any
    // matching in order is sound (what is left unmatched is redrawn), a closer one redraws less.
    constexpr std::size_t look_ahead = 12;
    auto changed_now = [&](std::size_t j) {
        drawn& n = now_[j];
        if (n.command.color.a != 0 && !empty(n.clip)) n.bounds = intersect(draw_command(n.command, false), n.clip);
        dirty_.add(n.bounds);
    };
    std::size_t i = 0, j = 0;
    while (i < nb && j < nn) {
        if (same(before_[i].command, now_[j].command)) {
            now_[j++].bounds = before_[i++].bounds;
            continue;
        }
        std::size_t skip_now = 0, skip_before = 0;
        for (std::size_t k = 1; k <= look_ahead && !skip_now && !skip_before; ++k) {
            if (j + k < nn && same(before_[i].command, now_[j + k].command))
                skip_now = k;
            else if (i + k < nb && same(before_[i + k].command, now_[j].command))
                skip_before = k;
        }
        if (skip_now) {
            while (skip_now--) changed_now(j++);
        } else if (skip_before) {
            while (skip_before--) dirty_.add(before_[i++].bounds);
        } else {
            dirty_.add(before_[i++].bounds);
            changed_now(j++);
        }
    }
    while (i < nb) dirty_.add(before_[i++].bounds);
    while (j < nn) changed_now(j++);
    return !dirty_.empty();
}

void sdl_renderer::render(const engine::draw_list& list) {
    ++frames_;
    record(list);
    last_pixels_ = 0;
    const std::int64_t content_area = std::int64_t(content_.w) * content_.h;
    if (!whole_ && !find_changes()) {
        std::swap(now_, before_);
        std::swap(now_strings_, before_strings_);
        return;  // the picture on the screen is this frame's already
    }
    const bool layered = output_ == output::layered && target_layer();
    // Drawing a few areas costs a pass over the list for each: past half the canvas, the whole.
    if (whole_ || output_ == output::redrawn || dirty_.area() * 2 > content_area) {
        clear_output(output_w_, output_h_);
        paint_all();
        last_pixels_ = std::int64_t(output_w_) * output_h_;
        if (layered) show_layer();
        present(true);
        whole_ = false;
    } else {
        for (const SDL_Rect& area : dirty_.rects()) {
            const SDL_Rect a = intersect(area, content_);
            if (empty(a)) continue;
            paint_region(a);
            last_pixels_ += std::int64_t(a.w) * a.h;
        }
        if (layered) show_layer();
        present(false);
    }
    ++presents_;
    std::swap(now_, before_);
    std::swap(now_strings_, before_strings_);
}

void sdl_renderer::draw(const engine::draw_list& list) {
    record(list);
    const bool layered = output_ == output::layered && target_layer();
    clear_output(output_w_, output_h_);
    paint_all();
    if (layered) show_layer();
    ++frames_;
    // What the output holds is this list now; a window's screen gets it at the next present.
    std::swap(now_, before_);
    std::swap(now_strings_, before_strings_);
    // Where the output keeps what was drawn, the next frame starts from this list.
    if (output_ == output::redrawn || output_ == output::window_surface) whole_ = true;
}

std::vector<SDL_Rect> sdl_renderer::changed_areas() const {
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& r : dirty_.rects()) {
        const SDL_Rect a = intersect(r, content_);
        if (!empty(a)) rects.push_back(a);
    }
    return rects;
}

void sdl_renderer::present(bool whole) {
    if (output_ == output::window_surface && window_ && !whole) {
        SDL_RenderFlush(renderer_);
        const auto rects = changed_areas();
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
        return;
    }
    if (output_ == output::retained && show_areas_) {
        SDL_RenderFlush(renderer_);
        const SDL_Rect all{0, 0, output_w_, output_h_};
        if (whole)
            show_areas_({&all, 1}, output_h_);
        else
            show_areas_(changed_areas(), output_h_);
        return;
    }
    SDL_RenderPresent(renderer_);
}

void sdl_renderer::clear_output(int w, int h) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    if (!now_.empty() && covers_content(now_.front().command)) {
        // A scene's opaque background paints the canvas anyway: clear only the bars (a full
        // clear costs as much as the whole board in software).
        const SDL_Rect bar_rects[4] = {{0, 0, w, content_.y},
                                       {0, content_.y + content_.h, w, h - content_.y - content_.h},
                                       {0, content_.y, content_.x, content_.h},
                                       {content_.x + content_.w, content_.y, w - content_.x - content_.w, content_.h}};
        for (const SDL_Rect& b : bar_rects)
            if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
    } else {
        SDL_RenderClear(renderer_);
    }
    // Nothing draws over the bars.
    clip_ = content_;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void sdl_renderer::paint_all() {
    for (auto& n : now_) {
        n.bounds = {};
        if (n.command.color.a == 0 || empty(n.clip)) continue;
        set_clip(n.clip);
        n.bounds = intersect(draw_command(n.command, true), n.clip);
    }
}

void sdl_renderer::paint_region(const SDL_Rect& area) {
    // What lies under the first command when it does not cover the canvas: the cleared color.
    if (now_.empty() || !covers_content(now_.front().command)) {
        set_clip(area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    for (const auto& n : now_) {
        const SDL_Rect hit = intersect(n.bounds, area);
        if (empty(hit)) continue;
        set_clip(intersect(n.clip, area));
        draw_command(n.command, true);
    }
}

void sdl_renderer::set_clip(const SDL_Rect& r) {
    if (same(r, clip_)) return;
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

bool sdl_renderer::covers_content(const engine::draw_command& d) const {
    if (d.kind != engine::draw_command::image || !d.sprite.empty() || d.color.a != 255 || d.rotation != 0.f ||
        d.clipped)
        return false;
    const engine::vec2 a = view_.to_output(d.center - d.size * 0.5f), b = view_.to_output(d.center + d.size * 0.5f);
    return std::lround(std::min(a.x, b.x)) <= content_.x && std::lround(std::min(a.y, b.y)) <= content_.y &&
           std::lround(std::max(a.x, b.x)) >= content_.x + content_.w &&
           std::lround(std::max(a.y, b.y)) >= content_.y + content_.h;
}

SDL_Rect sdl_renderer::clip_of(const engine::draw_command& d) const {
    if (!d.clipped) return content_;
    const engine::vec2 a = view_.to_output(d.clip.min), b = view_.to_output(d.clip.max);
    const int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
    const SDL_Rect c{x0, y0, int(std::lround(b.x)) - x0, int(std::lround(b.y)) - y0};
    return intersect(content_, c);
}

SDL_Rect sdl_renderer::draw_command(const engine::draw_command& d, bool paint) {
    return d.kind == engine::draw_command::image ? draw_image(d, paint) : draw_text(d, paint);
}

void sdl_renderer::fill(const engine::draw_command& d, SDL_Rect r) {
    const SDL_Color c{d.color.r, d.color.g, d.color.b, d.color.a};
    if (d.rotation == 0.f) {
        // Opaque fills take the plain fill path, which is much faster in software.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    const engine::vec2 centre = view_.to_output(d.center);
    const engine::vec2 half{float(r.w) * 0.5f, float(r.h) * 0.5f};
    const engine::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const engine::vec2 p = centre + engine::rotate(corners[i], d.rotation);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {0, 0}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

SDL_Rect sdl_renderer::draw_image(const engine::draw_command& d, bool paint) {
    const engine::vec2 centre = view_.to_output(d.center);
    const auto [w, h] = image_size(d, view_);
    if (w <= 0 || h <= 0) return {};
    const SDL_Rect r{int(std::lround(centre.x - float(w) * 0.5f)), int(std::lround(centre.y - float(h) * 0.5f)), w, h};
    const SDL_Rect bounds = turned_bounds(r, centre, d.rotation);
    if (!paint) return bounds;
    if (d.sprite.empty()) {
        fill(d, r);
        return bounds;
    }
    SDL_Texture* t = sprites_.get(d.sprite, w, h, view_.scale, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
    if (!t) {
        if (unknown_sprites_.insert(std::string(d.sprite)).second)
            engine::log_warning("no sprite named '" + std::string(d.sprite) + "'; drawing a plain rect");
        fill(d, r);
        return bounds;
    }
    SDL_SetTextureAlphaMod(t, d.color.a);
    const int flip = (d.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    if (d.rotation != 0.f || flip != 0)
        SDL_RenderCopyEx(renderer_, t, nullptr, &r, double(d.rotation), nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &r);
    return bounds;
}

SDL_Rect sdl_renderer::draw_text(const engine::draw_command& d, bool paint) {
    const auto [px, max_w] = text_size(d, view_);
    if (px < 2) return {};
    const float rect_w = std::abs(d.size.x) * view_.scale;
    const auto& e = texts_.get(d.face, px, max_w, d.content, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
    if (!e.texture) return {};
    // The line box is aligned in the rect; the texture holds its ink.
    const engine::vec2 centre = view_.to_output(d.center);
    float x = centre.x - float(e.width) * 0.5f;
    if (d.align == engine::text_align::left) x = centre.x - rect_w * 0.5f;
    if (d.align == engine::text_align::right) x = centre.x + rect_w * 0.5f - float(e.width);
    const float y = centre.y - float(e.height) * 0.5f;
    const SDL_Rect r{int(std::lround(x)) + e.ink.x, int(std::lround(y)) + e.ink.y, e.ink.w, e.ink.h};
    // About the rect's centre, not the string's.
    const SDL_Point pivot{int(std::lround(centre.x)) - r.x, int(std::lround(centre.y)) - r.y};
    const SDL_Rect bounds = turned_bounds(r, {float(r.x + pivot.x), float(r.y + pivot.y)}, d.rotation);
    if (!paint) return bounds;
    SDL_SetTextureAlphaMod(e.texture, d.color.a);
    if (d.rotation == 0.f)
        SDL_RenderCopy(renderer_, e.texture, nullptr, &r);
    else
        SDL_RenderCopyEx(renderer_, e.texture, nullptr, &r, double(d.rotation), &pivot, SDL_FLIP_NONE);
    return bounds;
}

}  // namespace sdl
