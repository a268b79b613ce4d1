// What the level scenes lay out: the board read from the right, the letters along the paths,
// the word list, and the shared frame.
#include "core/letters.hpp"
#include "modes/path/content.hpp"
#include "path_fixture.hpp"

namespace path_test {
namespace {

TEST_F(path_level, every_level_spells_its_words_along_neighbouring_tiles_read_from_the_right) {
    const auto& content = modes::path::path_levels();
    for (int level = 1; level <= modes::path::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        // Cell 1 at the top right: a row reads right to left, the next row sits below.
        EXPECT_GT(centre("1").x, centre("2").x);
        EXPECT_GT(centre("8").y, centre("1").y);
        EXPECT_NEAR(centre("8").x, centre("1").x, 0.01);
        const float pitch = centre("1").x - centre("2").x;
        const auto words = modes::path::level_words(level);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const auto cells = core::split_path(words[k]);
            const auto letters = core::base_letters(content.level(level).words[k]);
            ASSERT_TRUE(letters);
            ASSERT_EQ(letters->size(), cells.size());
            for (std::size_t j = 0; j < cells.size(); ++j) {
                EXPECT_EQ(core::letter_of(obj(cells[j])).content, (*letters)[j]) << words[k] << " at " << cells[j];
                if (j == 0) continue;
                // Each step of a path goes to a tile that touches the last, straight or diagonal.
                const engine::vec2 d = centre(cells[j]) - centre(cells[j - 1]);
                EXPECT_LT(engine::length(d), pitch * 1.5f) << words[k];
            }
            // The word's cover shows one dot per letter.
            int dots = 0;
            for (auto& ch : obj("text" + std::to_string(k + 1)).children()) dots += ch->name() == "dot";
            EXPECT_EQ(dots, int(cells.size()));
        }
        // The list reads from the right: within a row, each word sits left of the one before.
        for (std::size_t k = 1; k < words.size(); ++k) {
            const auto prev = centre("text" + std::to_string(k));
            const auto here = centre("text" + std::to_string(k + 1));
            if (here.y == prev.y) {
                EXPECT_LT(here.x, prev.x) << "text" << k + 1;
            }
        }
        // Every tile, filler included, holds one base letter (U+0621..U+064A), never a presentation
        // form: modes compare tile letters with their answers.
        for (int cell = 1; cell <= modes::path::cell_count; ++cell) {
            const auto held = core::base_letters(core::letter_of(obj(std::to_string(cell))).content);
            EXPECT_TRUE(held && held->size() == 1) << cell;
        }
    }
}

TEST_F(path_level, the_frame_puts_back_at_the_top_right_and_coins_and_music_at_the_top_left) {
    open(4);
    const float mid = engine::canvas_size.x / 2;
    EXPECT_GT(centre("back_button").x, mid);
    EXPECT_LT(centre("Text_coins").x, mid);
    EXPECT_LT(centre("music_button").x, mid);
    for (const char* top : {"back_button", "Text_coins", "music_button", "level_title"})
        EXPECT_LT(centre(top).y, centre("1").y) << top;
    for (const char* bottom : {"hint_button", "watch_button", "text1"})
        EXPECT_GT(centre(bottom).y, centre("35").y) << bottom;
    EXPECT_GT(centre("hint_button").x, centre("watch_button").x);
    EXPECT_EQ(obj("level_title").require<engine::text>().content, "مدن عربية");
    EXPECT_FALSE(shown("end_panel"));
    EXPECT_FALSE(shown("next_button"));
}

TEST_F(path_level, next_and_back_switch_scenes_until_the_scene_flow_rebinds_them) {
    struct switch_case {
        const char* button;
        int from, to;
    };
    for (const auto& c :
         {switch_case{"next_button", 3, 4}, switch_case{"end_back_button", 3, 0}, switch_case{"back_button", 5, 0}}) {
        SCOPED_TRACE(c.button);
        open(c.from);
        if (c.button != std::string("back_button")) solve(c.from);
        obj(c.button).require<engine::button>().click();
        frames(2);
        EXPECT_EQ(rt.current_scene_index(), c.to);
    }
}

}  // namespace
}  // namespace path_test

namespace path_test {
namespace {

TEST_F(path_level, the_end_panel_fades_in_and_its_card_settles_at_full_size) {
    open(3);
    solve(3);
    frames(2);
    auto& dim = obj("end_panel");
    auto& card = obj("end_card");
    EXPECT_LT(dim.alpha, 1.f) << "fading in";
    EXPECT_LT(card.transform().scale.x, 1.f) << "popping up";
    frames(40);
    EXPECT_FLOAT_EQ(dim.alpha, 1.f);
    EXPECT_FLOAT_EQ(card.transform().scale.x, 1.f);
    EXPECT_EQ(card.transform().position, (engine::vec2{0, -60}));
}

}  // namespace
}  // namespace path_test
