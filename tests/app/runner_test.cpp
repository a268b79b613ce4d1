#include <gtest/gtest.h>

#include "app/dump.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "support/process.hpp"

namespace {

test::process_result huroof(const std::vector<std::string>& args, const std::string& script = {}) {
    std::vector<std::string> argv{HUROOF_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_process(argv, script);
}

TEST(script_runner, a_good_script_drives_the_game_and_dumps_stable_lines) {
    const auto r = huroof({"--headless", "--script", "-"},
                          "# comments and blank lines are skipped\n"
                          "\n"
                          "load menu\n"
                          "frames 2\n"
                          "wait 0.5\n"
                          "log off\n"
                          "dump prefs\n"
                          "quit\n"
                          "this line is never read\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(script_runner, bad_lines_stop_with_their_line_number_and_status_2) {
    struct bad_case {
        std::string script;
        std::string message;
    };
    const bad_case cases[] = {
        {"frames 1\nfly away\n", "script line 2: unknown command 'fly'"},
        {"frames x\n", "script line 1: expected a frame count, got 'x'"},
        {"frames -3\n", "script line 1: frame count must be 0 or more"},
        {"\n\npress 10\n", "script line 3: 'press' takes X Y"},
        {"tap no_such_object\n", "script line 1: no active object named 'no_such_object'"},
        {"load game999\n", "script line 1: no scene 'game999'"},
        {"dump everything\n", "script line 1: 'dump' takes 'prefs', 'object NAME' or 'objects PREFIX'"},
        {"drag 1 2 3 4 0\n", "script line 1: STEPS must be 1 to 100000"},
        {"drag 1 2 3 4\n", "script line 1: 'drag' takes X1 Y1 X2 Y2 STEPS"},
        {"dump object no such thing\n", "script line 1: no object named 'no such thing'"},
        {"log maybe\n", "script line 1: 'log' takes on or off"},
        {"wait -1\n", "script line 1: seconds must be 0 or more"},
        {"wait inf\n", "script line 1: expected seconds, got 'inf'"},
        {"wait nan\n", "script line 1: expected seconds, got 'nan'"},
        {"wait 90000\n", "script line 1: seconds must be at most 3600"},
        {"frames 99999999\n", "script line 1: frame count must be at most 1000000"},
        {"tap " + std::string(5000, 'n') + "\n",
         "no active object named 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...'"},
        {std::string("tap a\x01"
                     "b\n"),
         "no active object named 'a\\x01b'"},
    };
    for (const auto& c : cases) {
        const auto r = huroof({"--headless", "--script", "-"}, c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
        EXPECT_LT(r.err.size(), 400u) << "an error line quotes little";
    }
}

TEST(script_runner, a_byte_order_mark_is_skipped_and_a_folder_is_not_a_script) {
    EXPECT_EQ(huroof({"--headless", "--script", "-"},
                     "\xEF\xBB\xBF"
                     "frames 1\ndump prefs\n")
                  .status,
              0);
    const auto r = huroof({"--headless", "--script", "/tmp"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read script /tmp"), std::string::npos) << r.err;
}

TEST(command_line, version_help_and_flags_with_equals) {
    auto r = huroof({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("huroof ")) << r.out;
    r = huroof({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* flag : {"--fullscreen", "--size", "--mute", "--font", "--prefs", "--scene", "--seed", "--headless",
                             "--script", "--screenshot", "--frames", "--ads", "--verbose", "--version", "--help"})
        EXPECT_NE(r.out.find(std::string("\n  ") + flag), std::string::npos) << flag << " is not listed";
    // "--flag=value" is "--flag value".
    r = huroof({"--headless", "--scene=3", "--script=-"}, "dump object level_number\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\u0663"), std::string::npos) << "level 3's number";  // Arabic-Indic 3
}

TEST(command_line, logs_say_only_warnings_unless_asked) {
    const std::string script = "frames 2\nclick hint_button\n";
    auto quiet = huroof({"--headless", "--scene", "1", "--script", "-"}, script);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << "a level start and a hint print nothing by default";
    auto verbose = huroof({"--headless", "--verbose", "--scene", "1", "--script", "-"}, script);
    EXPECT_NE(verbose.err.find("hideBannerAd"), std::string::npos) << verbose.err;
    auto logged = huroof({"--headless", "--scene", "1", "--script", "-"}, "log on\n" + script);
    EXPECT_NE(logged.err.find("hideBannerAd"), std::string::npos) << logged.err;
}

TEST(command_line, bad_flags_are_named) {
    struct flag_case {
        std::vector<std::string> args;
        std::string message;
    };
    const flag_case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--mute=yes"}, "--mute: takes no value, got 'yes'"},
        {{"--scene="}, "--scene: expected a number, got ''"},
        {{"--scene"}, "--scene: missing value"},
        {{"--scene", "two"}, "--scene: expected a number, got 'two'"},
        {{"--size", "540"}, "--size: expected WxH"},
        {{"--frames", "0"}, "--frames: must be 1 or more"},
        {{"--headless", "--scene", "9999"}, "--scene 9999"},
        {{"--headless", "--script", "/nonexistent/script.txt"}, "cannot read script"},
    };
    for (const auto& c : cases) {
        const auto r = huroof(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
    }
}

}  // namespace

namespace {

TEST(dumps, objects_and_prefs_print_stable_key_value_lines) {
    engine::runtime rt;
    rt.set_scene_list({{"s", [](engine::scene& scene) {
                            auto& o = scene.create("tile");
                            o.transform().position = {100, 200};
                            o.transform().size = {90, 90};
                            o.add<engine::image>("tile", engine::color32{176, 64, 176, 255});
                            o.add<engine::button>().interactable = false;
                            o.create_child("letter").add<engine::text>("x", 60, engine::colorf{218, 218, 218, 1});
                        }}});
    rt.load_scene_now(0);
    EXPECT_EQ(app::dump_object(*rt.find("tile")),
              "object=tile\nactive=1\nrect=100,200,90,90\ntint=rgba8(176,64,176,255)\nimage_enabled=1\n"
              "sprite=tile\ntext=x\ntext_color=rgbaf(218,218,218,1)\ninteractable=0\ncomponents=image,button\n");
    rt.prefs().set_int("coins", 40);
    rt.prefs().set_float("mk_volume", 0.5f);
    EXPECT_EQ(app::dump_prefs(rt.prefs()), "pref coins=40\npref mk_volume=0.5\n");
}

}  // namespace
