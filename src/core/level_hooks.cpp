#include "core/level_hooks.hpp"

namespace core {

level_hooks& ad_hooks() {
    static level_hooks hooks;
    return hooks;
}

void reset_ad_hooks() { ad_hooks() = {}; }

std::string ad_log_line(std::string_view operation) {
    return std::string(26, '-') + std::string(operation) + std::string(30, '-');
}

}  // namespace core
