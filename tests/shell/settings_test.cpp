// The settings card: the sound master's switches and volume, the music, and a second launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "audio/music.hpp"
#include "core/preference_keys.hpp"
#include "engine/sqlite_preferences.hpp"
#include "menu_fixture.hpp"
#include "shell/settings_panel.hpp"

using namespace engine;
namespace keys = core::keys;

namespace {

struct settings_world : test::menu_world {
    audio::sound_master& sounds() { return *audio::sound_master::instance.get(); }
    audio_source& music() { return object("sounds_manager").require<audio_source>(); }
    bool toggle_on(std::string_view name) { return rt.find_any(name)->require<image>().tint == core::colors::teal; }
    void open_settings() {
        touch.tap(object("settings_button").world_position());
        ASSERT_TRUE(object("settings_panel").active_self());
    }
};

TEST(settings, a_first_launch_stores_the_sound_masters_switches_and_volume) {
    settings_world w;
    w.open_menu(3);
    auto& prefs = w.rt.prefs();
    EXPECT_EQ(prefs.get_int(keys::sound_on), 1);
    EXPECT_EQ(prefs.get_int(keys::music_on), 1);
    ASSERT_TRUE(prefs.has_key(keys::volume));
    EXPECT_EQ(prefs.get_float(keys::volume), 1.f);
    EXPECT_EQ(prefs.get_int(keys::music_play), 1);
    w.open_settings();
    EXPECT_TRUE(w.toggle_on("sound_toggle"));
    EXPECT_TRUE(w.toggle_on("music_toggle"));
    EXPECT_EQ(w.object("volume_slider").require<slider>().value, 1.f);
}

TEST(settings, the_switches_and_the_slider_drive_the_sound_master_and_the_music) {
    settings_world w;
    w.open_menu(3);
    w.open_settings();
    auto& prefs = w.rt.prefs();

    w.touch.tap(w.object("sound_toggle").world_position());
    EXPECT_FALSE(w.sounds().sound_on());
    EXPECT_EQ(prefs.get_int(keys::sound_on), 0);
    EXPECT_FALSE(w.toggle_on("sound_toggle"));

    w.touch.tap(w.object("music_toggle").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 0);
    EXPECT_EQ(prefs.get_int(keys::music_on), 0);
    EXPECT_FALSE(w.music().is_playing());
    EXPECT_EQ(w.object("music_button").require<image>().sprite, "speaker_off") << "the top bar's switch agrees";
    EXPECT_FALSE(w.toggle_on("music_toggle"));

    // Three quarters of the slider: that volume for the clicks, and the music under them in step.
    auto& bar = w.object("volume_slider");
    w.touch.press(bar.world_position());
    w.touch.move(bar.world_position() + vec2{-bar.transform().size.x * 0.25f, 0});
    w.touch.release();
    EXPECT_NEAR(prefs.get_float(keys::volume), 0.75f, 1e-3);
    EXPECT_NEAR(w.sounds().volume(), 0.75f, 1e-3);
    EXPECT_NEAR(w.object("sound_master").require<audio_source>().volume(), 0.75f, 1e-3);
    EXPECT_NEAR(w.music().volume(), 0.75f * w.sounds().background_mix, 1e-3);

    w.touch.tap(w.object("settings_close").world_position());
    EXPECT_FALSE(w.rt.find_any("settings_panel")->active_self());
    // A quick second tap, as a double tap on the close would give, lands on nothing beneath.
    w.touch.tap(w.object("music_button").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 0);
    w.frames(30);  // past the close's guard
    // The top bar's music switch turns it back on, and the sound master's music flag with it.
    w.touch.tap(w.object("music_button").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 1);
    EXPECT_EQ(prefs.get_int(keys::music_on), 1);
    EXPECT_TRUE(w.music().is_playing());
}

TEST(settings, with_sound_effects_off_a_map_press_plays_no_click) {
    settings_world w;
    w.open_menu(3);
    w.open_settings();
    w.touch.tap(w.object("sound_toggle").world_position());
    w.touch.tap(w.object("settings_close").world_position());
    auto& click = w.object("sound_master").require<audio_source>();
    const int before = click.play_count();
    w.touch.tap(w.object("level_1").world_position());
    EXPECT_EQ(click.play_count(), before);
    EXPECT_EQ(shell::level_map::chosen_level, 1);
}

TEST(settings, are_kept_for_the_next_launch) {
    const auto file = std::filesystem::temp_directory_path() / ("huroof-settings-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    {
        settings_world w;
        w.rt.set_prefs(std::make_unique<sqlite_preference_store>(file));
        w.open_menu(3);
        w.open_settings();
        w.touch.tap(w.object("sound_toggle").world_position());
        w.touch.tap(w.object("music_toggle").world_position());
        w.touch.tap(w.object("volume_slider").world_position() + vec2{100, 0});
        w.touch.tap(w.object("settings_close").world_position());
    }
    settings_world w;
    w.rt.set_prefs(std::make_unique<sqlite_preference_store>(file));
    w.open_menu(3);
    const float expected = 0.5f - 100.f / w.rt.find_any("volume_slider")->transform().size.x;
    EXPECT_FALSE(w.sounds().sound_on());
    EXPECT_FALSE(w.sounds().music_on());
    EXPECT_NEAR(w.sounds().volume(), expected, 1e-3);
    EXPECT_NEAR(w.music().volume(), expected * w.sounds().background_mix, 1e-3);
    EXPECT_FALSE(w.music().is_playing());
    w.open_settings();
    EXPECT_FALSE(w.toggle_on("sound_toggle"));
    EXPECT_FALSE(w.toggle_on("music_toggle"));
    EXPECT_NEAR(w.object("volume_slider").require<slider>().value, expected, 1e-3);
    std::filesystem::remove(file);
}

}  // namespace
