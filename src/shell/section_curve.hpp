#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace shell {

class map_section;

// The path a map section's buttons follow: a uniform Catmull-Rom spline through `points()`, in
// the section's own coordinates. Distances along it are measured on the straight lines between the
// points, and the ends take the points at the other end as their neighbours.
class section_curve : public engine::component {
public:
    engine::component_ref<map_section> section;  // the section that owns the curve

    // The points the curve passes through, in order; measures the distances to each.
    void set_points(std::vector<engine::vec2> points);
    const std::vector<engine::vec2>& points() const { return points_; }
    // From the first point to each point, along the straight lines between them (the first is 0).
    const std::vector<float>& distances() const { return distances_; }
    float length() const { return distances_.empty() ? 0.f : distances_.back(); }

    // The point at `distance` from the first point; a distance outside 0..length() wraps round.
    engine::vec2 point_at(float distance) const;
    // Exactly `count` points at equal steps from the first point to the last (one point: the last).
    std::vector<engine::vec2> spread(int count) const;

    std::string_view type_name() const override { return "section_curve"; }

private:
    std::vector<engine::vec2> points_;
    std::vector<float> distances_;
};

}  // namespace shell
