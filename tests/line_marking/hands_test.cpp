// Tracing as hands do it: continuous slides in small steps across the gaps between tiles, where a
// diagonal passes its neighbours' corners.
#include "line_marking_fixture.hpp"
#include "support/wobbly_hand.hpp"

namespace line_marking_test {
namespace {

bool diagonal(std::string_view path) {
    const auto cells = core::split_path(path);
    const auto grid = modes::line_marking::board_of(1);
    const auto a = *grid.place_of(std::stoi(cells[0])), b = *grid.place_of(std::stoi(cells[1]));
    return a.row != b.row && a.column != b.column;
}

TEST_F(line_marking_level, continuous_drags_find_every_word_of_every_level_diagonals_in_steps_of_two) {
    int diagonals = 0;
    for (int level = 1; level <= modes::line_marking::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        for (auto word : modes::line_marking::level_words(level)) {
            const bool slanted = diagonal(word);
            diagonals += slanted;
            const int before = level_controller::state.words_left;
            // Diagonals slide in steps of 2, the straight words in steps of 6.
            drag(word, slanted ? 2.f : 6.f);
            EXPECT_EQ(level_controller::state.words_left, before - 1) << word;
        }
        frames();
        EXPECT_TRUE(shown("end_panel"));
    }
    EXPECT_GT(diagonals, 50);  // the table's diagonal words all came through this test
}

TEST_F(line_marking_level, a_diagonal_slide_off_the_centre_line_catches_no_neighbour_at_its_corner) {
    // Between "1" and "9" the finger passes the corners of "2" and "8"; a hand drifts a little to
    // either side of the line through the centres, and neither neighbour may join.
    for (float drift : {0.f, 15.f, -15.f}) {
        SCOPED_TRACE("drift " + std::to_string(drift));
        open(8);
        const engine::vec2 a = centre("1"), b = centre("9");
        const engine::vec2 side = engine::vec2{1, -1} * (drift / std::sqrt(2.f));
        touch.press(a + side);
        touch.slide(b + side, 2);
        EXPECT_EQ(tile_input::trace.path(), "1-9");
        touch.release();
    }
}

TEST_F(line_marking_level, a_finger_lifted_off_the_board_still_has_its_trace_judged) {
    const engine::vec2 off_board{20, 1900};
    open(1);
    ASSERT_EQ(rt.hit_test(off_board), nullptr);
    // Along the bottom row to the corner tile "29", then down off the board.
    touch.press(centre("35"));
    touch.slide(centre("29"), 4);
    touch.slide(off_board, 4);
    touch.release();
    EXPECT_TRUE(mark_on("line2"));
    EXPECT_EQ(level_controller::state.words_left, 5);
}

TEST_F(line_marking_level, every_word_survives_a_thumb_that_wobbles_dips_into_the_gaps_and_slips_back) {
    // Twice the wobble of 8 still finds every word; the first misses come at 24.
    test::expect_every_word_survives_the_thumbs(*this, modes::line_marking::level_count,
                                                modes::line_marking::level_words,
                                                [] { return level_controller::state.words_left; });
}

}  // namespace
}  // namespace line_marking_test
