// Store links: the address built for a package identifier, and what reaches the platform's opener.
#include <gtest/gtest.h>

#include "ads/store_links.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/url_opener.hpp"

namespace {

TEST(store_links, the_address_for_each_identifier) {
    struct link_case {
        const char* id;
        const char* address;  // null: refused
    };
    const char* store = "https://store.test";
    for (const link_case c : {
             link_case{"com.example.huroof", "https://store.test/store/apps/details?id=com.example.huroof"},
             link_case{"org.a_b.C9_x", "https://store.test/store/apps/details?id=org.a_b.C9_x"},
             link_case{"a.b", "https://store.test/store/apps/details?id=a.b"},
             link_case{"huroof", nullptr},  // one segment
             link_case{"", nullptr},
             link_case{"com..huroof", nullptr},  // empty segment
             link_case{".com.huroof", nullptr},
             link_case{"com.huroof.", nullptr},
             link_case{"com.9lives", nullptr},  // a segment starts with a letter
             link_case{"com._x", nullptr},
             link_case{"com.ex ample", nullptr},     // would need encoding: not an identifier
             link_case{"com.x&id=evil.y", nullptr},  // would add a query key
             link_case{"com.x#frag", nullptr},
             link_case{"com.x/../../y", nullptr},
             link_case{"com.x%2Fy", nullptr},
             link_case{"com.\xd8\xad\xd8\xb1\xd9\x88\xd9\x81", nullptr},  // non-ASCII letters
             link_case{"com.x\n", nullptr},
         }) {
        SCOPED_TRACE(c.id);
        const auto a = ads::store_page_address(store, c.id);
        if (c.address) {
            ASSERT_TRUE(a.has_value());
            EXPECT_EQ(*a, c.address);
        } else {
            EXPECT_FALSE(a.has_value()) << *a;
        }
    }
    EXPECT_EQ(ads::store_page_address("https://store.test/", "a.b"), "https://store.test/store/apps/details?id=a.b");
}

TEST(store_links, percent_encoding_keeps_only_unreserved_characters) {
    struct enc_case {
        const char* in;
        const char* out;
    };
    for (const enc_case c : {enc_case{"com.example_x-1~", "com.example_x-1~"}, enc_case{"a b", "a%20b"},
                             enc_case{"a&b=c?d#e/f%", "a%26b%3Dc%3Fd%23e%2Ff%25"}, enc_case{"\xd8\xad", "%D8%AD"},
                             enc_case{"\n", "%0A"}}) {
        EXPECT_EQ(ads::percent_encode(c.in), c.out);
    }
}

struct store_buttons : ::testing::Test {
    engine::runtime rt;
    engine::recording_url_opener opened;
    ads::own_store_link* own = nullptr;
    ads::other_game_link* other = nullptr;
    void SetUp() override {
        rt.set_urls(&opened);
        rt.set_scene_list({{"menu", [this](engine::scene& scene) {
                                own = &ads::attach_own_store_link(scene.create("rate_button"));
                                other = &ads::attach_other_game_link(scene.create("other_game_button"));
                            }}});
        rt.load_scene_now(0);
        // Real listings, as a release build sets them (the defaults are placeholders).
        own->store = other->store = "https://store.huroof.net";
        own->package_id = "net.huroof.game";
        other->package_id = "net.huroof.other";
        rt.frame(1.0 / 60);
    }
};

TEST(store_links, placeholder_addresses_are_told_apart_from_real_ones) {
    EXPECT_TRUE(ads::is_placeholder_link("https://store.placeholder.invalid", "net.huroof.game"));
    EXPECT_TRUE(ads::is_placeholder_link("https://store.huroof.net", "com.example.huroof"));
    EXPECT_TRUE(ads::is_placeholder_link("", "net.huroof.game"));
    EXPECT_FALSE(ads::is_placeholder_link("https://store.huroof.net/", "net.huroof.game"));
}

TEST(store_links, a_link_left_at_the_placeholders_is_hidden_and_says_why) {
    engine::runtime rt;
    engine::log_capture log;
    rt.set_scene_list(
        {{"menu", [](engine::scene& scene) { ads::attach_own_store_link(scene.create("rate_button")); }}});
    rt.load_scene_now(0);
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.find("rate_button"), nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].line.find("placeholder"), std::string::npos);
}

TEST_F(store_buttons, each_opens_its_page_from_its_settings) {
    rt.require("rate_button").require<engine::button>().click();
    rt.require("other_game_button").require<engine::button>().click();
    ASSERT_EQ(opened.opened.size(), 2u);
    EXPECT_EQ(opened.opened[0], *ads::store_page_address(own->store, own->package_id));
    EXPECT_EQ(opened.opened[1], *ads::store_page_address(other->store, other->package_id));
    EXPECT_NE(own->package_id, other->package_id);
    EXPECT_EQ(opened.opened[0].rfind("https://", 0), 0u);
}

TEST_F(store_buttons, a_bad_identifier_is_refused_with_an_error_and_opens_nothing) {
    engine::log_capture log;
    own->package_id = "com.x&y=1\nfake line";
    own->open();
    EXPECT_TRUE(opened.opened.empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::log_level::error);
    // The identifier is shown encoded, so it cannot forge a log line of its own.
    EXPECT_EQ(log.entries()[0].line, "store link: 'com.x%26y%3D1%0Afake%20line' is not a package name; nothing opened");
}

}  // namespace
