#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"
#include "engine/log.hpp"

namespace {

// SDL hands the window title to X11 in the locale's encoding, so the locale must be set before a
// window exists, and must be UTF-8 for the Arabic title: the player's own, or C.UTF-8 when theirs
// is not UTF-8. Numbers keep the C form, so flags and files read the same everywhere.
void use_utf8_locale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

int main(int argc, char** argv) {
    use_utf8_locale();
    app::options flags;
    try {
        flags = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::usage_error& error) {
        std::cerr << "huroof: " << error.what() << "\nrun 'huroof --help' for the list of flags\n";
        return 2;
    }
    if (flags.help) {
        std::cout << app::usage();
        return 0;
    }
    if (flags.version) {
        std::cout << app::version_line() << "\n";
        return 0;
    }
    if (flags.verbose) engine::set_log_threshold(engine::log_level::debug);
    return app::run(flags);
}
