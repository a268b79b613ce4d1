#include "app/script_runner.hpp"

#include <charconv>
#include <sstream>
#include <vector>

#include "app/dump.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace app {
namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

template <class T>
T parse_number(const std::string& s, int line, const char* what) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size())
        throw script_error(line, std::string("expected ") + what + ", got '" + s + "'");
    return v;
}

}  // namespace

void script_runner::frames(int n) {
    for (int i = 0; i < n; ++i) rt_.frame(step_);
}

engine::vec2 script_runner::centre_of(const std::string& name, int line) const {
    engine::game_object* o = rt_.find(name);
    if (!o) throw script_error(line, "no active object named '" + name + "'");
    return o->world_position();
}

void script_runner::run(std::istream& in) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) run_line(line, ++number);
}

void script_runner::run_line(const std::string& raw, int n) {
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = words_of(line);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    auto need = [&](std::size_t count, const char* shape) {
        if (w.size() != count) throw script_error(n, "'" + cmd + "' takes " + shape);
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
        if (index < 0 || index >= int(rt_.scene_list().size())) throw script_error(n, "no scene '" + w[1] + "'");
        rt_.load_scene(index);
        frames(2);  // the switch happens at the end of the first frame, the scene starts in the second
    } else if (cmd == "frames") {
        need(2, "a count");
        const int count = parse_number<int>(w[1], n, "a frame count");
        if (count < 0) throw script_error(n, "frame count must be 0 or more");
        frames(count);
    } else if (cmd == "wait") {
        need(2, "seconds");
        const double s = parse_number<double>(w[1], n, "seconds");
        if (s < 0) throw script_error(n, "seconds must be 0 or more");
        const double until = rt_.time().since_start + s - 1e-9;
        while (rt_.time().since_start < until) frames(1);
    } else if (cmd == "press" || cmd == "move") {
        need(3, "X Y");
        last_ = {parse_number<float>(w[1], n, "X"), parse_number<float>(w[2], n, "Y")};
        rt_.queue_input({cmd == "press" ? input_event::touch_down : input_event::touch_move, last_});
        frames(1);
    } else if (cmd == "release") {
        need(1, "nothing");
        rt_.queue_input({input_event::touch_up, last_});
        frames(1);
    } else if (cmd == "tap") {
        need(2, "an object name");
        last_ = centre_of(w[1], n);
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
        need(2, "an object name");
        engine::game_object* o = rt_.find(w[1]);
        if (!o) throw script_error(n, "no active object named '" + w[1] + "'");
        auto* b = o->get<engine::button>();
        if (!b) throw script_error(n, "'" + w[1] + "' has no button");
        if (b->interactable) b->click();
        frames(1);
    } else if (cmd == "dump") {
        if (w.size() == 2 && w[1] == "prefs") {
            out_ << dump_prefs(rt_.prefs());
        } else if (w.size() == 3 && w[1] == "object") {
            engine::game_object* o = rt_.find(w[2]);
            if (!o) throw script_error(n, "no active object named '" + w[2] + "'");
            out_ << dump_object(*o);
        } else {
            throw script_error(n, "'dump' takes 'prefs' or 'object NAME'");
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
    } else if (cmd == "quit") {
        need(1, "nothing");
        quit_ = true;
    } else {
        throw script_error(n, "unknown command '" + cmd + "'");
    }
}

}  // namespace app
