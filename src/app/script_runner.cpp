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
    const std::size_t b = rest.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const std::size_t e = rest.find_last_not_of(" \t\r");
    return rest.substr(b, e - b + 1);
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

std::string excerpt(std::string_view s) { return engine::quoted_excerpt(s); }

template <class T>
T parse_number(const std::string& s, int line, const char* what) {
    auto bad = [&] { return script_error(line, std::string("expected ") + what + ", got '" + excerpt(s) + "'"); };
    if constexpr (std::is_floating_point_v<T>) {
        const auto v = engine::parse_decimal(s);
        if (!v || !std::isfinite(T(*v))) throw bad();
        return T(*v);
    } else {
        T v{};
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc{} || p != s.data() + s.size()) throw bad();
        return v;
    }
}

}  // namespace

void script_runner::frames(int n) {
    for (int i = 0; i < n && !cut_short_; ++i)
        if (!frame_(step_)) cut_short_ = quit_ = true;
}

engine::vec2 script_runner::centre_of(const std::string& name, int line) const {
    engine::game_object* o = rt_.find(name);
    if (!o) throw script_error(line, "no active object named '" + excerpt(name) + "'");
    return o->world_position();
}

namespace {

// The next line of `in` without its newline; false at the end. A line longer than the bound stops
// the run, so an endless one (a pipe from /dev/zero) never fills the memory.
bool next_line(std::istream& in, std::string& line, int number) {
    line.clear();
    auto* buf = in.rdbuf();
    if (!buf) return false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        if (line.size() >= script_runner::max_line_bytes)
            throw script_error(number, "longer than " + std::to_string(script_runner::max_line_bytes) + " bytes");
        line += char(c);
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

void script_runner::run_line(const std::string& raw, int n) {
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = words_of(line);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    // Object names run to the end of the line: scene names such as "10. (1)" hold spaces.
    const std::string rest = rest_after(line, cmd);
    auto need = [&](std::size_t count, const char* shape) {
        if (w.size() != count) throw script_error(n, "'" + excerpt(cmd) + "' takes " + shape);
    };
    using engine::input_event;

    if (cmd == "load") {
        need(2, "a scene index or name");
        int index = rt_.scene_index_of(w[1]);
        if (index < 0) {
            int v = -1;
            auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), v);
            if (ec == std::errc{} && p == w[1].data() + w[1].size()) index = v;
        }
        if (index < 0 || index >= int(rt_.scene_list().size()))
            throw script_error(n, "no scene '" + excerpt(w[1]) + "'");
        rt_.load_scene(index);
        frames(2);  // the switch happens at the end of the first frame, the scene starts in the second
    } else if (cmd == "frames") {
        need(2, "a count");
        const int count = parse_number<int>(w[1], n, "a frame count");
        if (count < 0) throw script_error(n, "frame count must be 0 or more");
        if (count > max_frames) throw script_error(n, "frame count must be at most " + std::to_string(max_frames));
        frames(count);
    } else if (cmd == "wait") {
        need(2, "seconds");
        const double s = parse_number<double>(w[1], n, "seconds");
        if (s < 0) throw script_error(n, "seconds must be 0 or more");
        if (s > max_wait_seconds)
            throw script_error(n, "seconds must be at most " + std::to_string(int(max_wait_seconds)));
        const double until = rt_.time().since_start + s - 1e-9;
        while (rt_.time().since_start < until && !cut_short_) frames(1);
    } else if (cmd == "press" || cmd == "move") {
        need(3, "X Y");
        last_ = {parse_number<float>(w[1], n, "X"), parse_number<float>(w[2], n, "Y")};
        rt_.queue_input({cmd == "press" ? input_event::touch_down : input_event::touch_move, last_});
        frames(1);
    } else if (cmd == "release") {
        need(1, "nothing");
        rt_.queue_input({input_event::touch_up, last_});
        frames(1);
    } else if (cmd == "drag") {
        need(6, "X1 Y1 X2 Y2 STEPS");
        const engine::vec2 from{parse_number<float>(w[1], n, "X1"), parse_number<float>(w[2], n, "Y1")};
        const engine::vec2 to{parse_number<float>(w[3], n, "X2"), parse_number<float>(w[4], n, "Y2")};
        const int steps = parse_number<int>(w[5], n, "a step count");
        if (steps < 1 || steps > 100000) throw script_error(n, "STEPS must be 1 to 100000");
        // A finger: down, a continuous slide in equal steps, up where it stopped.
        last_ = from;
        rt_.queue_input({input_event::touch_down, last_});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            last_ = from + (to - from) * t;
            rt_.queue_input({input_event::touch_move, last_});
            frames(1);
        }
        rt_.queue_input({input_event::touch_up, last_});
        frames(1);
    } else if (cmd == "tap") {
        if (rest.empty()) throw script_error(n, "'tap' takes an object name");
        last_ = centre_of(rest, n);
        rt_.queue_input({input_event::touch_down, last_});
        frames(1);
        rt_.queue_input({input_event::touch_up, last_});
        frames(1);
    } else if (cmd == "trace") {
        if (w.size() < 2) throw script_error(n, "'trace' takes one or more object names");
        std::vector<engine::vec2> points;
        for (std::size_t i = 1; i < w.size(); ++i) points.push_back(centre_of(w[i], n));
        last_ = points.front();
        rt_.queue_input({input_event::touch_down, last_});
        frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            last_ = points[i];
            rt_.queue_input({input_event::touch_move, last_});
            frames(1);
        }
        rt_.queue_input({input_event::touch_up, last_});
        frames(1);
    } else if (cmd == "click") {
        if (rest.empty()) throw script_error(n, "'click' takes an object name");
        engine::game_object* o = rt_.find(rest);
        if (!o) throw script_error(n, "no active object named '" + excerpt(rest) + "'");
        auto* b = o->get<engine::button>();
        if (!b) throw script_error(n, "'" + excerpt(rest) + "' has no button");
        if (b->interactable) b->click();
        frames(1);
    } else if (cmd == "dump") {
        if (w.size() == 2 && w[1] == "prefs") {
            out_ << dump_prefs(rt_.prefs());
        } else if (w.size() >= 3 && w[1] == "object") {
            const std::string name = rest_after(rest, "object");
            // Hidden objects too: a script may ask whether a mark is still hidden.
            engine::game_object* o = rt_.find_any(name);
            if (!o) throw script_error(n, "no object named '" + excerpt(name) + "'");
            out_ << dump_object(*o);
        } else if (w.size() >= 3 && w[1] == "objects") {
            const std::string prefix = rest_after(rest, "objects");
            for (auto* o : rt_.find_all_starting(prefix)) out_ << dump_object(*o);
        } else {
            throw script_error(n, "'dump' takes 'prefs', 'object NAME' or 'objects PREFIX'");
        }
        out_.flush();
    } else if (cmd == "screenshot") {
        need(2, "a file path");
        if (!screenshot_) throw script_error(n, "screenshots need the SDL backend, which this build lacks");
        screenshot_(rt_, w[1]);
    } else if (cmd == "log") {
        need(2, "on or off");
        if (w[1] != "on" && w[1] != "off") throw script_error(n, "'log' takes on or off");
        engine::set_log_enabled(w[1] == "on");
    } else if (cmd == "key") {
        need(2, "back or space");
        if (w[1] != "back" && w[1] != "space") throw script_error(n, "'key' takes back or space");
        rt_.queue_input({input_event::key_down, last_, w[1] == "back" ? engine::key::back : engine::key::space});
        frames(2);  // the key's frame, and the frame of any switch it asked for
    } else if (cmd == "quit") {
        need(1, "nothing");
        quit_ = true;
    } else {
        throw script_error(n, "unknown command '" + excerpt(cmd) + "'");
    }
}

}  // namespace app
