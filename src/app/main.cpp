#include <iostream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"
#include "engine/log.hpp"

int main(int argc, char** argv) {
    app::options o;
    try {
        o = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::usage_error& e) {
        std::cerr << "huroof: " << e.what() << "\nrun 'huroof --help' for the list of flags\n";
        return 2;
    }
    if (o.help) {
        std::cout << app::usage();
        return 0;
    }
    if (o.version) {
        std::cout << app::version_line() << "\n";
        return 0;
    }
    if (o.verbose) engine::set_log_threshold(engine::log_level::debug);
    return app::run(o);
}
