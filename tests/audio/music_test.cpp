#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/music.hpp"
#include "backends/headless/recording_audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

using namespace engine;
using audio::switch_kind;

namespace {

enum class player { full, none, bare_object };

struct start_probe : component {
    int* starts;
    explicit start_probe(int* n) : starts(n) {}
    void start() override { ++*starts; }
};

// A game of two scenes: "menu" (index 0) with a splash object, the music player and a music switch,
// and "level" (index 1) with a switch of the same kind. Frames are 1/60 s. The player is persistent,
// so each case gets a game of its own.
struct game {
    headless::recording_audio out;
    clip_library clips;
    int splash_starts = 0;
    runtime rt;

    explicit game(switch_kind kind, player menu_player = player::full, std::optional<int> music_play = {}) {
        if (music_play) rt.prefs().set_int("music_play", *music_play);
        auto c = std::make_shared<audio_clip>();
        c->name = "music";
        c->samples.assign(44100, 0.f);
        clips.add(c);
        rt.provide<clip_library>(&clips);
        rt.set_audio(&out);
        auto add_switch = [kind](scene& scene) {
            auto& b = scene.create("music_button");
            b.add<image>("start_sprite");
            audio::attach_music_switch(b, kind);
        };
        rt.set_scene_list({{"menu",
                            [this, menu_player, add_switch](scene& scene) {
                                auto& splash = scene.create("splash");
                                splash.add<start_probe>(&splash_starts);
                                if (menu_player == player::full) audio::add_sounds_manager(scene, &splash);
                                if (menu_player == player::bare_object) scene.create("sounds_manager");
                                add_switch(scene);
                            }},
                           {"level", add_switch}});
    }
    ~game() { rt.set_audio(nullptr); }

    void enter(int scene) {
        rt.load_scene_now(scene);
        rt.frame(1.0 / 60);
    }
    void press() {
        rt.require("music_button").require<button>().click();
        rt.frame(1.0 / 60);
    }
    audio_source& music_source() { return rt.require("sounds_manager").require<audio_source>(); }
    bool music_on() { return music_source().is_playing(); }
    std::string sprite() { return rt.require("music_button").require<image>().sprite; }
    int stored() { return rt.prefs().get_int("music_play"); }
    int flushes() { return dynamic_cast<memory_preference_store&>(rt.prefs()).flush_count(); }
    // Voices of the music clip the output is playing now.
    int music_voices() const {
        int n = 0;
        for (auto& e : out.events) n += e == "loop music" ? 1 : e == "stop music" ? -1 : 0;
        return n;
    }
};

std::string name_of(switch_kind k) { return k == switch_kind::on_off ? "music_switch" : "music_flip_switch"; }

TEST(music_switches, each_stored_value_against_each_switch_at_start_and_over_two_presses) {
    const struct {
        switch_kind kind;
        std::optional<int> initial;  // nullopt: a fresh install
        bool on_at_start;
        int after_first;
        bool on_after_first;
        int after_second;
        bool on_after_second;
    } cases[] = {
        {switch_kind::on_off, std::nullopt, true, 0, false, 1, true},
        {switch_kind::on_off, 1, true, 0, false, 1, true},
        {switch_kind::on_off, 0, false, 1, true, 0, false},
        {switch_kind::on_off, -1, false, 1, true, 0, false},
        {switch_kind::flip, std::nullopt, true, -1, false, 1, true},
        {switch_kind::flip, 1, true, -1, false, 1, true},
        {switch_kind::flip, 0, true, 0, true, 0, true},
        {switch_kind::flip, -1, false, 1, true, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_of(c.kind) + " from " + (c.initial ? std::to_string(*c.initial) : "missing"));
        game played(c.kind, player::full, c.initial);
        played.enter(0);
        EXPECT_EQ(played.stored(), c.initial.value_or(1)) << "the player writes 1 only when the key is missing";
        EXPECT_EQ(played.music_on(), c.on_at_start);
        EXPECT_EQ(played.sprite(), c.on_at_start ? "speaker_on" : "speaker_off");

        played.press();
        EXPECT_EQ(played.stored(), c.after_first);
        EXPECT_EQ(played.music_on(), c.on_after_first);
        EXPECT_EQ(played.sprite(), c.on_after_first ? "speaker_on" : "speaker_off");
        EXPECT_EQ(played.flushes(), 1);

        played.press();
        EXPECT_EQ(played.stored(), c.after_second);
        EXPECT_EQ(played.music_on(), c.on_after_second);
        EXPECT_EQ(played.sprite(), c.on_after_second ? "speaker_on" : "speaker_off");
        EXPECT_EQ(played.flushes(), 2);
    }
}

TEST(music_switches, entering_the_menu_again_starts_no_second_music) {
    for (auto k : {switch_kind::on_off, switch_kind::flip}) {
        SCOPED_TRACE(name_of(k));
        game played(k);
        auto& rt = played.rt;
        played.enter(0);
        auto* first = &played.music_source();
        ASSERT_TRUE(rt.require("sounds_manager").persistent());
        EXPECT_EQ(played.splash_starts, 1);
        played.enter(1);
        const int plays_before = first->play_count();

        rt.load_scene_now(0);
        // Until the end of this frame the copy stands beside the player; lookups find the player.
        int managers = 0;
        for (auto& r : rt.current_scene()->roots()) managers += r->name() == "sounds_manager";
        ASSERT_EQ(managers, 1);
        EXPECT_EQ(rt.count_live<audio::music_player>(), 2);
        rt.frame(1.0 / 60);

        EXPECT_EQ(rt.count_live<audio::music_player>(), 1);
        EXPECT_EQ(&played.music_source(), first);
        EXPECT_EQ(rt.find("splash"), nullptr) << "the copy takes its splash object with it";
        EXPECT_EQ(played.splash_starts, 1) << "and that splash never starts";
        EXPECT_EQ(first->play_count(), plays_before) << "the switch found the persistent player playing and left it be";
        EXPECT_TRUE(first->is_playing());
        EXPECT_EQ(played.music_voices(), 1);
        rt.frame(1.0 / 60);
        EXPECT_EQ(played.music_voices(), 1);
    }
}

TEST(music_switches, without_a_player_the_switches_stop_at_the_lookup) {
    log_capture logs;
    const struct {
        switch_kind kind;
        player setup;
        int before;
        std::string sprite_at_start;
        int after;  // "music_play" after one press
        std::string sprite_after;
    } cases[] = {
        // Turning off: the sprite changes, the source cannot be stopped, so 0 is never written.
        {switch_kind::on_off, player::none, 1, "start_sprite", 1, "speaker_off"},
        {switch_kind::on_off, player::bare_object, 1, "speaker_on", 1, "speaker_off"},
        // Turning on: 1 is written before the source is needed.
        {switch_kind::on_off, player::none, 0, "start_sprite", 1, "speaker_on"},
        {switch_kind::flip, player::none, 1, "start_sprite", 1, "start_sprite"},
        {switch_kind::flip, player::bare_object, -1, "start_sprite", -1, "start_sprite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name_of(c.kind) + " from " + std::to_string(c.before));
        game played(c.kind, c.setup, c.before);
        logs.clear();
        played.enter(0);
        EXPECT_EQ(played.sprite(), c.sprite_at_start) << "the start stops at its lookup";
        played.press();
        EXPECT_EQ(played.stored(), c.after);
        EXPECT_EQ(played.sprite(), c.sprite_after);
        EXPECT_EQ(played.flushes(), 0) << "the handler ends before the flush";
        EXPECT_EQ(logs.count_at(log_level::warning), 2);
    }
}

TEST(music_switches, the_space_bar_plays_the_music_clip) {
    game played(switch_kind::on_off);
    auto& rt = played.rt;
    played.enter(1);
    auto& o = rt.create("audio_manager");
    auto& src = o.add<audio_source>();
    auto& am = o.add<audio::space_bar_sound>();
    am.clip = played.clips.get("music");
    am.source = &src;
    rt.frame(1.0 / 60);
    EXPECT_EQ(src.clip, played.clips.get("music"));
    EXPECT_EQ(src.play_count(), 0);
    rt.queue_input({.kind = input_event::key_down, .key = key::back});
    rt.frame(1.0 / 60);
    EXPECT_EQ(src.play_count(), 0);
    rt.queue_input({.kind = input_event::key_down, .key = key::space});
    rt.frame(1.0 / 60);
    EXPECT_EQ(src.play_count(), 1);
    rt.frame(1.0 / 60);
    EXPECT_EQ(src.play_count(), 1) << "only in the frame the key went down";
}

// --- the label that writes its digits and keeps its marks -------------------------------------

struct label_text_component : ::testing::Test {
    runtime rt;
};

TEST_F(label_text_component, writes_the_first_label_once_with_diacritics_and_arabic_indic_digits) {
    const std::string logical = "الْمَرْحَلَة 12";
    auto& holder = rt.create("holder");
    auto& first = holder.create_child("first");
    first.add<text>(logical);
    auto& second = holder.create_child("second");
    second.add<text>("لا 3");
    auto& nb = holder.add<audio::shaping_label>();
    rt.frame(1.0 / 60);

    EXPECT_EQ(nb.laid_out, logical);
    // Still logical text, base letters and marks in reading order: the renderer joins them.
    EXPECT_EQ(first.get<text>()->content, "الْمَرْحَلَة \u0661\u0662");
    EXPECT_EQ(second.get<text>()->content, "لا 3") << "only the first label";

    first.get<text>()->content = "7";
    rt.frame(1.0 / 60);
    EXPECT_EQ(first.get<text>()->content, "7") << "written once, at its start";
    EXPECT_EQ(nb.laid_out, logical);
}

TEST_F(label_text_component, prefers_its_own_label_and_ends_quietly_without_one) {
    auto& own = rt.create("own");
    own.add<text>("باب 3");
    own.create_child("child").add<text>("باب 3");
    own.add<audio::shaping_label>();
    auto& none = rt.create("none");
    none.add<audio::shaping_label>();
    log_capture logs;
    rt.frame(1.0 / 60);
    EXPECT_EQ(own.get<text>()->content, "باب \u0663");
    EXPECT_EQ(own.child("child")->get<text>()->content, "باب 3");
    EXPECT_EQ(logs.count_at(log_level::warning), 1);
}

}  // namespace
