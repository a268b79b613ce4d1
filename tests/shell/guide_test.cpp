// The first-level guide of every mode: shown on level 1 only, with a finger that moves over two of
// the board's letters, put away by any touch, and never again once the level's first word is found.
#include <gtest/gtest.h>

#include "core/first_level_guide.hpp"
#include "core/preference_keys.hpp"
#include "core/word_path.hpp"
#include "modes/path/level_controller.hpp"
#include "modes/path/level_table.hpp"
#include "shell/scene_list.hpp"
#include "support/level_fixture.hpp"

namespace {

struct guide : test::level_fixture, ::testing::WithParamInterface<int> {
    guide() : level_fixture(*shell::modes_in_play_order()[std::size_t(GetParam())]) {}
    std::string key() const { return core::keys::guide_done(mode.name); }
    engine::game_object* finger() { return rt.find("guide_finger"); }
};

TEST_P(guide, shows_on_the_first_level_until_a_touch_and_never_on_another) {
    SCOPED_TRACE(std::string(mode.name));
    open_scene(1);
    ASSERT_TRUE(shown("guide_line"));
    frames(30);
    ASSERT_TRUE(finger()) << "the gesture has two letters to show";
    EXPECT_GT(finger()->alpha, 0.5f);
    const engine::vec2 early = finger()->world_position();
    frames(20);
    EXPECT_FALSE(finger()->world_position() == early) << "the finger moves from one letter to the next";

    // Its cycles over, the finger rests where the gesture starts, and nothing moves.
    frames(int(core::first_level_guide::cycles * core::first_level_guide::cycle_seconds * 60));
    EXPECT_TRUE(shown("guide_finger"));
    EXPECT_TRUE(rt.idle());

    // A touch anywhere puts it away, and takes nothing from what it landed on.
    touch.tap({540, 60});
    EXPECT_FALSE(shown("guide_line"));
    EXPECT_FALSE(shown("guide_finger"));
    EXPECT_FALSE(prefs().has_key(key())) << "it is done only once a word is found";

    open_scene(1);
    EXPECT_TRUE(shown("guide_line")) << "back on the first level, not yet done: it shows again";
    open_scene(2);
    EXPECT_FALSE(rt.find_any("first_level_guide"));

    prefs().set_int(key(), 1);
    open_scene(1);
    EXPECT_FALSE(rt.find_any("first_level_guide"));
}

INSTANTIATE_TEST_SUITE_P(every_mode, guide, ::testing::Range(0, 6), [](const auto& param_info) {
    return std::string(shell::modes_in_play_order()[std::size_t(param_info.param)]->name);
});

struct path_guide : test::level_fixture {
    path_guide() : level_fixture(*shell::modes_in_play_order()[0]) {}
};

TEST_F(path_guide, the_first_word_found_finishes_the_guide_of_its_mode_alone) {
    ASSERT_EQ(mode.name, "path");
    open_scene(1);
    const auto word = core::split_path(modes::path::level_words(1)[0]);
    // The finger starts on the word's first letter and goes to its second.
    frames(int(core::first_level_guide::cycles * core::first_level_guide::cycle_seconds * 60) + 10);
    const engine::vec2 rest = rt.require("guide_finger").world_position();
    EXPECT_LT(engine::length(rest - centre(word[0])), 60.f);

    touch.press(centre(word[0]));
    for (std::size_t i = 1; i < word.size(); ++i) touch.slide(centre(word[i]), 12);
    touch.release();
    frames();
    EXPECT_EQ(modes::path::level_controller::state.words_left, 5);
    EXPECT_EQ(prefs().get_int(core::keys::guide_done("path")), 1);
    EXPECT_FALSE(prefs().has_key(core::keys::guide_done("fill_in")));
    frames();
    EXPECT_FALSE(rt.find_any("first_level_guide"));
    open_scene(1);
    EXPECT_FALSE(rt.find_any("first_level_guide"));
}

}  // namespace
