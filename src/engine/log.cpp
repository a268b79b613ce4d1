#include "engine/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void to_stderr(log_level level, std::string_view line) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(to_string(level).size()), to_string(level).data(), int(line.size()),
                 line.data());
}

log_sink& sink() {
    static log_sink s = to_stderr;
    return s;
}
std::atomic<log_level> g_threshold = log_level::warning;
// Lines may come from other threads (the store's saves): one at a time, never interleaved.
std::recursive_mutex& sink_mutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace

std::string quoted_excerpt(std::string_view text, std::size_t max) {
    std::size_t cut = std::min(max, text.size());
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    for (unsigned char c : text.substr(0, cut)) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    if (cut < text.size()) out += "...";
    return out;
}

std::string_view to_string(log_level level) {
    switch (level) {
        case log_level::debug: return "debug";
        case log_level::info: return "info";
        case log_level::warning: return "warning";
        case log_level::error: return "error";
    }
    return "?";
}

void log(log_level level, std::string_view line) {
    if (level < g_threshold) return;
    const std::lock_guard lock(sink_mutex());
    if (sink()) sink()(level, line);
}

log_sink set_log_sink(log_sink s) {
    const std::lock_guard lock(sink_mutex());
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void set_log_threshold(log_level lowest) { g_threshold = lowest; }
log_level log_threshold() { return g_threshold; }
void set_log_enabled(bool on) { g_threshold = on ? log_level::debug : log_level::error; }

log_capture::log_capture() : previous_threshold_(g_threshold) {
    g_threshold = log_level::debug;
    previous_ = set_log_sink([this](log_level level, std::string_view s) {
        entries_.push_back({level, std::string(s)});
    });
}
log_capture::~log_capture() {
    set_log_sink(std::move(previous_));
    g_threshold = previous_threshold_;
}

bool log_capture::contains(std::string_view line) const { return count(line) > 0; }

int log_capture::count(std::string_view line) const {
    const std::lock_guard lock(sink_mutex());
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const entry& e) { return e.line == line; }));
}

int log_capture::count_at(log_level level) const {
    const std::lock_guard lock(sink_mutex());
    return int(std::count_if(entries_.begin(), entries_.end(), [&](const entry& e) { return e.level == level; }));
}

}  // namespace engine
