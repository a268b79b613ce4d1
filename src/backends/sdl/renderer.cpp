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

}  // namespace

sdl_renderer::sdl_renderer(SDL_Renderer* renderer, font_set& fonts)
    : renderer_(renderer), texts_(renderer, fonts), sprites_(renderer) {}

void sdl_renderer::render(const engine::draw_list& list) {
    draw(list);
    SDL_RenderPresent(renderer_);
}

void sdl_renderer::draw(const engine::draw_list& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = viewport::fit(w, h);
    content_ = {view_.content_x(), view_.content_y(), view_.content_w(), view_.content_h()};

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    if (!list.empty() && covers_content(list.front())) {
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

    for (const auto& d : list) {
        if (d.color.a == 0) continue;
        if (!clip_for(d)) continue;
        if (d.kind == engine::draw_command::image)
            draw_image(d);
        else
            draw_text(d);
    }
    ++frames_;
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

bool sdl_renderer::clip_for(const engine::draw_command& d) {
    SDL_Rect want = content_;
    if (d.clipped) {
        const engine::vec2 a = view_.to_output(d.clip.min), b = view_.to_output(d.clip.max);
        const int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
        const SDL_Rect c{x0, y0, int(std::lround(b.x)) - x0, int(std::lround(b.y)) - y0};
        want = intersect(content_, c);
        if (want.w <= 0 || want.h <= 0) return false;
    }
    if (!same(want, clip_)) {
        clip_ = want;
        SDL_RenderSetClipRect(renderer_, &clip_);
    }
    return true;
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

void sdl_renderer::draw_image(const engine::draw_command& d) {
    const engine::vec2 centre = view_.to_output(d.center);
    const int w = int(std::lround(std::abs(d.size.x) * view_.scale));
    const int h = int(std::lround(std::abs(d.size.y) * view_.scale));
    if (w <= 0 || h <= 0) return;
    const SDL_Rect r{int(std::lround(centre.x - float(w) * 0.5f)), int(std::lround(centre.y - float(h) * 0.5f)), w, h};
    if (d.sprite.empty()) {
        fill(d, r);
        return;
    }
    SDL_Texture* t = sprites_.get(d.sprite, w, h, view_.scale, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
    if (!t) {
        if (unknown_sprites_.insert(std::string(d.sprite)).second)
            engine::log_warning("no sprite named '" + std::string(d.sprite) + "'; drawing a plain rect");
        fill(d, r);
        return;
    }
    SDL_SetTextureAlphaMod(t, d.color.a);
    const int flip = (d.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    if (d.rotation != 0.f || flip != 0)
        SDL_RenderCopyEx(renderer_, t, nullptr, &r, double(d.rotation), nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &r);
}

void sdl_renderer::draw_text(const engine::draw_command& d) {
    const int px = int(std::lround(d.font_size * view_.scale));
    if (px < 2) return;
    const float rect_w = std::abs(d.size.x) * view_.scale;
    const int max_w = int(std::lround(rect_w));
    const auto& e = texts_.get(d.face, px, max_w, d.content, SDL_Color{d.color.r, d.color.g, d.color.b, 255});
    if (!e.texture) return;
    // The line box is aligned in the rect; the texture holds its ink.
    const engine::vec2 centre = view_.to_output(d.center);
    float x = centre.x - float(e.width) * 0.5f;
    if (d.align == engine::text_align::left) x = centre.x - rect_w * 0.5f;
    if (d.align == engine::text_align::right) x = centre.x + rect_w * 0.5f - float(e.width);
    const float y = centre.y - float(e.height) * 0.5f;
    const SDL_Rect r{int(std::lround(x)) + e.ink.x, int(std::lround(y)) + e.ink.y, e.ink.w, e.ink.h};
    SDL_SetTextureAlphaMod(e.texture, d.color.a);
    if (d.rotation == 0.f) {
        SDL_RenderCopy(renderer_, e.texture, nullptr, &r);
    } else {
        // About the rect's centre, not the string's.
        const SDL_Point pivot{int(std::lround(centre.x)) - r.x, int(std::lround(centre.y)) - r.y};
        SDL_RenderCopyEx(renderer_, e.texture, nullptr, &r, double(d.rotation), &pivot, SDL_FLIP_NONE);
    }
}

}  // namespace sdl
