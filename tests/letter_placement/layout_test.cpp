// What the level scenes lay out: slots read from the right, tiles apart from each other and from
// the slots, clue cards in the panel, and the frame numbered from 1 with the mode's two hints.

#include "core/level_end.hpp"
#include "core/level_frame.hpp"
#include "core/level_hooks.hpp"
#include "core/preference_keys.hpp"
#include "modes/letter_placement/level_table.hpp"
#include "placement_fixture.hpp"

namespace placement_test {
namespace {

struct box {
    engine::vec2 centre, size;
    bool overlaps(const box& o) const {
        return std::abs(centre.x - o.centre.x) * 2 < size.x + o.size.x &&
               std::abs(centre.y - o.centre.y) * 2 < size.y + o.size.y;
    }
    bool inside(const box& o) const {
        return std::abs(centre.x - o.centre.x) * 2 <= o.size.x - size.x &&
               std::abs(centre.y - o.centre.y) * 2 <= o.size.y - size.y;
    }
};

std::string arabic_indic(int n) {
    static const char* digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string out;
    for (char c : std::to_string(n)) out += digits[c - '0'];
    return out;
}

TEST_F(placement_level, every_level_lays_its_slots_tiles_and_clues_apart_and_on_screen) {
    const auto& content = modes::letter_placement::placement_levels();
    const box screen{engine::canvas_size * 0.5f, engine::canvas_size};
    const box board{engine::canvas_size * 0.5f + core::board_centre, core::board_area};
    const box panel{engine::canvas_size * 0.5f + core::panel_centre, core::panel_area};
    // With a margin of 20 above it.
    const box banner_strip{{540, engine::canvas_size.y - core::banner_strip * 0.5f + 10},
                           {1080, core::banner_strip + 20}};
    auto box_of = [&](const std::string& name) { return box{centre(name), obj(name).transform().size}; };
    for (int level = 1; level <= modes::letter_placement::level_count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level);
        const auto& lc = content.level(level);
        const int letters = int(lc.answer.size());
        std::vector<box> taken;
        for (int s = 0; s < letters; ++s) {
            const auto b = box_of("slot" + std::to_string(s));
            EXPECT_TRUE(b.inside(board)) << "slot " << s;
            if (s > 0) {
                EXPECT_LT(b.centre.x, centre("slot" + std::to_string(s - 1)).x) << "slot 0 is the rightmost";
            }
            taken.push_back(b);
        }
        for (int t = 0; t < int(lc.tiles.size()); ++t) {
            const auto b = box_of("tile" + std::to_string(t));
            EXPECT_TRUE(b.inside(board)) << "tile " << t;
            for (const auto& other : taken) EXPECT_FALSE(b.overlaps(other)) << "tile " << t;
            taken.push_back(b);
        }
        std::vector<box> cards;
        for (int k = 0; k < int(lc.clues.size()); ++k) {
            const auto b = box_of("clue" + std::to_string(k));
            EXPECT_TRUE(b.inside(panel)) << "clue " << k;
            for (const auto& other : cards) EXPECT_FALSE(b.overlaps(other)) << "clue " << k;
            if (k > 0) {
                EXPECT_LT(b.centre.x, cards.back().centre.x) << "clues read from the right";
            }
            cards.push_back(b);
        }
        // The frame: the level's number (the scene's, as on the map), its theme, and three buttons
        // along the bottom, clear of a banner's strip.
        EXPECT_NE(obj("level_number").require<engine::text>().content.find(arabic_indic(level)), std::string::npos);
        EXPECT_EQ(obj("level_title").require<engine::text>().content, lc.theme);
        std::vector<box> bottom;
        for (const char* name : {"letter_hint_button", "word_hint_button", "watch_button"}) {
            const auto b = box_of(name);
            EXPECT_TRUE(b.inside(screen)) << name;
            EXPECT_FALSE(b.overlaps(banner_strip)) << name;
            for (const auto& other : bottom) EXPECT_FALSE(b.overlaps(other)) << name;
            if (!bottom.empty()) {
                EXPECT_LT(b.centre.x, bottom.back().centre.x) << name;
            }
            bottom.push_back(b);
        }
        EXPECT_EQ(obj("letter_hint_button").child("price")->require<engine::text>().content, "10");
        EXPECT_EQ(obj("word_hint_button").child("price")->require<engine::text>().content, "20");
    }
}

TEST_F(placement_level, a_level_hides_the_banner_and_ends_with_the_win_sound_and_an_interstitial_as_every_mode) {
    prefs().set_int(core::keys::music_play, 1);
    const int hides = sdk.banner_hides;
    open(moon_level);
    EXPECT_EQ(sdk.banner_hides, hides + 1);
    EXPECT_EQ(log.count(core::ad_log_line("hideBannerAd")), 1);
    audio.clear();
    place_and_settle({tile_q, tile_m, tile_r});
    frames();
    ASSERT_TRUE(shown("end_panel"));
    EXPECT_EQ(audio.plays_of("win"), 1);
    EXPECT_EQ(sdk.interstitial_shows, 0) << "the solved word shows first";
    frames(int(core::win_pause_seconds * 60) + 2);
    EXPECT_EQ(sdk.interstitial_shows, 1);
    EXPECT_EQ(audio.plays_of("win"), 1) << "the end comes once";
}

}  // namespace
}  // namespace placement_test
