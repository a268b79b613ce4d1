#include "shell/section_curve.hpp"

#include <algorithm>
#include <cmath>

namespace shell {

using engine::vec2;

void section_curve::set_points(std::vector<vec2> points) {
    points_ = std::move(points);
    distances_.assign(points_.size(), 0.f);
    for (std::size_t i = 1; i < points_.size(); ++i)
        distances_[i] = distances_[i - 1] + engine::length(points_[i] - points_[i - 1]);
}

vec2 section_curve::point_at(float d) const {
    const int n = int(points_.size());
    if (n == 0) return {};
    const float total = length();
    // A single point, or all points in one place: there is nowhere to go but there.
    if (n == 1 || total <= 0.f) return points_.front();
    if (d != total) {
        d = std::fmod(d, total);
        if (d < 0) d += total;
    }
    int j = n - 1;
    for (int i = 0; i < n; ++i)
        if (distances_[std::size_t(i)] > d) {
            j = i;
            break;
        }
    const float from = distances_[std::size_t(j - 1)], span = distances_[std::size_t(j)] - from;
    // Two points in one place make a segment of no length: its start stands for all of it.
    const float t = span > 0.f ? (d - from) / span : 0.f;
    const vec2 p0 = points_[std::size_t((j - 2 + n) % n)], p1 = points_[std::size_t(j - 1)],
               p2 = points_[std::size_t(j)], p3 = points_[std::size_t((j + 1) % n)];
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

std::vector<vec2> section_curve::spread(int count) const {
    std::vector<vec2> out;
    if (count <= 0) return out;
    out.reserve(std::size_t(count));
    const float total = length();
    for (int i = 0; i < count - 1; ++i) out.push_back(point_at(float(i) * total / float(count - 1)));
    out.push_back(point_at(total));
    return out;
}

}  // namespace shell
