#include "modes/path/levels_info.hpp"

namespace modes::path {

std::vector<std::string> levels_info::words_temp1 = {"1-2-3-4-5", "8-9-10-11", "15-16", "17-18-19-20-21"};

}  // namespace modes::path
