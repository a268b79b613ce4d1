#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class log_level { debug, info, warning, error };

std::string_view to_string(log_level level);

// The diagnostic log: plain lines, never shown to the player.
void log(log_level level, std::string_view line);
inline void log_debug(std::string_view line) { log(log_level::debug, line); }
inline void log_info(std::string_view line) { log(log_level::info, line); }
inline void log_warning(std::string_view line) { log(log_level::warning, line); }
inline void log_error(std::string_view line) { log(log_level::error, line); }

// Outside text (a key, a script's word, a file's value) as a log or error line may quote it: at most
// `max` bytes (never splitting a UTF-8 letter, "..." after a cut), control bytes written \xNN, so
// a value can neither flood the log nor forge a line of its own.
std::string quoted_excerpt(std::string_view text, std::size_t max = 40);

// Where lines go; stderr by default. Returns the previous sink.
using log_sink = std::function<void(log_level, std::string_view)>;
log_sink set_log_sink(log_sink sink);
// Lines below this level are dropped; warnings and errors by default, everything with --verbose.
void set_log_threshold(log_level lowest);
log_level log_threshold();
// Everything (on) or errors only (off): the automation's `log on|off`.
void set_log_enabled(bool on);

// Collects every line while alive, whatever the threshold (tests), passing nothing on to stderr.
class log_capture {
public:
    log_capture();
    ~log_capture();
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;

    struct entry {
        log_level level;
        std::string line;
    };
    const std::vector<entry>& entries() const { return entries_; }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    int count_at(log_level level) const;
    void clear() { entries_.clear(); }

private:
    std::vector<entry> entries_;
    log_sink previous_;
    log_level previous_threshold_;
};

}  // namespace engine
