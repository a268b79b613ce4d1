#include "app/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <type_traits>
#include <vector>

#include "app/dump.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine/ui.hpp"

namespace app {
namespace {

// The line after its first word, without the spaces around it.
std::string rest_after(const std::string& line, const std::string& first) {
    const std::size_t at = line.find(first);
    std::string rest = line.substr(at + first.size());
    const std::size_t from = rest.find_first_not_of(" \t\r");
    if (from == std::string::npos) return {};
    const std::size_t last = rest.find_last_not_of(" \t\r");
    return rest.substr(from, last - from + 1);
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string s; in >> s;) words.push_back(s);
    return words;
}

std::string excerpt(std::string_view text) { return engine::quoted_excerpt(text); }

template <class T>
T parse_number(const std::string& text, int line, const char* what) {
    auto bad = [&] { return script_error(line, std::string("expected ") + what + ", got '" + excerpt(text) + "'"); };
    if constexpr (std::is_floating_point_v<T>) {
        const auto value = engine::parse_decimal(text);
        if (!value || !std::isfinite(T(*value))) throw bad();
        return T(*value);
    } else {
        T value{};
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || p != text.data() + text.size()) throw bad();
        return value;
    }
}

}  // namespace

void script_runner::frames(int count) {
    for (int i = 0; i < count && !cut_short_; ++i)
        if (!frame_(step_)) cut_short_ = quit_ = true;
}

engine::vec2 script_runner::centre_of(const std::string& name, int line) const {
    engine::game_object* found = rt_.find(name);
    if (!found) throw script_error(line, "no active object named '" + excerpt(name) + "'");
    return found->world_position();
}

namespace {

// The next line of `in` without its newline; false at the end. A line longer than the bound stops
// the run, so an endless one (a pipe from /dev/zero) never fills the memory.
bool next_line(std::istream& in, std::string& line, int number) {
    line.clear();
    auto* buf = in.rdbuf();
    if (!buf) return false;
    for (;;) {
        const int next = buf->sbumpc();
        if (next == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (next == '\n') return true;
        if (line.size() >= script_runner::max_line_bytes)
            throw script_error(number, "longer than " + std::to_string(script_runner::max_line_bytes) + " bytes");
        line += char(next);
    }
}

}  // namespace

void script_runner::run(std::istream& in) {
    std::string line;
    int number = 0;
    while (!quit_ && next_line(in, line, number + 1)) {
        // A byte order mark, as some editors write at the start of a file.
        if (number == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        run_line(line, ++number);
        // The game itself may end the run (the back key on the menu).
        if (rt_.quit_requested()) quit_ = true;
    }
    if (in.bad()) throw script_error(number + 1, "the script cannot be read");
}

std::span<const script_runner::command> script_runner::commands() {
    // The script language, one command a line.
    static constexpr command table[] = {
        {"load", "a scene index or name", 2, &script_runner::load},
        {"frames", "a count", 2, &script_runner::run_frames},
        {"wait", "seconds", 2, &script_runner::wait},
        {"press", "X Y", 3, &script_runner::press_or_move},
        {"move", "X Y", 3, &script_runner::press_or_move},
        {"release", "nothing", 1, &script_runner::release},
        {"drag", "X1 Y1 X2 Y2 STEPS", 6, &script_runner::drag},
        {"tap", "an object name", 0, &script_runner::tap},
        {"trace", "one or more object names", 0, &script_runner::trace},
        {"click", "an object name", 0, &script_runner::click},
        {"dump", "'prefs', 'object NAME' or 'objects PREFIX'", 0, &script_runner::dump},
        {"screenshot", "a file path", 2, &script_runner::screenshot},
        {"log", "on or off", 2, &script_runner::logging},
        {"key", "back or space", 2, &script_runner::key},
        {"quit", "nothing", 1, &script_runner::quit},
    };
    return table;
}

void script_runner::run_line(const std::string& raw, int count) {
    const std::string line = raw.substr(0, raw.find('#'));
    const auto words = words_of(line);
    if (words.empty()) return;
    const std::string& name = words[0];
    for (const auto& c : commands()) {
        if (c.name != name) continue;
        // Object names run to the end of the line: scene names such as "10. (1)" hold spaces.
        const std::string rest = rest_after(line, name);
        if (c.words == 0 ? rest.empty() : words.size() != c.words)
            throw script_error(count, "'" + excerpt(name) + "' takes " + std::string(c.takes));
        (this->*c.run)({words, rest, count});
        return;
    }
    throw script_error(count, "unknown command '" + excerpt(name) + "'");
}

void script_runner::touch(engine::input_event::kind_t kind, engine::vec2 at) {
    last_ = at;
    rt_.queue_input({kind, last_});
    frames(1);
}

void script_runner::load(const script_line& line) {
    const std::string& scene = line.words[1];
    int index = rt_.scene_index_of(scene);
    if (index < 0) {
        int number = -1;
        auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
        if (ec == std::errc{} && end == scene.data() + scene.size()) index = number;
    }
    if (index < 0 || index >= int(rt_.scene_list().size()))
        throw script_error(line.number, "no scene '" + excerpt(scene) + "'");
    rt_.load_scene(index);
    frames(2);  // the switch happens at the end of the first frame, the scene starts in the second
    // A jump, not a tap on the old screen: the new one takes the next line's input at once.
    rt_.router().end_guards();
}

void script_runner::run_frames(const script_line& line) {
    const int count = parse_number<int>(line.words[1], line.number, "a frame count");
    if (count < 0) throw script_error(line.number, "frame count must be 0 or more");
    if (count > max_frames)
        throw script_error(line.number, "frame count must be at most " + std::to_string(max_frames));
    frames(count);
}

void script_runner::wait(const script_line& line) {
    const double seconds = parse_number<double>(line.words[1], line.number, "seconds");
    if (seconds < 0) throw script_error(line.number, "seconds must be 0 or more");
    if (seconds > max_wait_seconds)
        throw script_error(line.number, "seconds must be at most " + std::to_string(int(max_wait_seconds)));
    const double until = rt_.time().since_start + seconds - 1e-9;
    while (rt_.time().since_start < until && !cut_short_) frames(1);
}

void script_runner::press_or_move(const script_line& line) {
    const engine::vec2 at{parse_number<float>(line.words[1], line.number, "X"),
                          parse_number<float>(line.words[2], line.number, "Y")};
    touch(line.words[0] == "press" ? engine::input_event::touch_down : engine::input_event::touch_move, at);
}

void script_runner::release(const script_line&) { touch(engine::input_event::touch_up, last_); }

void script_runner::drag(const script_line& line) {
    const auto number = [&line](std::size_t k, const char* what) {
        return parse_number<float>(line.words[k], line.number, what);
    };
    const engine::vec2 from{number(1, "X1"), number(2, "Y1")};
    const engine::vec2 to{number(3, "X2"), number(4, "Y2")};
    const int steps = parse_number<int>(line.words[5], line.number, "a step count");
    if (steps < 1 || steps > 100000) throw script_error(line.number, "STEPS must be 1 to 100000");
    // A finger: down, a continuous slide in equal steps, up where it stopped.
    touch(engine::input_event::touch_down, from);
    for (int i = 1; i <= steps; ++i)
        touch(engine::input_event::touch_move, from + (to - from) * (float(i) / float(steps)));
    touch(engine::input_event::touch_up, last_);
}

void script_runner::tap(const script_line& line) {
    const engine::vec2 at = centre_of(line.rest, line.number);
    touch(engine::input_event::touch_down, at);
    touch(engine::input_event::touch_up, at);
}

void script_runner::trace(const script_line& line) {
    std::vector<engine::vec2> points;
    for (std::size_t i = 1; i < line.words.size(); ++i) points.push_back(centre_of(line.words[i], line.number));
    touch(engine::input_event::touch_down, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) touch(engine::input_event::touch_move, points[i]);
    touch(engine::input_event::touch_up, last_);
}

void script_runner::click(const script_line& line) {
    engine::game_object* found = rt_.find(line.rest);
    if (!found) throw script_error(line.number, "no active object named '" + excerpt(line.rest) + "'");
    auto* button = found->get<engine::button>();
    if (!button) throw script_error(line.number, "'" + excerpt(line.rest) + "' has no button");
    if (button->interactable) button->click();
    frames(1);
}

void script_runner::dump(const script_line& line) {
    const auto& words = line.words;
    if (words.size() == 2 && words[1] == "prefs") {
        out_ << dump_prefs(rt_.prefs());
    } else if (words.size() >= 3 && words[1] == "object") {
        const std::string name = rest_after(line.rest, "object");
        // Hidden objects too: a script may ask whether a mark is still hidden.
        engine::game_object* found = rt_.find_any(name);
        if (!found) throw script_error(line.number, "no object named '" + excerpt(name) + "'");
        out_ << dump_object(*found);
    } else if (words.size() >= 3 && words[1] == "objects") {
        const std::string prefix = rest_after(line.rest, "objects");
        for (auto* o : rt_.find_all_starting(prefix)) out_ << dump_object(*o);
    } else {
        throw script_error(line.number, "'dump' takes 'prefs', 'object NAME' or 'objects PREFIX'");
    }
    out_.flush();
}

void script_runner::screenshot(const script_line& line) {
    if (!screenshot_) throw script_error(line.number, "screenshots need the SDL backend, which this build lacks");
    screenshot_(rt_, line.words[1]);
}

void script_runner::logging(const script_line& line) {
    if (line.words[1] != "on" && line.words[1] != "off") throw script_error(line.number, "'log' takes on or off");
    engine::set_log_enabled(line.words[1] == "on");
}

void script_runner::key(const script_line& line) {
    const std::string& which = line.words[1];
    if (which != "back" && which != "space") throw script_error(line.number, "'key' takes back or space");
    rt_.queue_input({engine::input_event::key_down, last_, which == "back" ? engine::key::back : engine::key::space});
    frames(2);  // the key's frame, and the frame of any switch it asked for
}

void script_runner::quit(const script_line&) { quit_ = true; }

}  // namespace app
