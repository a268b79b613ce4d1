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
    settings_world world;
    world.open_menu(3);
    auto& prefs = world.rt.prefs();
    EXPECT_EQ(prefs.get_int(keys::sound_on), 1);
    EXPECT_FALSE(prefs.has_key(keys::music_on)) << "one key holds the music switch: music_play";
    ASSERT_TRUE(prefs.has_key(keys::volume));
    EXPECT_EQ(prefs.get_float(keys::volume), 1.f);
    EXPECT_EQ(prefs.get_int(keys::music_play), 1);
    world.open_settings();
    EXPECT_TRUE(world.toggle_on("sound_toggle"));
    EXPECT_TRUE(world.toggle_on("music_toggle"));
    EXPECT_EQ(world.object("volume_slider").require<slider>().value, 1.f);
}

TEST(settings, the_switches_and_the_slider_drive_the_sound_master_and_the_music) {
    settings_world world;
    world.open_menu(3);
    world.open_settings();
    auto& prefs = world.rt.prefs();

    world.touch.tap(world.object("sound_toggle").world_position());
    EXPECT_FALSE(world.sounds().sound_on());
    EXPECT_EQ(prefs.get_int(keys::sound_on), 0);
    EXPECT_FALSE(world.toggle_on("sound_toggle"));

    world.touch.tap(world.object("music_toggle").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 0);
    EXPECT_FALSE(world.sounds().music_on());
    EXPECT_FALSE(world.music().is_playing());
    EXPECT_EQ(world.object("music_button").require<image>().sprite, "speaker_off") << "the top bar's switch agrees";
    EXPECT_FALSE(world.toggle_on("music_toggle"));

    // Three quarters of the slider: that volume for the clicks, and the music under them in step.
    auto& bar = world.object("volume_slider");
    world.touch.press(bar.world_position());
    world.touch.move(bar.world_position() + vec2{-bar.transform().size.x * 0.25f, 0});
    world.touch.release();
    EXPECT_NEAR(prefs.get_float(keys::volume), 0.75f, 1e-3);
    EXPECT_NEAR(world.sounds().volume(), 0.75f, 1e-3);
    EXPECT_NEAR(world.object("sound_master").require<audio_source>().volume(), 0.75f, 1e-3);
    EXPECT_NEAR(world.music().volume(), 0.75f * world.sounds().background_mix, 1e-3);

    world.touch.tap(world.object("settings_close").world_position());
    EXPECT_FALSE(world.rt.find_any("settings_panel")->active_self());
    // A quick second tap, as a double tap on the close would give, lands on nothing beneath.
    world.touch.tap(world.object("music_button").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 0);
    world.frames(30);  // past the close's guard
    // The top bar's music switch turns it back on, and the sound master reads the same switch.
    world.touch.tap(world.object("music_button").world_position());
    EXPECT_EQ(prefs.get_int(keys::music_play), 1);
    EXPECT_TRUE(world.sounds().music_on());
    EXPECT_FALSE(prefs.has_key(keys::music_on));
    EXPECT_TRUE(world.music().is_playing());
}

TEST(settings, with_sound_effects_off_a_map_press_plays_no_click) {
    settings_world world;
    world.open_menu(3);
    world.open_settings();
    world.touch.tap(world.object("sound_toggle").world_position());
    world.touch.tap(world.object("settings_close").world_position());
    auto& click = world.object("sound_master").require<audio_source>();
    const int before = click.play_count();
    world.touch.tap(world.object("level_1").world_position());
    EXPECT_EQ(click.play_count(), before);
    EXPECT_EQ(shell::level_map::chosen_level, 1);
}

TEST(settings, are_kept_for_the_next_launch) {
    const auto file = std::filesystem::temp_directory_path() / ("huroof-settings-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    {
        settings_world world;
        world.rt.set_prefs(std::make_unique<sqlite_preference_store>(file));
        world.open_menu(3);
        world.open_settings();
        world.touch.tap(world.object("sound_toggle").world_position());
        world.touch.tap(world.object("music_toggle").world_position());
        world.touch.tap(world.object("volume_slider").world_position() + vec2{100, 0});
        world.touch.tap(world.object("settings_close").world_position());
    }
    settings_world world;
    world.rt.set_prefs(std::make_unique<sqlite_preference_store>(file));
    world.open_menu(3);
    const float expected = 0.5f - 100.f / world.rt.find_any("volume_slider")->transform().size.x;
    EXPECT_FALSE(world.sounds().sound_on());
    EXPECT_FALSE(world.sounds().music_on());
    EXPECT_NEAR(world.sounds().volume(), expected, 1e-3);
    EXPECT_NEAR(world.music().volume(), expected * world.sounds().background_mix, 1e-3);
    EXPECT_FALSE(world.music().is_playing());
    world.open_settings();
    EXPECT_FALSE(world.toggle_on("sound_toggle"));
    EXPECT_FALSE(world.toggle_on("music_toggle"));
    EXPECT_NEAR(world.object("volume_slider").require<slider>().value, expected, 1e-3);
    std::filesystem::remove(file);
}

}  // namespace
