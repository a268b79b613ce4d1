#pragma once
// An X server of a test's own (Xvfb), on a display it picks.
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "process.hpp"

namespace test {

struct x_server {
    std::unique_ptr<background_process> process;
    std::string display;  // "" until it is ready

    x_server() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        process =
            std::make_unique<background_process>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen",
                                                                          "0", "640x960x24", "-nolisten", "tcp"},
                                                 std::vector<std::string>{}, ready[1]);
        ::close(ready[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (!number.empty()) display = ":" + number;
    }
};

}  // namespace test
