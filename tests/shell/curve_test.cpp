// The curve a map section's buttons follow, and the sections the map builds on it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "shell/map_builder.hpp"
#include "shell/map_layout.hpp"
#include "shell/section_curve.hpp"

using engine::vec2;

namespace {

struct curve_fixture : ::testing::Test {
    engine::runtime rt;
    shell::section_curve* curve = nullptr;
    void SetUp() override {
        rt.set_scene_list(
            {{"s", [this](engine::scene& scene) { curve = &scene.create("c").add<shell::section_curve>(); }}});
        rt.load_scene_now(0);
    }
    std::vector<float> xs(int k) {
        std::vector<float> out;
        for (auto p : curve->spread(k)) out.push_back(p.x);
        return out;
    }
};

void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "position " << i;
}

TEST_F(curve_fixture, spreads_exactly_as_many_points_as_asked_from_the_first_point_to_the_last) {
    // Four points on a line, 100 apart. The inner segment is the plain spline; the end segments take
    // the far end's point as a neighbour, so they bow: 75 along the line lands at 65.625.
    curve->set_points({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    EXPECT_EQ(curve->distances(), (std::vector<float>{0, 100, 200, 300}));
    struct spread_case {
        int k;
        std::vector<float> x;
    };
    const spread_case cases[] = {
        {1, {300}}, {2, {0, 300}}, {5, {0, 65.625f, 150, 234.375f, 300}}, {0, {}}, {-3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("k = " + std::to_string(c.k));
        expect_near(xs(c.k), c.x);
        for (auto p : curve->spread(c.k)) EXPECT_EQ(p.y, 0.f);
    }
}

TEST_F(curve_fixture, degenerate_curves_give_their_points_without_dividing_by_zero) {
    struct degenerate_case {
        const char* name;
        std::vector<vec2> points;
        int k;
        std::vector<float> x;
    };
    const degenerate_case cases[] = {
        {"a single control point", {{40, 7}}, 3, {40, 40, 40}},
        {"every point in one place", {{5, 7}, {5, 7}, {5, 7}}, 2, {5, 5}},
        {"two points in one place at the end", {{0, 7}, {100, 7}, {100, 7}}, 2, {0, 100}},
        {"no points", {}, 2, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        curve->set_points(c.points);
        const auto got = curve->spread(c.k);
        expect_near(xs(c.k), c.x);
        for (auto p : got) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    }
}

TEST_F(curve_fixture, distances_outside_the_curve_wrap_round_and_its_length_is_its_end) {
    curve->set_points({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    EXPECT_EQ(curve->point_at(300).x, 300.f) << "the length itself is the last point, not the first";
    EXPECT_NEAR(curve->point_at(450).x, curve->point_at(150).x, 1e-3);
    EXPECT_NEAR(curve->point_at(-150).x, curve->point_at(150).x, 1e-3);
}

// Every mode's section as the map builds it: the right number of buttons, all inside the section,
// clear of its heading and of one another, one after the other along the road.
TEST(map_sections, buttons_sit_on_the_road_inside_the_section_and_apart) {
    for (int count : {1, 2, 5, 20, 23, 25, 28, 29, 40}) {
        SCOPED_TRACE(std::to_string(count) + " buttons");
        engine::runtime rt;
        shell::map_section* section = nullptr;
        rt.set_scene_list({{"s", [&](engine::scene& scene) {
                                const auto shape = shell::shape_section(count, 1080);
                                auto& o = scene.create("section");
                                o.transform().size = shape.size;
                                auto& curve = o.add<shell::section_curve>();
                                curve.set_points(shape.curve);
                                section = &o.add<shell::map_section>();
                                section->button_count = count;
                                section->button_template = [](engine::game_object& parent, int) -> shell::map_button& {
                                    return parent.create_child("b").add<shell::map_button>();
                                };
                                section->create_buttons();
                            }}});
        rt.load_scene_now(0);
        ASSERT_EQ(int(section->buttons.size()), count);
        const vec2 size = section->object().transform().size;
        std::vector<vec2> at;
        for (auto& b : section->buttons) at.push_back(b->object().transform().position);
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_LE(std::abs(at[i].x) + 60, size.x * 0.5f) << "button " << i;
            EXPECT_LE(at[i].y + 60, size.y * 0.5f) << "button " << i;
            EXPECT_GE(at[i].y - 60 - 45, -size.y * 0.5f + 190) << "button " << i << ": clear of the heading";
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(engine::length(at[i] - at[j]), 140.f) << i << " and " << j;
        }
        if (count > 1) {
            EXPECT_GT(at.front().y, at.back().y) << "the road climbs";
        }
    }
}

}  // namespace
