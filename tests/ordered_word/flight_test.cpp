// The tile flight: solved tiles fly to their cells, turn upright and retire, and every flight
// ends, whatever its turn.
#include "ordered_word_fixture.hpp"

namespace ordered_word_test {
namespace {

TEST_F(ordered_level, every_flight_ends_upright_on_its_cell_whatever_its_direction_and_start) {
    struct flight_case {
        const char* what;
        float angle;  // as the content gives it
        turn_direction turn;
        bool ends_at_360;
    };
    const flight_case cases[] = {
        {"turning down from 45 degrees", 45, turn_direction::down, false},
        {"turning up from 300 degrees", 300, turn_direction::up, true},
        {"upright and not turning", 0, turn_direction::none, false},
        {"a negative angle turning up", -4, turn_direction::up, true},
        {"turning down the long way from 350 degrees", 350, turn_direction::down, false},
    };
    auto level = level_of({{"سيارة", "1-2-3-4-5"}});
    for (std::size_t s = 0; s < 5; ++s)
        level.tiles[s] = {modes::ordered_word::normalised_angle(cases[s].angle), cases[s].turn};
    scripted = true;
    scripted_draws = {0, 0, 0, 0};  // letter i on slot i
    open_custom(level);
    ASSERT_EQ(current_path(), "1-2-3-4-5");
    std::vector<engine::game_object*> tiles;
    for (int s = 1; s <= 5; ++s) tiles.push_back(&tile(0, s));
    trace(0, "1-2-3-4-5");

    // The longest turn is 3500 frames of a tenth of a degree.
    std::vector<int> landed_after(5, -1);
    for (int f = 1; f <= 3600; ++f) {
        frames();
        for (std::size_t s = 0; s < 5; ++s)
            if (landed_after[s] < 0 && tiles[s]->require<tile_flight>().arrived()) landed_after[s] = f;
    }
    for (std::size_t s = 0; s < 5; ++s) {
        const auto& c = cases[s];
        SCOPED_TRACE(c.what);
        auto& t = *tiles[s];
        const auto& flight = t.require<tile_flight>();
        ASSERT_GT(landed_after[s], 0) << "the flight never ended";
        EXPECT_EQ(t.name(), "0000");
        EXPECT_FALSE(flight.enabled());
        EXPECT_FALSE(flight.moving());
        EXPECT_FALSE(t.require<tile_input>().enabled());
        EXPECT_EQ(t.transform().rotation, 0.f);
        EXPECT_EQ(t.world_position(), obj("p" + std::to_string(s + 1)).world_position());
        EXPECT_FLOAT_EQ(t.transform().scale.x, flight.landed_scale);
        if (c.turn == turn_direction::none) continue;
        if (c.ends_at_360) {
            EXPECT_GE(flight.angle(), 360.f);
        } else {
            EXPECT_LE(flight.angle(), 0.f);
        }
        // Every frame turns a tenth of a degree from the start angle, cut to whole degrees.
        const float start = std::trunc(modes::ordered_word::normalised_angle(c.angle));
        const float turn = c.ends_at_360 ? 360 - start : start;
        EXPECT_NEAR(landed_after[s], turn / (tile_flight::turn_degrees_a_second / frames_per_second), 3) << "frames";
    }
    // The tile that does not turn lands as soon as it is on its cell, before the long turns end.
    for (std::size_t s : {0u, 1u, 4u}) EXPECT_LT(landed_after[2], landed_after[s]);
    EXPECT_LE(landed_after[2], landed_after[3]);
    EXPECT_LT(landed_after[2], 120);
}

TEST_F(ordered_level, a_tile_flies_a_fixed_step_a_frame_shrinking_to_its_cell) {
    scripted = true;
    scripted_draws = {0, 0};
    open_custom(level_of({{"قمر", "1-2-3"}}));
    auto& t = tile(0, 1);
    const engine::vec2 cell = obj("p1").world_position();
    trace(0, "1-2-3");
    frames();  // the flight starts
    float before = engine::length(cell - t.world_position());
    const float start = before;
    constexpr float step = tile_flight::canvas_units_a_second / frames_per_second;
    while (before > step) {
        frames();
        const float now = engine::length(cell - t.world_position());
        EXPECT_NEAR(before - now, step, 0.01f);
        EXPECT_LT(t.transform().scale.x, 1.f);
        before = now;
    }
    EXPECT_GT(start, 300.f) << "from the block to the board";
    frames(2);
    EXPECT_EQ(t.name(), "0000");
    EXPECT_EQ(t.world_position(), cell);
}

TEST_F(ordered_level, every_tile_of_every_level_of_the_game_lands) {
    for (int level = 1; level <= modes::ordered_word::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        const int words = level_controller::word_count;
        for (int k = 0; k < words; ++k) solve_current();
        seconds(1);
        int dealt = 0;
        for (const auto& w : modes::ordered_word::ordered_word_levels().level(level).words)
            dealt += int(w.letters.size());
        int landed = 0;
        for (int k = 0; k < words; ++k)
            for (auto& ch : block(k).children())
                if (auto* f = ch->get<tile_flight>()) {
                    if (!ch->active_self()) continue;
                    EXPECT_TRUE(f->arrived()) << "block " << k + 1;
                    landed += f->arrived();
                }
        EXPECT_EQ(landed, dealt);
        EXPECT_TRUE(shown("end_panel"));
    }
}

}  // namespace
}  // namespace ordered_word_test
