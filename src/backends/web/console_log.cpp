/*
 * Installs a log sink that passes engine lines to JavaScript, where the level's number picks the
 * console method.
 */
#include "backends/web/console_log.hpp"

#include <emscripten.h>

#include <string>

#include "engine/log.hpp"

// JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, huroof_console, (int level, const char* line), {
    var text = 'huroof: ' + UTF8ToString(line);
    if (level >= 3) console.error(text);
    else if (level == 2) console.warn(text);
    else console.log(text);
});
// clang-format on

namespace web {

void log_to_console() {
    // A string_view need not end in the zero that UTF8ToString reads up to, hence the std::string
    // copy.
    engine::set_log_sink(
        [](engine::log_level level, std::string_view line) { huroof_console(int(level), std::string(line).c_str()); });
}

}  // namespace web
