#pragma once
#include <charconv>
#include <iostream>
#include <string_view>

// The icon tools' command line, TOOL SIZE FILE: the size, or 0 after saying how to call them.
inline int icon_size_from_args(int argc, char** argv, std::string_view tool) {
    int size = 0;
    if (argc == 3) {
        const std::string_view s = argv[1];
        std::from_chars(s.data(), s.data() + s.size(), size);
    }
    if (size < 16 || size > 1024) {
        std::cerr << "usage: " << tool << " SIZE FILE   (SIZE 16 to 1024)\n";
        return 0;
    }
    return size;
}
