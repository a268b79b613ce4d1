// The board input: traces built from pointer events, judged on release, selecting the word.
#include "core/disabled_look.hpp"
#include "fill_in_fixture.hpp"
#include "support/wobbly_hand.hpp"

namespace fill_in_test {
namespace {

const std::string level1_bank = "ا-و-ر-ي-ر-ب-غ-ن-س-و";
const std::string no_bank = "?-?-?-?-?-?-?-?-?-?";

TEST_F(fill_in_level, cell_1_sits_top_left_so_a_row_word_reads_from_the_right) {
    open(1);
    // "20-19-18-17" runs leftwards along the third row; "7-14-21-28-35" runs down the last column.
    for (auto [right, left] : {std::pair{"20", "19"}, {"2", "1"}, {"35", "34"}}) {
        EXPECT_GT(centre(right).x, centre(left).x) << right;
        EXPECT_FLOAT_EQ(centre(right).y, centre(left).y) << right;
    }
    EXPECT_LT(centre("1").x, centre("35").x);
    EXPECT_LT(centre("1").y, centre("8").y);
    EXPECT_FLOAT_EQ(centre("7").x, centre("14").x);
}

TEST_F(fill_in_level, only_a_trace_of_the_word_in_reading_order_selects_it) {
    struct trace_case {
        const char* what;
        std::vector<std::string> cells;
        bool selects;
    };
    const trace_case cases[] = {
        {"the word from its first letter", {"20", "19", "18", "17"}, true},
        {"the word backwards", {"17", "18", "19", "20"}, false},
        {"an extra tile at the end", {"20", "19", "18", "17", "16"}, false},
        {"an extra tile at the start", {"21", "20", "19", "18", "17"}, false},
        {"back over a letter and on again", {"20", "19", "20", "19", "18", "17"}, true},
        {"back over the word to its start", {"20", "19", "18", "19", "20"}, false},
        {"the word cut short", {"20", "19", "18"}, false},
        {"a press and release on one tile", {"20"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        open(1);
        trace(c.cells);
        frames();
        EXPECT_EQ(level_controller::selection.none(), !c.selects);
        EXPECT_EQ(mark_lit(1), c.selects);
        for (int k = 2; k <= tile_input::mark_count; ++k) EXPECT_FALSE(mark_lit(k)) << k;
        EXPECT_EQ(bank_shown(), c.selects ? level1_bank : no_bank);
        EXPECT_EQ(interactable("10. (1)"), c.selects);
        EXPECT_EQ(interactable("10. (2)"), c.selects);
        // Buttons that do nothing yet look faded.
        EXPECT_FLOAT_EQ(obj("10. (1)").alpha, c.selects ? 1.f : core::disabled_look::faded_alpha);
        EXPECT_EQ(level_controller::words_left, 1);
        EXPECT_FALSE(tile_input::trace.active());
        for (const auto& cell : c.cells) {
            // A selected word keeps its trace color; a miss rests; the letters turn green either way.
            EXPECT_EQ(tint(cell), c.selects ? engine::ui_color(word_left_tint) : engine::ui_color(resting)) << cell;
            EXPECT_EQ(letter(cell), green) << cell;
            EXPECT_EQ(size(cell), rest_size) << cell;
        }
    }
}

TEST_F(fill_in_level, the_trace_shows_white_letters_at_90_and_records_the_blank_tiles) {
    open(1);  // "19" and "17" start blank
    log.clear();
    touch.press(centre("20"));
    EXPECT_EQ(size("20"), traced_size);
    // The dark well under the letter shrinks with the tile.
    EXPECT_EQ(obj("20").child("well")->transform().size, traced_size * 0.74f);
    EXPECT_EQ(letter("20"), white);
    EXPECT_EQ(tint("20"), word_left_tint);
    EXPECT_EQ(audio.plays_of("move"), 0);  // no sound on a press
    for (const char* cell : {"19", "18", "17"}) touch.move(centre(cell));
    EXPECT_EQ(tile_input::blank_record, "20-T-18-T");
    EXPECT_EQ(size("20"), rest_size);  // left
    EXPECT_EQ(size("17"), traced_size);
    EXPECT_EQ(audio.plays_of("move"), 3);
    EXPECT_EQ(log.count("------->20"), 1);
    EXPECT_EQ(log.count("------->20-T-18"), 1);
    touch.release();
    EXPECT_EQ(size("17"), rest_size);
    EXPECT_EQ(tile_input::blank_record, "");

    // Leaving a tile with no trace in progress still rests it and stops the sound.
    obj("move").require<engine::audio_source>().play();
    audio.clear();
    rt.queue_input({engine::input_event::pointer_move, centre("5")});
    frames();
    obj("5").transform().size = traced_size;
    rt.queue_input({engine::input_event::pointer_move, {540, 1880}});
    frames();
    EXPECT_EQ(size("5"), rest_size);
    EXPECT_EQ(audio.events, (std::vector<std::string>{"stop move"}));
}

TEST_F(fill_in_level, after_a_mouse_release_every_traced_tile_is_back_at_its_size) {
    for (const std::vector<std::string>& cells : {std::vector<std::string>{"20", "19"}, cells_of(1)}) {
        SCOPED_TRACE(cells.size() == 2 ? "a missed trace" : "the word selected");
        open(1);
        test::finger mouse{rt, 1.0 / 60, test::finger::device::mouse};
        mouse.press(centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) mouse.slide(centre(cells[i]), 6);
        ASSERT_EQ(size(cells.back()), traced_size);
        mouse.release();
        for (const auto& cell : cells) EXPECT_EQ(size(cell), rest_size) << cell;
    }
}

TEST_F(fill_in_level, hands_select_the_word_with_slow_slides_and_a_release_off_the_board) {
    struct drag_case {
        const char* what;
        int level;
        float step;
        bool lift_off_board;
    };
    const drag_case cases[] = {
        {"a row, slowly", 1, 2, false},
        {"a column, slowly", 11, 3, false},
        {"a row, quickly", 9, 60, false},
        {"a row, lifted below the board", 19, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_mode();
        open(c.level);
        auto points = test::centres(rt, cells_of(c.level));
        if (c.lift_off_board) points.push_back({540, 1880});
        touch.drag(points, c.step);
        EXPECT_FALSE(level_controller::selection.none());
        EXPECT_TRUE(mark_lit(1));
    }
}

TEST_F(fill_in_level, tracing_again_keeps_the_letters_turns_them_green_and_restarts_at_the_first_tile) {
    open(1);
    select(1);
    press_keys({"2.", "1."});  // "و" right, "ا" wrong
    EXPECT_EQ(word_letters(1), "ن-و-ر-ا");
    EXPECT_EQ(letter("19"), red);
    EXPECT_EQ(level_controller::selection.fill_position, 4);
    select(1);
    EXPECT_EQ(word_letters(1), "ن-و-ر-ا");
    for (const auto& cell : cells_of(1)) EXPECT_EQ(letter(cell), green) << cell;
    EXPECT_EQ(level_controller::selection.fill_position, 0);
    EXPECT_TRUE(interactable("10. (1)"));
}

TEST_F(fill_in_level, a_complete_word_traced_again_disables_both_word_buttons_and_takes_the_last_color) {
    open(1);
    select(1);
    press_keys({"2.", "9."});
    EXPECT_EQ(level_controller::words_left, 0);
    EXPECT_FALSE(interactable("10. (1)"));
    EXPECT_FALSE(interactable("10. (2)"));
    // The end panel takes the pointer now; take it away to trace the board again.
    frames();
    obj("end_panel").set_active(false);
    select(1);
    for (const auto& cell : cells_of(1)) EXPECT_EQ(tint(cell), no_word_left_tint) << cell;
    EXPECT_FALSE(interactable("10. (1)"));
    EXPECT_FALSE(interactable("10. (2)"));
    EXPECT_EQ(level_controller::words_left, 0);
}

TEST_F(fill_in_level, without_the_move_object_a_trace_selects_only_while_sounds_are_off) {
    expected_warnings = {"move"};
    for (int music_play : {1, 0}) {
        SCOPED_TRACE("music_play " + std::to_string(music_play));
        reset_mode();
        prefs().set_int(core::keys::music_play, music_play);
        open(1);
        rt.destroy(obj("move"), engine::when::now);
        select(1);
        EXPECT_EQ(level_controller::selection.none(), music_play == 1);
    }
}

TEST_F(fill_in_level, every_word_is_selected_by_a_thumb_that_wobbles_dips_into_the_gaps_and_slips_back) {
    for (const auto& w : test::thumbs) {
        SCOPED_TRACE("wobble " + std::to_string(w.amplitude) + ", steps of " + std::to_string(w.step));
        for (int level = 1; level <= modes::fill_in::level_count; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            reset_mode();
            open(level);
            test::wobbly_hand(touch, std::uint32_t(level)).drag(test::centres(rt, cells_of(level)), w);
            EXPECT_FALSE(level_controller::selection.none());
        }
    }
}

}  // namespace
}  // namespace fill_in_test
