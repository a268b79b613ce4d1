// The tile input and the drag cursor: traces built from a finger's moves and judged against the
// current word only.
#include "ordered_word_fixture.hpp"

namespace ordered_word_test {
namespace {

using modes::ordered_word::block_departure;

// Level 8 (four 4-letter words), dealt so that the first word lies on tiles 3, 1, 5 and 2, and
// the second on 5, 1, 2 and 3: the same tiles in another order. Tile 4 of the first block is
// left out and hidden.
struct dealt_level : ordered_level {
    void SetUp() override {
        ordered_level::SetUp();
        scripted = true;
        scripted_draws = {2, 0, 2, 4, 0, 0};
        open(8);
        ASSERT_EQ(level_controller::unsolved_words.front(), "3-1-5-2");
        ASSERT_EQ(level_controller::unsolved_words[1], "5-1-2-3");
    }
    bool departed(int k) { return block(k).require<block_departure>().departed(); }
    std::string shake_state(int k, int slot) {
        auto& anim = tile(k, slot).child("body")->require<engine::animator>();
        return anim.enabled() ? anim.state() : "";
    }
};

TEST_F(dealt_level, only_the_current_words_path_in_order_is_right_each_tile_counting_once) {
    struct trace_case {
        const char* what;
        std::string path;
        std::optional<engine::vec2> lift;
        bool right;
    };
    const engine::vec2 off_block{540, 300};  // over the top bar, far from every tile
    const trace_case cases[] = {
        {"the current word", "3-1-5-2", {}, true},
        {"back over a tile already traced", "3-1-3-5-2", {}, true},
        {"lifted far off the block", "3-1-5-2", off_block, true},
        {"the path of the next word", "5-1-2-3", {}, false},
        {"the current word backwards", "2-5-1-3", {}, false},
        {"one tile short", "3-1-5", {}, false},
        {"a tap on its first tile", "3", {}, false},
        {"a wrong word lifted off the block", "5-1-2-3", off_block, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted_draws = {2, 0, 2, 4, 0, 0};
        open(8);
        log.clear();
        trace(0, c.path, c.lift);
        EXPECT_FALSE(tile_input::trace.active());
        EXPECT_EQ(tile_input::trace.path(), "");
        EXPECT_EQ(level_controller::unsolved_words.size(), c.right ? 3u : 4u);
        EXPECT_EQ(departed(0), c.right);
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(takes_input(0, s), !c.right) << "slot " << s;
            EXPECT_EQ(shake_state(0, s), c.right ? "" : "false" + std::to_string(s)) << "slot " << s;
        }
        for (const auto& s : core::split_path(c.path)) EXPECT_EQ(letter_color(0, std::stoi(s)), white_letter);
        const std::string judged = c.path == "3-1-3-5-2" ? "3-1-5-2" : c.path;
        EXPECT_TRUE(log.contains(judged)) << "the traced path is logged";
    }
}

TEST_F(dealt_level, a_wrong_word_shakes_for_under_a_second_and_the_next_press_starts_afresh) {
    trace(0, "5-1-2-3");
    const engine::vec2 rest = tile(0, 3).child("body")->transform().position;
    frames(6);
    EXPECT_NE(tile(0, 3).child("body")->transform().position, rest) << "shaking";
    seconds(1.0);
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(shake_state(0, s), "") << s;
        EXPECT_EQ(tile(0, s).child("body")->transform().position, (engine::vec2{0, 0})) << s;
        EXPECT_EQ(tile(0, s).child("body")->transform().rotation, 0.f) << s;
    }
    // Two wrong words close together still come to rest.
    trace(0, "2");
    frames(20);
    trace(0, "4");
    seconds(1.1);
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(tile(0, s).child("body")->transform().position, (engine::vec2{0, 0})) << s;
    trace(0, "3-1-5-2");
    EXPECT_EQ(level_controller::unsolved_words.size(), 3u);
}

TEST_F(dealt_level, a_solved_or_flying_tile_neither_starts_nor_joins_a_trace) {
    trace(0, "3-1-5-2");
    frames(2);  // the tiles are on their way
    ASSERT_TRUE(tile(0, 1).require<tile_flight>().flying());
    log.clear();
    // A press on a flying tile, a drag across the others, a release.
    touch.press(at(0, 1));
    EXPECT_FALSE(tile_input::trace.active());
    touch.slide(at(0, 5), 12);
    touch.release();
    EXPECT_FALSE(tile_input::trace.active());
    EXPECT_EQ(level_controller::unsolved_words.size(), 3u);
    EXPECT_EQ(shake_state(0, 1), "");
    EXPECT_EQ(log.count("1"), 0) << "nothing was judged";
}

TEST_F(dealt_level, in_the_gap_between_blocks_traces_and_hints_do_nothing_and_cost_nothing) {
    trace(0, "3-1-5-2");
    seconds(1.5);  // the tiles have landed; the next block is not shown yet
    ASSERT_FALSE(block(1).active_self());
    // Where the next block's tiles will stand there is nothing to trace yet.
    touch.press(at(1, 1));
    touch.slide(at(1, 2), 12);
    touch.release();
    EXPECT_FALSE(tile_input::trace.active());
    const int coins = stored_coins();
    hint();
    EXPECT_EQ(stored_coins(), coins);
    EXPECT_EQ(level_controller::hint_position, 0);
    for (int s = 1; s <= 5; ++s) EXPECT_NE(letter_color(1, s), red_letter) << s;
    seconds(1.6);
    ASSERT_TRUE(block(1).active_self());
    hint();
    EXPECT_EQ(stored_coins(), coins - 10);
    EXPECT_EQ(letter_color(1, 5), red_letter);
}

TEST_F(dealt_level, a_press_held_on_a_flying_tile_while_it_lands_leaves_nothing_behind) {
    trace(0, "3-1-5-2");
    frames(1);
    auto& landing = tile(0, 5);
    touch.press(landing.world_position());
    const auto& flight = landing.require<tile_flight>();
    while (!flight.arrived()) touch.move(touch.at());
    EXPECT_EQ(landing.name(), "0000");
    touch.release();
    EXPECT_FALSE(tile_input::trace.active());
    seconds(3);
    trace(1, "5-1-2-3");
    EXPECT_EQ(level_controller::unsolved_words.size(), 2u);
}

TEST_F(ordered_level, a_tile_that_lands_while_the_next_word_is_being_traced_leaves_that_trace_alone) {
    // Tiles that turn up from 300 degrees take ten seconds to stand upright: the first word's
    // tiles land while the second word is traced.
    scripted = true;
    scripted_draws = {0, 0, 0, 0};
    open_custom(level_of({{"قمر", "1-2-3"}, {"برق", "3-10-17"}}, {300, turn_direction::up}));
    trace(0, "1-2-3");
    seconds(3.1);
    ASSERT_TRUE(block(1).active_self());
    ASSERT_FALSE(tile(0, 1).require<tile_flight>().arrived());
    touch.press(at(1, 1));
    touch.slide(at(1, 2), 12);
    while (!tile(0, 3).require<tile_flight>().arrived()) touch.move(touch.at());
    EXPECT_TRUE(tile_input::trace.active());
    EXPECT_EQ(tile_input::trace.path(), "1-2");
    touch.slide(at(1, 3), 12);
    touch.release();
    EXPECT_TRUE(level_controller::unsolved_words.empty());
}

TEST_F(dealt_level, the_cursor_shows_between_press_and_release_and_follows_the_finger) {
    auto& cursor = *obj("mouse").children().front();
    EXPECT_FALSE(cursor.active_self());
    EXPECT_FALSE(cursor.require<engine::image>().raycast_target) << "the cursor is never hit";
    touch.press(at(0, 3));
    EXPECT_TRUE(cursor.active_self());
    const engine::vec2 mid = (at(0, 3) + at(0, 1)) * 0.5f;
    touch.slide(mid, 12);
    frames();
    EXPECT_EQ(obj("mouse").world_position(), mid);
    touch.slide(at(0, 1), 12);
    EXPECT_EQ(tile_input::trace.path(), "3-1") << "the tile under the cursor takes the trace";
    touch.release();
    frames();
    EXPECT_FALSE(cursor.active_self());
}

TEST_F(dealt_level, the_drag_sound_plays_on_entering_a_tile_only_with_music_on_and_stops_on_leaving) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        prefs().set_int(core::keys::music_play, music);
        audio.clear();
        trace(0, "1-2");
        EXPECT_EQ(audio.plays_of("move"), music == 1 ? 1 : 0);
        // Leaving tile 2 as the finger lifts stops what entering it started.
        EXPECT_EQ(std::count(audio.events.begin(), audio.events.end(), "stop move"), music == 1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace ordered_word_test
