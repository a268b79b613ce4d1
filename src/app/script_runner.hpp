#pragma once
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/runtime.hpp"

namespace app {

// A script line that cannot run; the runner stops with its line number.
class script_error : public std::runtime_error {
public:
    script_error(int line, const std::string& what)
        : std::runtime_error("script line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Drives a runtime from a script, one command a line ('#' starts a comment):
//   load SCENE | frames N | wait SECONDS | press X Y | move X Y | release
//   drag X1 Y1 X2 Y2 STEPS | tap NAME | trace NAME NAME ... | click NAME
//   key back|space | dump prefs | dump object NAME | dump objects PREFIX | screenshot PATH
//   log on|off | quit
// Pointer commands act like a finger on a touch screen, in canvas units; each event runs one
// frame. NAME and PREFIX run to the end of the line, so they may hold spaces (trace takes tile
// names, which have none). `dump object` shows hidden objects too, with active=0.
class script_runner {
public:
    using screenshot_fn = std::function<void(engine::runtime&, const std::string& path)>;
    // Runs one frame of the given length (the runtime's own, or a window's); false when no more
    // frames can run (the window was closed), which ends the script there.
    using frame_fn = std::function<bool(double seconds)>;

    script_runner(engine::runtime& rt, std::ostream& out, double frame_seconds = 1.0 / 60.0)
        : rt_(rt), out_(out), step_(frame_seconds), frame_([&rt](double seconds) {
              rt.frame(seconds);
              return true;
          }) {}
    void set_screenshot(screenshot_fn fn) { screenshot_ = std::move(fn); }
    void set_frame(frame_fn fn) { frame_ = std::move(fn); }

    // Runs to the end or to `quit`; throws script_error on a bad line.
    void run(std::istream& in);
    void run_line(const std::string& line, int number);
    bool quit_requested() const { return quit_; }
    // The frames stopped (a closed window) before the script's end.
    bool cut_short() const { return cut_short_; }

    // Bounds on what one line may ask for, so a typo cannot run for ever.
    static constexpr int max_frames = 1'000'000;
    static constexpr double max_wait_seconds = 3600;
    // Bytes in one line: names and traces take a few hundred.
    static constexpr std::size_t max_line_bytes = std::size_t(64) * 1024;

private:
    // A line as its command sees it: its words (the command first), the rest of the line after the
    // command (a name that may hold spaces), and its number.
    struct script_line {
        const std::vector<std::string>& words;
        const std::string& rest;
        int number;
    };
    // One command of the script language: its name, what it takes (for the message when a line
    // gets that wrong), how many words its line has with the command (0: a name to the end of the
    // line, which must not be empty), and what runs it.
    struct command {
        std::string_view name;
        std::string_view takes;
        std::size_t words;
        void (script_runner::*run)(const script_line&);
    };
    static std::span<const command> commands();

    void load(const script_line& line);
    void run_frames(const script_line& line);
    void wait(const script_line& line);
    void press_or_move(const script_line& line);
    void release(const script_line& line);
    void drag(const script_line& line);
    void tap(const script_line& line);
    void trace(const script_line& line);
    void click(const script_line& line);
    void dump(const script_line& line);
    void screenshot(const script_line& line);
    void logging(const script_line& line);
    void key(const script_line& line);
    void quit(const script_line& line);

    void frames(int count);
    // A pointer event where the finger is now, and the frame that handles it.
    void touch(engine::input_event::kind_t kind, engine::vec2 at);
    engine::vec2 centre_of(const std::string& name, int line) const;

    engine::runtime& rt_;
    std::ostream& out_;
    double step_;
    frame_fn frame_;
    screenshot_fn screenshot_;
    engine::vec2 last_{};
    bool quit_ = false;
    bool cut_short_ = false;
};

}  // namespace app
