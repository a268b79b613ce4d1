// A hint the balance cannot buy: its button looks it, and a tap on it offers a video instead of
// doing nothing; with two hints of different prices, each looks short on its own price.
#include <gtest/gtest.h>

#include "core/coins_offer.hpp"
#include "core/preference_keys.hpp"
#include "shell/scene_list.hpp"
#include "support/level_fixture.hpp"

namespace {

struct hint_offer : test::level_fixture {
    hint_offer() : level_fixture(*shell::modes_in_play_order()[0]) {}
    core::hint_price_look& look(std::string_view button) { return obj(button).require<core::hint_price_look>(); }
    bool offer_open() { return shown("coins_offer"); }
    void tap(std::string_view name) { touch.tap(centre(name)); }
};

TEST_F(hint_offer, a_hint_short_of_coins_looks_it_and_a_tap_offers_a_video) {
    prefs().set_int(core::keys::coins, 10);
    open_scene(1);
    EXPECT_TRUE(look("hint_button").shows_affordable());
    const auto rest_tint = tint("hint_button");

    tap("hint_button");  // buys the last hint the balance covers: no offer for that tap
    EXPECT_EQ(stored_coins(), 0);
    EXPECT_FALSE(offer_open());
    frames();
    EXPECT_FALSE(look("hint_button").shows_affordable());
    EXPECT_EQ(tint("hint_button"), engine::ui_color{core::hint_price_look::short_tint});
    EXPECT_EQ(obj("price").require<engine::text>().color, engine::ui_color{core::hint_price_look::short_price});

    tap("hint_button");
    EXPECT_TRUE(offer_open());
    EXPECT_EQ(stored_coins(), 0) << "nothing bought";
    // The board stays playable under the offer, which goes by itself.
    frames(int(core::coins_offer::shown_seconds * 60) + 2);
    EXPECT_FALSE(offer_open());
    EXPECT_TRUE(rt.idle());

    // The back key closes it first, before it would leave the level.
    tap("hint_button");
    ASSERT_TRUE(offer_open());
    rt.queue_input({engine::input_event::key_down, {}, engine::key::back});
    frames();
    EXPECT_FALSE(offer_open());
    EXPECT_EQ(rt.current_scene_index(), 1);

    // A credit (a video's reward) brings the hint's look back.
    prefs().set_int(core::keys::coins, 10);
    frames();
    EXPECT_TRUE(look("hint_button").shows_affordable());
    EXPECT_EQ(tint("hint_button"), rest_tint);
}

struct placement_offer : hint_offer {
    std::vector<engine::scene_entry> level_scenes() override {
        return core::level_scenes(*shell::modes_in_play_order()[5], 1);
    }
};

TEST_F(placement_offer, each_hint_looks_short_only_when_the_balance_does_not_cover_its_price) {
    prefs().set_int(core::keys::coins, 15);
    open_scene(1);
    EXPECT_TRUE(look("letter_hint_button").shows_affordable());
    EXPECT_FALSE(look("word_hint_button").shows_affordable());
    tap("word_hint_button");
    EXPECT_TRUE(offer_open());
    EXPECT_EQ(stored_coins(), 15);
}

}  // namespace
