// The tile flight: straight to its target a fixed number of world units a frame, and a rest place
// that changes only on arrival.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world_units.hpp"
#include "engine/runtime.hpp"
#include "modes/letter_placement/tile_flight.hpp"

namespace {

using modes::letter_placement::tile_flight;
using rest_place = tile_flight::rest_place;
using engine::vec2;

// A tile and a target under a parent whose offset does not add back exactly in floats.
struct flight_test : ::testing::Test {
    engine::runtime rt;
    engine::game_object* tile = nullptr;
    engine::game_object* target = nullptr;
    const vec2 home{540.3f, 1400.7f};

    void build(vec2 target_offset) {
        rt.set_scene_list({{"board", [this, target_offset](engine::scene& scene) {
                                auto& parent = scene.create("parent");
                                parent.transform().position = {0.1f, 0.3f};
                                tile = &parent.create_child("tile");
                                tile->set_world_position(home);
                                tile->add<tile_flight>();
                                target = &parent.create_child("target");
                                target->set_world_position(home + target_offset);
                            }}});
        rt.load_scene_now(0);
        frame();  // the flight records its home
    }
    void frame() { rt.frame(1.0 / 60); }
    tile_flight& flight() { return tile->require<tile_flight>(); }
};

TEST_F(flight_test, covers_half_a_world_unit_a_frame_and_records_the_end_on_the_frame_after_landing) {
    struct distance_case {
        float world_units;
        int moves;  // frames in which the tile moves; it lands on the last
    };
    const distance_case cases[] = {{0, 0}, {0.25f, 1}, {0.5f, 1}, {0.75f, 2}, {2, 4}, {2.1f, 5}, {7.3f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world_units);
        // Diagonal, so both coordinates carry rounding.
        const float d = core::world_to_canvas(c.world_units) / std::sqrt(2.f);
        build({-d, -d});
        EXPECT_EQ(flight().home, tile->world_position());
        flight().fly_to_slot(*target);
        for (int f = 1; f <= c.moves; ++f) {
            frame();
            EXPECT_TRUE(flight().flying()) << "frame " << f;
            EXPECT_EQ(flight().rests_at, rest_place::home) << "frame " << f;
            const float covered = engine::length(tile->world_position() - home);
            EXPECT_NEAR(covered, std::min(core::world_to_canvas(0.5f * float(f)), core::world_to_canvas(c.world_units)),
                        0.01f)
                << "frame " << f;
        }
        frame();  // the frame after landing records the end
        EXPECT_FALSE(flight().flying());
        EXPECT_EQ(flight().rests_at, rest_place::slot);
        EXPECT_TRUE(core::same_world_position(tile->world_position(), target->world_position()));
        EXPECT_FALSE(flight().moving());
    }
}

TEST_F(flight_test, requests_against_an_unfinished_flight_are_ignored_in_every_state) {
    const vec2 far{-core::world_to_canvas(3), 0};
    struct state_case {
        const char* state;
        int frames_after_slot;  // -1: never sent to the slot
        int frames_after_home;  // -1: never sent home
        bool fly_to_slot_accepted;
        bool fly_home_accepted;
    };
    const state_case cases[] = {
        {"at home", -1, -1, true, false},
        {"flying to the slot", 2, -1, true, false},  // a second fly_to_slot retargets
        {"at the slot", 8, -1, false, true},
        {"flying home", 8, 2, false, false},  // fly_home again changes nothing: the flight goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        for (const bool ask_slot : {true, false}) {
            build(far);
            if (c.frames_after_slot >= 0) {
                flight().fly_to_slot(*target);
                for (int i = 0; i < c.frames_after_slot; ++i) frame();
            }
            if (c.frames_after_home >= 0) {
                flight().fly_home();
                for (int i = 0; i < c.frames_after_home; ++i) frame();
            }
            const auto before_rest = flight().rests_at;
            const bool before_flying = flight().flying();
            const bool before_bound = flight().bound_for_slot;
            const vec2 before_destination = flight().destination();
            if (ask_slot) {
                flight().fly_to_slot(*target);
                if (c.fly_to_slot_accepted) {
                    EXPECT_TRUE(flight().flying() && flight().bound_for_slot);
                    EXPECT_EQ(flight().destination(), target->world_position());
                }
            } else {
                flight().fly_home();
                if (c.fly_home_accepted) {
                    EXPECT_TRUE(flight().flying());
                    EXPECT_FALSE(flight().bound_for_slot);
                    EXPECT_EQ(flight().destination(), home);
                }
            }
            const bool accepted = ask_slot ? c.fly_to_slot_accepted : c.fly_home_accepted;
            if (!accepted) {
                EXPECT_EQ(flight().rests_at, before_rest) << (ask_slot ? "fly_to_slot" : "fly_home");
                EXPECT_EQ(flight().flying(), before_flying);
                EXPECT_EQ(flight().bound_for_slot, before_bound);
                EXPECT_EQ(flight().destination(), before_destination);
            }
            EXPECT_EQ(flight().rests_at, before_rest) << "a request never changes where the tile rests";
        }
    }
}

TEST_F(flight_test, sent_home_while_flying_to_its_slot_it_lands_there_and_stays) {
    build({-core::world_to_canvas(2), 0});
    flight().fly_to_slot(*target);
    frame();
    flight().fly_home();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(flight().rests_at, rest_place::slot);
    EXPECT_TRUE(flight().bound_for_slot);
    EXPECT_TRUE(core::same_world_position(tile->world_position(), target->world_position()));
    // From the slot, home is accepted and the tile comes back to where it started.
    flight().fly_home();
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(flight().rests_at, rest_place::home);
    EXPECT_TRUE(core::same_world_position(tile->world_position(), home));
}

}  // namespace
