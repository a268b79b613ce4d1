#include "backends/web/link_opener.hpp"

#include <emscripten.h>

#include <string>

#include "engine/log.hpp"

// The browser allows a new tab while the activation of the tap lasts, which covers the frame that
// handles the tap.
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, huroof_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });
// clang-format on

namespace web {

void link_opener::open(std::string_view url) {
    if (url.empty()) {
        engine::log_warning("not opening an empty address");
        return;
    }
    huroof_open_tab(std::string(url).c_str());
}

}  // namespace web
