#pragma once
#include <optional>
#include <string_view>

namespace engine {

// A decimal number written the C way ("-12.5", "3", ".5", "1e3"), the whole text and nothing
// else: no spaces, no leading '+', no hexadecimal. Whatever the locale; null when the text is not
// such a number or it is out of a double's range. (The web's standard library has no
// floating-point from_chars.)
std::optional<double> parse_decimal(std::string_view text);

}  // namespace engine
