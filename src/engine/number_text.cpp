#include "engine/number_text.hpp"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

namespace engine {
namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// -?(digits)(.digits)?([eE][+-]?digits)?, with digits on at least one side of the point.
bool decimal_shape(std::string_view text) {
    std::size_t at = 0;
    auto next_is = [&](auto... chars) { return at < text.size() && ((text[at] == chars) || ...); };
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && digit(text[at])) ++at;
        return at - from;
    };
    if (next_is('-')) ++at;
    std::size_t mantissa = digits();
    if (next_is('.')) {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (next_is('e', 'E')) {
        ++at;
        if (next_is('+', '-')) ++at;
        if (digits() == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
    if (!decimal_shape(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value)) return std::nullopt;  // out of range
    return value;
}

}  // namespace engine
