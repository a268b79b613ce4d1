// One mode's level file broken: the game still starts, the other modes play, and the broken mode's
// section on the map says it cannot be played while the log names the file and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/process.hpp"

namespace fs = std::filesystem;

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The game installed in a folder of its own, beside a copy of its levels.
struct installed_copy : testing::Test {
    const fs::path dir = fs::path(testing::TempDir()) / ("broken_levels_" + std::to_string(::getpid()));
    const fs::path binary = dir / "bin" / "huroof";
    const fs::path levels = dir / "bin" / "assets" / "levels";

    void SetUp() override {
        fs::create_directories(binary.parent_path());
        fs::copy_file(HUROOF_BINARY, binary);
        fs::copy(fs::path(HUROOF_SOURCE_DIR) / "assets", binary.parent_path() / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(installed_copy, a_broken_level_file_stops_only_its_own_mode) {
    const fs::path fill_in = levels / "fill_in.json";
    struct broken_case {
        const char* what;
        std::function<void()> breakage;
        std::string reason;
    };
    const broken_case cases[] = {
        {"a folder in its place", [&] { fs::remove(fill_in), fs::create_directory(fill_in); }, ": is not a file"},
        {"cut off", [&] { std::ofstream(fill_in) << "{\"levels\": ["; }, ": not valid JSON"},
        {"missing", [&] { fs::remove_all(fill_in); }, ": is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(fill_in);
        fs::copy_file(fs::path(HUROOF_SOURCE_DIR) / "assets" / "levels" / "fill_in.json", fill_in);
        c.breakage();
        const auto r = test::run_process({binary.string(), "--headless", "--script", "-"},
                                         "wait 6\ndump object unplayable_text\ndump object level_30\n"
                                         "load 30\ndump object play_level\n"      // refused: still the menu
                                         "load 53\ndump object level_number\n");  // another mode plays
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, "object=unplayable_text\nactive=1")) << r.out;
        EXPECT_TRUE(has(r.out, "object=level_30\n")) << r.out;
        EXPECT_TRUE(has(r.out.substr(r.out.find("object=level_30")), "interactable=0")) << r.out;
        EXPECT_TRUE(has(r.out, "object=play_level\nactive=1")) << "stayed on the menu: " << r.out;
        EXPECT_TRUE(has(r.out, "object=level_number\nactive=1")) << "line-marking plays: " << r.out;
        EXPECT_TRUE(has(r.err, fill_in.string() + c.reason)) << "the file and why: " << r.err;
        EXPECT_FALSE(has(r.err, "basic_filebuf")) << r.err;
    }
}

}  // namespace
