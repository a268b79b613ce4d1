// What the level scenes lay out: the board with cell 1 at the top left and the sixth row above
// it, the letters along the paths, the marks, and the shared frame.
#include "core/letters.hpp"
#include "engine/label_text.hpp"
#include "line_marking_fixture.hpp"
#include "modes/line_marking/content.hpp"

namespace line_marking_test {
namespace {

TEST_F(line_marking_level, every_level_lays_its_words_on_its_board_with_a_mark_each) {
    const auto& content = modes::line_marking::line_marking_levels();
    for (int level = 1; level <= modes::line_marking::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        const bool six = modes::line_marking::has_top_row(level);
        EXPECT_EQ(six, level == 22 || level == 23 || level == 24 || level == 27);
        // Cell 1 at the top left; rows run to the right, the next row below.
        EXPECT_LT(centre("1").x, centre("2").x);
        EXPECT_GT(centre("8").y, centre("1").y);
        EXPECT_NEAR(centre("8").x, centre("1").x, 0.01);
        EXPECT_EQ(shown("36"), six);
        EXPECT_FALSE(shown("43"));
        if (six) {
            // "36" over "1", "42" over "7".
            EXPECT_NEAR(centre("36").x, centre("1").x, 0.01);
            EXPECT_LT(centre("36").y, centre("1").y);
            EXPECT_NEAR(centre("42").x, centre("7").x, 0.01);
        }
        for (int cell : {1, 7, 29, 35, six ? 42 : 35}) {
            const auto at = modes::line_marking::tile_centre(level, cell);
            EXPECT_NEAR(at.x, centre(std::to_string(cell)).x, 0.01) << cell;
            EXPECT_NEAR(at.y, centre(std::to_string(cell)).y, 0.01) << cell;
        }
        const auto words = modes::line_marking::level_words(level);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const auto cells = core::split_path(words[k]);
            const auto letters = core::base_letters(content.level(level).words[k]);
            ASSERT_TRUE(letters);
            for (std::size_t j = 0; j < cells.size(); ++j)
                EXPECT_EQ(core::letter_of(obj(cells[j])).content, (*letters)[j]) << words[k] << " at " << cells[j];
            EXPECT_FALSE(mark_on("line" + std::to_string(k + 1)));
            EXPECT_FALSE(mark_on("img" + std::to_string(k + 1)));
        }
        EXPECT_FALSE(shown("line" + std::to_string(words.size() + 1)));
        for (int cell = 1; cell <= (six ? 42 : 35); ++cell)
            EXPECT_FALSE(core::letter_of(obj(std::to_string(cell))).content.empty()) << cell;
        for (const char* name : {"move", "win", "Text_coins", "hint_button"}) EXPECT_TRUE(shown(name)) << name;
        EXPECT_EQ(obj("level_title").require<engine::text>().content, content.level(level).theme);
        EXPECT_EQ(obj("level_number").require<engine::text>().content,
                  engine::label_text("المرحلة " + std::to_string(level), {.arabic_indic_digits = true}));
    }
}

TEST_F(line_marking_level, a_line_mark_spans_its_word_from_the_first_cell_to_the_last_and_bends_with_it) {
    struct line_case {
        int level;
        std::size_t position;
        std::size_t runs;  // straight pieces of the capsule
    };
    const line_case cases[] = {{1, 1, 1}, {6, 0, 1}, {3, 0, 4}, {3, 1, 2}, {22, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " word " + std::to_string(c.position + 1));
        open(c.level);
        const auto cells = core::split_path(modes::line_marking::level_words(c.level)[c.position]);
        auto& line = obj("line" + std::to_string(c.position + 1));
        std::size_t runs = 1;
        for (auto& ch : line.children()) runs += ch->name() == "run";
        EXPECT_EQ(runs, c.runs);
        if (c.runs == 1) {
            const auto mid = (centre(cells.front()) + centre(cells.back())) * 0.5f;
            EXPECT_NEAR(line.world_position().x, mid.x, 0.5);
            EXPECT_NEAR(line.world_position().y, mid.y, 0.5);
            // Long enough to cover both end tiles, under the board's scale.
            const float span = engine::length(centre(cells.back()) - centre(cells.front()));
            EXPECT_GT(line.transform().size.x * line.world_scale().x, span);
        }
        // Found, every piece of the capsule shows.
        drag(modes::line_marking::level_words(c.level)[c.position]);
        frames();
        EXPECT_TRUE(mark_on(line.name()));
        for (auto& ch : line.children()) EXPECT_TRUE(ch->require<engine::image>().enabled());
    }
}

}  // namespace
}  // namespace line_marking_test
