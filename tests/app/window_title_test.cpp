// The window's title as a window manager reads it, on a real X server (Xvfb).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "../support/process.hpp"
#include "../support/x_server.hpp"

namespace {

// The id of the top-level window whose class is "huroof", or "" once `seconds` have passed.
std::string find_game_window(const std::string& display, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const auto r = test::run_process({"/usr/bin/xwininfo", "-display", display, "-root", "-children"});
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("(\"huroof\"") == std::string::npos) continue;
            const auto start = line.find("0x");
            if (start != std::string::npos) return line.substr(start, line.find(' ', start) - start);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

TEST(window_title, reads_as_utf8_to_a_window_manager_whatever_the_locale) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xwininfo", "/usr/bin/xprop"})
        ASSERT_EQ(::access(tool, X_OK), 0) << tool << " is missing: run scripts/install-deps (xvfb, x11-utils)";
    const std::string prefs = testing::TempDir() + "/window_title_prefs_" + std::to_string(::getpid()) + ".sqlite3";
    // Drawn in software without GL: the GL driver's JIT only slows a sanitized run and keeps
    // allocations the suppressions cannot name. A UTF-8 locale, and the plain C locale a service
    // or a bare shell may run with.
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        test::x_server x;  // one each, so no window of an earlier run can be taken for this one's
        ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
        test::background_process game({HUROOF_BINARY, "--mute", "--prefs", prefs, "--size", "270x480"},
                                      {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
                                       "SDL_FRAMEBUFFER_ACCELERATION=0", locale});
        ASSERT_TRUE(game.started());
        const std::string id = find_game_window(x.display, 20);
        ASSERT_FALSE(id.empty()) << "no game window appeared";
        // The title is set just after the window is made: give it a moment.
        test::process_result names;
        for (int tries = 0; tries < 30; ++tries) {
            names = test::run_process({"/usr/bin/xprop", "-display", x.display, "-id", id, "_NET_WM_NAME", "WM_NAME"},
                                      {}, {"LC_ALL=C.UTF-8"});
            if (names.out.find("_NET_WM_NAME(") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_NE(names.out.find("_NET_WM_NAME(UTF8_STRING) = \"Huroof \u2014 \u062d\u0631\u0648\u0641\"\n"),
                  std::string::npos)
            << names.out;
        EXPECT_NE(names.out.find("WM_NAME(UTF-8) = \"Huroof \u2014 \u062d\u0631\u0648\u0641\"\n"), std::string::npos)
            << names.out;
        EXPECT_EQ(game.stop(), 0) << "the game ends cleanly when asked to";
    }
    std::filesystem::remove(prefs);
}

}  // namespace
