#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/sound_master.hpp"
#include "backends/headless/recording_audio.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"

using namespace engine;
using audio::sound_master;

namespace {

clip_ptr silent_clip(std::string name, double seconds) {
    auto c = std::make_shared<audio_clip>();
    c->name = std::move(name);
    c->samples.assign(std::size_t(seconds * c->sample_rate), 0.f);
    return c;
}

// A scene "sm" with the controller on "sound_master" (which carries its own source), and a second
// scene "other" with a controller of its own. Frames are 0.25 s.
struct sound_master_scene : ::testing::Test {
    headless::recording_audio out;
    runtime rt;
    bool own_source = true;
    bool second_controller = false;
    clip_ptr half = silent_clip("half", 0.5), one = silent_clip("one", 1.0), quarter = silent_clip("quarter", 0.25);

    void SetUp() override {
        sound_master::reset_class_state();
        rt.set_audio(&out);
        auto build = [this](scene& scene) {
            auto& o = scene.create("sound_master");
            o.transform().position = {300, 400};
            if (own_source) o.add<audio_source>();
            auto& sm = o.add<sound_master>();
            sm.menu_click = half;
            sm.menu_popup = half;
            sm.menu_check = half;
            sm.screen_change = half;
            sm.win_coins = half;
            sm.win_level = half;
            sm.lose_level = half;
            sm.get_star = half;
            sm.buy = half;
            sm.moves_left = half;
            sm.seconds_left = half;
            sm.good = half;
            sm.drop_item = half;
            if (second_controller) scene.create("copy").add<sound_master>();
        };
        rt.set_scene_list({{"sm", build}, {"other", build}});
    }
    void TearDown() override {
        rt.set_audio(nullptr);
        sound_master::reset_class_state();
    }
    void start() {
        rt.load_scene_now(0);
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(0.25);
    }
    sound_master& sm() { return rt.require("sound_master").require<sound_master>(); }
    audio_source& own() { return rt.require("sound_master").require<audio_source>(); }
    int temp_objects() const {
        int n = 0;
        for (auto& r : rt.current_scene()->roots())
            if (r->alive() && r->name() == "temp_audio_source") ++n;
        return n;
    }
};

TEST_F(sound_master_scene, first_start_writes_its_keys_and_later_starts_read_them) {
    start();
    auto snap = rt.prefs().snapshot();
    EXPECT_EQ(std::get<int>(snap.at("mk_soundon")), 1);
    EXPECT_EQ(std::get<float>(snap.at("mk_volume")), 1.f);
    EXPECT_EQ(snap.count("mk_musicon"), 0u) << "the music switch is the music player's key alone";

    rt.prefs().set_int("mk_soundon", 0);
    rt.prefs().set_float("mk_volume", 0.3f);
    // An older store's second copy of the music switch is left as it is, and music_play decides.
    rt.prefs().set_int("mk_musicon", 1);
    rt.prefs().set_int("music_play", 0);
    rt.load_scene_now(1);
    frame();
    EXPECT_FALSE(sm().sound_on());
    EXPECT_FALSE(sm().music_on());
    EXPECT_EQ(rt.prefs().get_int("mk_musicon"), 1);
    EXPECT_FLOAT_EQ(sm().volume(), 0.3f);
    // No source is set, so the one on the controller's object is taken at the first play: it plays
    // at the stored volume too.
    sm().sound_on(true);
    sm().play_click();
    EXPECT_EQ(sm().click_source.get(), &own());
    EXPECT_FLOAT_EQ(own().volume(), 0.3f);
}

TEST_F(sound_master_scene, switches_write_their_keys) {
    start();
    sm().sound_on(false);
    EXPECT_EQ(rt.prefs().get_int("mk_soundon"), 0);
    sm().sound_on(true);
    EXPECT_EQ(rt.prefs().get_int("mk_soundon"), 1);
    EXPECT_TRUE(sm().sound_on());
}

TEST_F(sound_master_scene, volume_is_clamped_stored_and_applied_to_every_source) {
    start();
    auto& click = rt.create("click").add<audio_source>();
    auto& bkg = rt.create("bkg").add<audio_source>();
    auto& loop = rt.create("loop").add<audio_source>();
    sm().click_source = &click;
    sm().background_source = &bkg;
    sm().loop_source = &loop;
    sm().play_clip_at(0, one, {10, 20, 0}, 0.5f);
    ASSERT_EQ(sm().positional_sources.size(), 1u);
    auto* temp = sm().positional_sources[0].source.get();
    EXPECT_FLOAT_EQ(temp->volume(), 0.5f) << "volume x volumeK";

    const struct { float written, stored; } cases[] = {{1.7f, 1.f}, {-0.2f, 0.f}, {0.4f, 0.4f}, {1.f, 1.f}, {0.f, 0.f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.written);
        sm().volume(c.written);
        EXPECT_FLOAT_EQ(sm().volume(), c.stored);
        EXPECT_FLOAT_EQ(rt.prefs().get_float("mk_volume"), c.stored);
        for (auto* s : {&click, &loop, temp}) EXPECT_FLOAT_EQ(s->volume(), c.stored);
        EXPECT_FLOAT_EQ(bkg.volume(), c.stored * sm().background_mix) << "the music stays under the effects";
    }
}

// Every play operation, as one call with a delay and a callback.
using play_op = std::function<void(sound_master&, clip_ptr, std::function<void()>)>;
const std::vector<std::pair<std::string, play_op>>& all_operations() {
    using S = sound_master;
    static const std::vector<std::pair<std::string, play_op>> ops = {
        {"Click", [](S& scene, clip_ptr, auto cb) { scene.play_click(0, cb); }},
        {"PopUp", [](S& scene, clip_ptr, auto cb) { scene.play_popup(0, cb); }},
        {"Check", [](S& scene, clip_ptr, auto cb) { scene.play_check(0, cb); }},
        {"ScreenChange", [](S& scene, clip_ptr, auto cb) { scene.play_screen_change(0, cb); }},
        {"WinCoins", [](S& scene, clip_ptr, auto cb) { scene.play_win_coins(0, cb); }},
        {"WinLevel", [](S& scene, clip_ptr, auto cb) { scene.play_win_level(0, cb); }},
        {"LooseLevel", [](S& scene, clip_ptr, auto cb) { scene.play_lose_level(0, cb); }},
        {"GetStar", [](S& scene, clip_ptr, auto cb) { scene.play_get_star(0, cb); }},
        {"Buy", [](S& scene, clip_ptr, auto cb) { scene.play_buy(0, cb); }},
        {"MovesLeft", [](S& scene, clip_ptr, auto cb) { scene.play_moves_left(0, cb); }},
        {"TimeLeft", [](S& scene, clip_ptr, auto cb) { scene.play_time_left(0, cb); }},
        {"Good", [](S& scene, clip_ptr, auto cb) { scene.play_good(0, cb); }},
        {"Clip", [](S& scene, clip_ptr clip, auto cb) { scene.play_clip(0, clip, cb); }},
        {"DropItem", [](S& scene, clip_ptr, auto cb) { scene.play_drop_item(0, cb); }},
        {"ClipAtPos",
         [](S& scene, clip_ptr clip, auto cb) {
             scene.play_clip_at(0, clip, {1, 2, 3}, 1, cb);
         }},
        {"LoopClip",
         [](S& scene, clip_ptr clip, auto cb) { scene.start_routine(scene.loop_clip_routine(0, false, clip, cb)); }},
    };
    return ops;
}

TEST_F(sound_master_scene, every_operation_plays_and_calls_back_once_the_clip_has_ended) {
    start();
    for (auto& [name, op] : all_operations()) {
        SCOPED_TRACE(name);
        out.clear();
        int calls = 0;
        op(sm(), half, [&] { ++calls; });
        EXPECT_EQ(out.plays_of("half"), 1);
        frame();
        EXPECT_EQ(calls, 0) << "still playing after 0.25 s";
        frame(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(temp_objects(), 0);
    }
}

TEST_F(sound_master_scene, with_sound_off_no_operation_plays_or_calls_back) {
    start();
    sm().sound_on(false);
    for (auto& [name, op] : all_operations()) {
        SCOPED_TRACE(name);
        out.clear();
        int calls = 0;
        op(sm(), half, [&] { ++calls; });
        frame(4);
        EXPECT_TRUE(out.events.empty());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(temp_objects(), 0);
        EXPECT_TRUE(sm().positional_sources.empty());
    }
}

TEST_F(sound_master_scene, an_eleventh_positional_request_is_dropped_until_one_of_the_ten_ends) {
    start();
    int calls = 0, eleventh = 0;
    sm().play_clip_at(0, quarter, {0, 0, 0}, 1, [&] { ++calls; });
    for (int i = 0; i < 9; ++i) sm().play_clip_at(0, one, {float(i), 0, 0}, 1, [&] { ++calls; });
    EXPECT_EQ(temp_objects(), 10);
    sm().play_clip_at(0, one, {0, 0, 0}, 1, [&] { ++eleventh; });
    EXPECT_EQ(temp_objects(), 10);
    EXPECT_EQ(out.plays_of("one"), 9);

    frame();  // the quarter-second clip ends: its object goes, its caller is called back
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(temp_objects(), 9);
    out.clear();
    sm().play_clip_at(0, one, {0, 0, 0}, 1, [&] { ++calls; });
    EXPECT_EQ(out.plays_of("one"), 1) << "room again for one more";
    EXPECT_EQ(temp_objects(), 10);

    frame(8);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(eleventh, 0) << "the dropped request never calls back";
    EXPECT_EQ(temp_objects(), 0);
    EXPECT_TRUE(sm().positional_sources.empty());
}

TEST_F(sound_master_scene, a_waiting_positional_request_counts_against_the_limit) {
    start();
    for (int i = 0; i < 10; ++i) sm().play_clip_at(1.0f, quarter, {0, 0, 0}, 1);
    EXPECT_EQ(out.plays_of("quarter"), 0);
    sm().play_clip_at(0, quarter, {0, 0, 0}, 1);
    EXPECT_EQ(out.plays_of("quarter"), 0);
    EXPECT_EQ(temp_objects(), 10);
}

TEST_F(sound_master_scene, two_one_shots_in_one_frame_share_the_source_and_call_back_when_the_second_ends) {
    start();
    int first = 0, second = 0;
    // The first clip is the longer one: both callbacks follow the second, shorter clip.
    sm().play_clip(0, one, [&] { ++first; });
    sm().play_clip(0, quarter, [&] { ++second; });
    EXPECT_EQ(out.events, (std::vector<std::string>{"play one", "stop one", "play quarter"}));
    EXPECT_EQ(own().clip, quarter);
    frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(sound_master_scene, a_delay_waits_for_frame_ends_adding_each_frame_length) {
    start();
    // Asked for during a frame of 0.25 s: that frame's length is the first addition, and the routine
    // resumes at the end of each frame until the sum reaches the delay.
    const struct {
        float delay;
        int frame_ends_waited;  // 0: played inside the call
    } cases[] = {{0.f, 0}, {0.25f, 1}, {0.5f, 2}, {0.6f, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.delay);
        out.clear();
        int waited = -1;
        rt.post([&, c] {
            sm().play_click(c.delay);
            if (out.plays_of("half") > 0) waited = 0;
        });
        for (int f = 1; f <= 5 && waited < 0; ++f) {
            frame();
            if (waited < 0 && out.plays_of("half") > 0) waited = f;
        }
        EXPECT_EQ(waited, c.frame_ends_waited);
        frame(3);
    }
}

TEST_F(sound_master_scene, a_missing_clip_plays_nothing_but_still_calls_back) {
    start();
    int one_shot = 0, positional = 0;
    sm().play_clip(0, one);
    sm().play_clip(0, nullptr, [&] { ++one_shot; });
    sm().play_clip_at(0.25f, nullptr, {0, 0, 0}, 1, [&] { ++positional; });
    EXPECT_EQ(temp_objects(), 1);
    frame();
    EXPECT_EQ(positional, 1) << "right after its delay";
    EXPECT_EQ(temp_objects(), 0);
    EXPECT_EQ(one_shot, 0) << "waits for the shared source to fall silent";
    frame(4);
    EXPECT_EQ(one_shot, 1);
}

TEST_F(sound_master_scene, without_any_source_the_one_shot_and_loop_routines_end_without_calling_back) {
    own_source = false;
    start();
    log_capture logs;
    int calls = 0;
    sm().play_click(0, [&] { ++calls; });
    sm().start_routine(sm().loop_clip_routine(0, true, half, [&] { ++calls; }));
    frame(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(logs.count_at(log_level::warning), 2);
    EXPECT_TRUE(out.events.empty());
}

TEST_F(sound_master_scene, a_looping_clip_plays_until_stopped_then_calls_back) {
    start();
    int calls = 0;
    sm().start_routine(sm().loop_clip_routine(0, true, quarter, [&] { ++calls; }));
    EXPECT_EQ(out.events, (std::vector<std::string>{"loop quarter"}));
    frame(8);
    EXPECT_EQ(calls, 0);
    sm().stop_loop_clip();
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(sound_master_scene, one_live_instance_a_second_controller_removes_its_object) {
    second_controller = true;
    rt.load_scene_now(0);
    auto* first = &sm();
    EXPECT_EQ(sound_master::instance.get(), first);
    frame();
    EXPECT_EQ(rt.find("copy"), nullptr);
    EXPECT_EQ(sound_master::instance.get(), first);
    EXPECT_EQ(rt.count_live<sound_master>(), 1);
}

TEST_F(sound_master_scene, the_next_scene_takes_the_instance_and_pending_routines_end_without_calling_back) {
    start();
    int calls = 0;
    sm().play_clip(0, one, [&] { ++calls; });
    sm().play_clip_at(0, one, {0, 0, 0}, 1, [&] { ++calls; });
    rt.load_scene(1);
    frame();
    ASSERT_TRUE(sound_master::instance);
    EXPECT_EQ(sound_master::instance.get(), &sm());
    frame(8);
    EXPECT_EQ(calls, 0);
}

}  // namespace
