#include <iostream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    app::options o;
    try {
        o = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::usage_error& e) {
        std::cerr << "huroof: " << e.what() << "\n" << app::usage();
        return 2;
    }
    if (o.help) {
        std::cout << app::usage();
        return 0;
    }
    return app::run(o);
}
