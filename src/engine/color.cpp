#include "engine/color.hpp"

#include <cstdio>

namespace engine {

std::string ui_color::describe() const {
    char buf[96];
    if (bytes_)
        std::snprintf(buf, sizeof buf, "rgba8(%d,%d,%d,%d)", b_.r, b_.g, b_.b, b_.a);
    else
        std::snprintf(buf, sizeof buf, "rgbaf(%g,%g,%g,%g)", double(f_.r), double(f_.g), double(f_.b), double(f_.a));
    return buf;
}

}  // namespace engine
