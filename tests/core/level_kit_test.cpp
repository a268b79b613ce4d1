// The level kit the modes share: its start, purchase and end steps, the board geometry, the color
// lookup, the trace and the content reader's errors.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <optional>

#include "core/board_grid.hpp"
#include "core/board_trace.hpp"
#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/content_reader.hpp"
#include "core/end_panel.hpp"
#include "core/level_end.hpp"
#include "core/level_frame.hpp"
#include "core/level_hooks.hpp"
#include "core/level_stars.hpp"
#include "core/mode.hpp"
#include "core/preference_keys.hpp"
#include "core/tile_flight.hpp"
#include "core/trace_colors.hpp"
#include "core/wrong_move.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace {

using engine::vec2;

// A controller that ends its level on request, counting the ad hooks it reaches.
struct probe_controller : engine::component {
    core::level_end_state end;
    engine::object_ref panel, win;
    bool finish = false;
    void start() override {
        core::start_level(*this, end, [] {});
    }
    void update() override {
        if (finish) core::end_level(*this, end, {panel, win});
    }
};

struct kit : ::testing::Test {
    engine::runtime rt;
    engine::log_capture log;
    int banner_hides = 0, interstitials = 0;
    bool with_coin_label = true;

    void SetUp() override {
        core::reset_frame_behaviours();
        core::ad_hooks().hide_banner = [this](engine::component&) { ++banner_hides; };
        core::ad_hooks().show_interstitial = [this](engine::component& target) {
            target.require("ads");  // the real hook looks the ads manager up the same way
            ++interstitials;
        };
        std::vector<engine::scene_entry> list;
        for (int i = 0; i < 4; ++i)
            list.push_back({"scene" + std::to_string(i), [this, i](engine::scene& scene) {
                                auto f = core::build_level_frame(scene, {"theme"});
                                if (!with_coin_label) rt.destroy(f.coins_label, engine::when::now);
                                auto& c = f.canvas.add<probe_controller>();
                                c.panel = &f.end_panel;
                            }});
        rt.set_scene_list(std::move(list));
    }
    void TearDown() override { core::reset_ad_hooks(); }
    probe_controller& controller() { return rt.require("Canvas").require<probe_controller>(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

TEST_F(kit, a_level_start_shows_the_stored_balance_and_hides_the_banner_after_the_modes_own_step) {
    rt.prefs().set_int(core::keys::coins, 70);
    rt.load_scene_now(1);
    frames();
    EXPECT_EQ(rt.require("Text_coins").require<engine::text>().content, "70");
    EXPECT_EQ(rt.prefs().get_int(core::keys::levels_num_unlocked), 1);
    EXPECT_EQ(banner_hides, 1);
}

TEST_F(kit, the_end_runs_once_and_a_missing_step_skips_only_itself) {
    struct end_case {
        int unlocked_before, scene;
        bool ads;
        int unlocked_after, interstitials;
    };
    const end_case cases[] = {
        {0, 1, true, 1, 1},   // first level: raised to 1
        {4, 3, true, 4, 1},   // an earlier level again: unchanged
        {1, 3, true, 2, 1},   // far below: one step only
        {0, 2, false, 1, 0},  // no "ads": the unlock still happens, and only once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + (c.ads ? "" : " without ads"));
        interstitials = 0;
        rt.prefs().set_int(core::keys::levels_unlocked, c.unlocked_before);
        rt.load_scene_now(c.scene);
        if (c.ads) rt.create("ads");
        frames();
        controller().finish = true;
        frames(3);
        EXPECT_TRUE(rt.find("end_panel"));
        EXPECT_TRUE(controller().end.done);
        EXPECT_EQ(rt.prefs().get_int(core::keys::levels_unlocked), c.unlocked_after);
        EXPECT_EQ(interstitials, 0) << "the solved board shows first";
        frames(int(core::win_pause_seconds * 60) - 6);
        EXPECT_EQ(interstitials, 0) << "still within the pause";
        frames(6);
        EXPECT_EQ(interstitials, c.interstitials);
        frames(120);
        EXPECT_EQ(interstitials, c.interstitials) << "asked for once";
    }
}

TEST_F(kit, a_level_left_within_the_pause_asks_for_no_interstitial_of_its_own) {
    rt.load_scene_now(1);
    rt.create("ads");
    frames();
    controller().finish = true;
    frames(30);
    rt.load_scene(2);
    frames(200);
    EXPECT_EQ(interstitials, 0);
}

TEST_F(kit, purchases_charge_the_balance_stored_at_that_moment) {
    struct buy_case {
        int stored, price;
        bool paid;
        int after;
    };
    const buy_case cases[] = {
        {50, 10, true, 40},
        {10, 10, true, 0},
        {5, 10, false, 5},  // a balance never goes below 0
        {-5, 10, false, -5},
        {0, 10, false, 0},
        {19, 20, false, 19},
        {20, 20, true, 0},
        {INT_MIN + 3, 10, false, INT_MIN + 3},
    };
    rt.load_scene_now(1);
    frames();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " for " + std::to_string(c.price));
        rt.prefs().set_int(core::keys::coins, c.stored);
        const auto result = core::buy(controller(), controller().end, c.price);
        EXPECT_EQ(result.has_value(), c.paid);
        EXPECT_EQ(rt.prefs().get_int(core::keys::coins), c.after);
        if (c.paid) {
            EXPECT_EQ(rt.require("Text_coins").require<engine::text>().content, std::to_string(c.after));
        }
    }
}

TEST(level_stars, hints_decide_the_stars_and_a_count_once_won_never_falls) {
    struct rule_case {
        int spent, stars;
    };
    for (const auto c : {rule_case{0, 3}, rule_case{10, 2}, rule_case{20, 1}, rule_case{90, 1}, rule_case{5, 2}})
        EXPECT_EQ(core::stars_for_hints(c.spent), c.stars) << c.spent << " coins";

    struct keep_case {
        std::optional<int> stored;
        int earned, kept;
    };
    const keep_case cases[] = {
        {std::nullopt, 1, 1},
        {std::nullopt, 0, 0},
        {2, 3, 3},
        {3, 1, 3},
        {2, 2, 2},
        {7, 1, 7},   // a value no game writes is never lowered either
        {-4, 2, 2},  // nor kept over a real count
    };
    for (const auto& c : cases) {
        engine::memory_preference_store prefs;
        if (c.stored) prefs.set_int("12_stars_", *c.stored);
        EXPECT_EQ(std::min(core::keep_stars(prefs, 12, c.earned), 3), std::min(c.kept, 3));
        EXPECT_EQ(prefs.get_int("12_stars_"), c.kept) << "stored " << c.stored.value_or(-99) << ", earned " << c.earned;
        EXPECT_EQ(prefs.has_key("12_stars_"), c.stored.has_value() || c.earned > 0);
    }
}

TEST_F(kit, a_won_level_keeps_its_best_stars_and_its_end_panel_lights_what_this_win_earned) {
    struct play {
        int hints;           // letter hints of 10 coins bought before the end
        int shown, kept;     // stars the panel lights, and the key after
        int total_on_panel;  // the count the panel's total ends at
    };
    // Level 2 played four times; level 1 already holds two stars.
    const play plays[] = {{2, 1, 1, 3}, {1, 2, 2, 4}, {3, 1, 2, 4}, {0, 3, 3, 5}};
    rt.prefs().set_int(core::keys::stars(1), 2);
    for (const auto& p : plays) {
        SCOPED_TRACE(std::to_string(p.hints) + " hints");
        rt.prefs().set_int(core::keys::coins, 100);
        rt.load_scene_now(2);
        frames();
        for (int i = 0; i < p.hints; ++i) core::buy(controller(), controller().end, 10);
        controller().finish = true;
        frames(90);
        EXPECT_EQ(rt.prefs().get_int(core::keys::stars(2)), p.kept);
        const char* names[] = {"end_star_middle", "end_star_left", "end_star_right"};
        for (int s = 0; s < 3; ++s) {
            const auto& star = rt.require(names[s]);
            EXPECT_EQ(star.require<engine::image>().tint.drawn(),
                      s < p.shown ? core::end_panel_reward::earned_tint : core::end_panel_reward::pale_tint)
                << names[s];
            EXPECT_EQ(star.transform().scale, (vec2{1, 1})) << "every pop ends at rest";
        }
        EXPECT_EQ(rt.require("end_total").require<engine::text>().content,
                  core::end_panel_reward::total_line(p.total_on_panel));
        EXPECT_TRUE(rt.idle()) << "nothing moves once the panel has settled";
    }
}

TEST_F(kit, a_purchase_without_a_coin_label_is_still_charged_and_kept) {
    with_coin_label = false;
    rt.prefs().set_int(core::keys::coins, 30);
    rt.load_scene_now(1);
    frames();  // the start ends at the missing label
    EXPECT_THROW(core::buy(controller(), controller().end, 10), engine::missing_object);
    EXPECT_EQ(rt.prefs().get_int(core::keys::coins), 20);
    log.clear();
}

TEST_F(kit, the_last_level_of_the_game_ends_with_only_the_menu_button) {
    for (int scene : {2, 3}) {
        rt.load_scene_now(scene);
        frames();
        EXPECT_EQ(rt.find_any("next_button")->active_self(), scene != 3) << scene;
    }
}

TEST(mode_descriptor, a_mode_missing_any_part_stops_the_game_naming_the_mode_and_the_part) {
    const core::mode_descriptor whole{
        .name = "sample",
        .title = "عينة",
        .look = {{1, 2, 3, 255}, {4, 5, 6, 255}, [](engine::game_object&, vec2, const core::map_look&) {}},
        .level_count = 2,
        .build_level = [](engine::scene&, int) {},
        .reset_class_state = [] {},
        .read_level_file = [](const std::filesystem::path&) {},
        .load_levels = [] {},
    };
    EXPECT_NO_THROW(core::check_mode(whole));
    struct broken {
        const char* missing;
        void (*spoil)(core::mode_descriptor&);
    };
    const broken cases[] = {
        {"title", [](core::mode_descriptor& mode) { mode.title = {}; }},
        {"map look", [](core::mode_descriptor& mode) { mode.look.art = nullptr; }},
        {"levels", [](core::mode_descriptor& mode) { mode.level_count = 0; }},
        {"scene builder", [](core::mode_descriptor& mode) { mode.build_level = nullptr; }},
        {"class-state reset", [](core::mode_descriptor& mode) { mode.reset_class_state = nullptr; }},
        {"level file reader", [](core::mode_descriptor& mode) { mode.read_level_file = nullptr; }},
        {"loader of its own level file", [](core::mode_descriptor& mode) { mode.load_levels = nullptr; }},
    };
    for (const auto& c : cases) {
        core::mode_descriptor m = whole;
        c.spoil(m);
        try {
            core::check_mode(m);
            ADD_FAILURE() << "no error without its " << c.missing;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("'sample'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
        }
    }
}

TEST(mode_descriptor, level_scenes_are_named_by_their_scene_index_and_build_their_own_level) {
    static std::vector<int> built;
    built.clear();
    const core::mode_descriptor mode{
        .name = "sample", .level_count = 3, .build_level = [](engine::scene&, int level) { built.push_back(level); }};
    const auto entries = core::level_scenes(mode, 7);
    ASSERT_EQ(entries.size(), 3u);
    engine::runtime rt;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].name, "game" + std::to_string(7 + k));
        engine::scene s(entries[k].name, int(7 + k), rt);
        entries[k].build(s);
    }
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3}));
}

TEST(board_grid, cells_run_from_their_corner_and_extra_rows_lie_beyond_cell_1s_row) {
    const core::board_grid path{5, 7, core::first_corner::top_right, 100};
    EXPECT_EQ(path.position(1), (vec2{300, -200}));  // top right
    EXPECT_EQ(path.position(7), (vec2{-300, -200}));
    EXPECT_EQ(path.position(8), (vec2{300, -100}));  // below 1
    EXPECT_EQ(path.position(35), (vec2{-300, 200}));
    const core::board_grid six{5, 7, core::first_corner::top_right, 100, 1};
    EXPECT_EQ(six.cell_count(), 42);
    EXPECT_EQ(six.position(36), (vec2{300, -250}));  // above cell 1
    EXPECT_EQ(six.position(1), (vec2{300, -150}));
    EXPECT_EQ(six.position(42), (vec2{-300, -250}));
    EXPECT_EQ(six.cell_at({-1, 0}), 36);
    EXPECT_EQ(six.cell_at({1, 0}), 8);
    EXPECT_FALSE(six.cell_at({-2, 0}));
    EXPECT_FALSE(six.contains(43));
    const core::board_grid bottom{3, 4, core::first_corner::bottom_right, 10};
    EXPECT_EQ(bottom.position(1), (vec2{15, 10}));
    EXPECT_EQ(bottom.position(5), (vec2{15, 0}));  // rows climb from the bottom
}

TEST(tile_flight, a_flight_takes_as_long_at_any_frame_rate_and_lands_exactly_once) {
    struct probe : core::tile_flight {
        using core::tile_flight::take_off;
        int landings = 0;
        void landed() override { ++landings; }
    };
    const engine::vec2 to{300, 400};  // 500 canvas units away
    for (const int rate : {30, 60, 144}) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        engine::runtime rt;
        probe* flight = nullptr;
        rt.set_scene_list({{"board", [&](engine::scene& s) {
                                flight = &s.create("tile").add<probe>();
                                flight->speed = 600;
                            }}});
        rt.load_scene_now(0);
        const double frame = 1.0 / rate;
        rt.frame(frame);
        flight->take_off(to);
        double flown = 0;
        while (flight->flying() && flown < 5) {
            rt.frame(frame);
            flown += frame;
        }
        // Five sixths of a second on the way, and the end seen on the frame after it lands.
        EXPECT_NEAR(flown, 500.0 / 600 + frame, frame);
        EXPECT_EQ(flight->landings, 1);
        EXPECT_EQ(flight->object().world_position(), to);
        rt.frame(frame);
        EXPECT_EQ(flight->landings, 1);
    }
}

TEST(trace_colors, every_count_of_words_left_has_a_color_far_from_the_bought_letters_red) {
    // The hue of a color, in degrees.
    auto hue = [](engine::color32 c) {
        const float r = c.r, g = c.g, b = c.b;
        const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
        if (hi == lo) return 0.f;
        float h = hi == r ? (g - b) / (hi - lo) : hi == g ? 2 + (b - r) / (hi - lo) : 4 + (r - g) / (hi - lo);
        h *= 60;
        return h < 0 ? h + 360 : h;
    };
    const float red_hue = hue(engine::color32{255, 0, 0, 255});
    ASSERT_EQ(core::colors::hinted_letter, (engine::colorf{255, 0, 0, 1}));
    for (int left = -1; left <= 12; ++left) {
        const auto c = core::trace_color(left);
        const float apart = std::abs(hue(c) - red_hue);
        EXPECT_GE(std::min(apart, 360 - apart), 90.f) << left << " words left";
        // A word found changes the color.
        if (left > 0) {
            EXPECT_NE(c, core::trace_color(left - 1)) << left;
        }
    }
}

TEST(board_trace, a_press_always_starts_afresh_and_taking_leaves_it_idle) {
    core::board_trace t;
    EXPECT_FALSE(t.start("1"));
    t.extend("8");
    EXPECT_EQ(t.path(), "1-8");
    EXPECT_EQ(t.start("29"), "1-8");  // the lost trace comes back for its tiles' sake
    EXPECT_EQ(t.take(), "29");
    EXPECT_FALSE(t.active());
    t.extend("3");  // not tracing: nothing
    EXPECT_EQ(t.path(), "");
}

TEST(board_trace, a_tile_joins_once_and_on_a_grid_the_one_before_the_last_undoes_the_last_step) {
    using back = core::board_trace::going_back;
    using step = core::trace_step;
    struct enter_case {
        const char* what;
        back rule;
        std::vector<std::string> entered;  // after a press on "1"
        std::string path;
        step::kind_t last;
    };
    const enter_case cases[] = {
        {"a new tile", back::undoes, {"8"}, "1-8", step::added},
        {"the last again, after a wobble out", back::undoes, {"8", "8"}, "1-8", step::none},
        {"the one before the last", back::undoes, {"8", "15", "8"}, "1-8", step::undone},
        {"back to the first", back::undoes, {"8", "1"}, "1", step::undone},
        {"an earlier one", back::undoes, {"8", "9", "2", "1"}, "1-8-9-2", step::none},
        {"back, then on again", back::undoes, {"8", "15", "8", "15", "22"}, "1-8-15-22", step::added},
        {"on a ring, the one before the last", back::changes_nothing, {"8", "15", "8"}, "1-8-15", step::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::board_trace t(c.rule);
        t.start("1");
        core::trace_step last;
        for (const auto& cell : c.entered) {
            // What a step will do is known before it is taken (a mode plays its sound first).
            const auto foretold = t.step_for(cell);
            last = t.extend(cell);
            EXPECT_EQ(last.kind, foretold) << cell;
        }
        EXPECT_EQ(t.path(), c.path);
        EXPECT_EQ(t.cells(), core::split_path(c.path));
        EXPECT_EQ(last.kind, c.last);
        if (c.last == step::undone) {
            EXPECT_EQ(last.dropped, c.entered[c.entered.size() - 2]);
        }
    }
}

TEST(content_reader, errors_name_the_file_level_and_field_and_quote_little) {
    const auto dir = std::filesystem::temp_directory_path() / ("huroof-kit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct bad_case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string long_word(4000, 'x');
    const bad_case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nests deeper than 32 levels"},
        {"a huge number", R"({"levels": [{"level": 1e400}]})", "not valid JSON"},
        {"a level out of range", R"({"levels": [{"level": 7}]})", "level #1: field 'level': 7 is not a level"},
        {"a word that is not letters", R"({"levels": [{"level": 1, "w": ")" + long_word + R"("}]})",
         "level 1: field 'w': \"xxxxxxxxxx"},
        {"a missing level", R"({"levels": []})", "level 1: missing from the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "mode.json";
        std::ofstream(file) << c.text;
        try {
            const core::content_reader r(file);
            const auto levels = r.levels(2);
            const auto& entry = r.level(levels, 1);
            r.word(entry["w"], "1", "w");
            ADD_FAILURE() << "no error";
        } catch (const engine::content_error& error) {
            const std::string m = error.what();
            EXPECT_NE(m.find(file.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            EXPECT_LT(m.size(), 300u) << "the message quotes too much";
        }
    }
    // A folder where the file should be, or no file at all: named too.
    std::filesystem::create_directories(dir / "folder.json");
    for (const auto& [name, message] : {std::pair{"folder.json", "is not a file"}, {"missing.json", "is missing"}}) {
        try {
            const core::content_reader r(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const engine::content_error& e) {
            EXPECT_EQ(std::string(e.what()), (dir / name).string() + ": " + message);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

TEST(wrong_move_effect, shakes_and_flashes_then_rests_where_and_as_it_was) {
    struct flash_case {
        const char* what;
        bool replay_midway;  // played again before the first has ended
        bool board_retints;  // the board sets its own tint during the flash
    };
    const flash_case cases[] = {
        {"once", false, false},
        {"played again halfway: no drift", true, false},
        {"the board retints meanwhile: its tint stays", false, true},
    };
    const engine::color32 rest{96, 148, 109, 255}, board_tint{64, 130, 176, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::runtime rt;
        engine::game_object* piece = nullptr;
        rt.set_scene_list({{"board", [&](engine::scene& s) {
                                piece = &s.create("tile");
                                piece->transform().position = {200, 300};
                                piece->add<engine::image>("tile", rest);
                            }}});
        rt.load_scene_now(0);
        engine::game_object* const pieces[] = {piece};
        core::show_wrong_move(pieces);
        auto& effect = piece->require<core::wrong_move_effect>();
        EXPECT_EQ(piece->require<engine::image>().tint, core::wrong_move_effect::flash);
        float furthest = 0;
        for (int f = 0; f < 60; ++f) {
            if (f == 10 && c.replay_midway) core::show_wrong_move(pieces);
            if (f == 5 && c.board_retints) piece->require<engine::image>().tint = board_tint;
            rt.frame(1.0 / 60);
            EXPECT_EQ(piece->transform().position.y, 300);
            furthest = std::max(furthest, std::abs(piece->transform().position.x - 200));
            EXPECT_EQ(rt.idle(), !effect.playing()) << "a shaking piece keeps frames coming";
        }
        EXPECT_FALSE(effect.playing());
        EXPECT_GT(furthest, 5) << "it shook";
        EXPECT_LE(furthest, core::wrong_move_effect::amplitude);
        EXPECT_EQ(piece->transform().position, (vec2{200, 300}));
        EXPECT_EQ(piece->require<engine::image>().tint, c.board_retints ? board_tint : rest);
    }
}
