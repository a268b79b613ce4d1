#pragma once
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace modes::path {

// A companion that path-search scenes may carry. It holds a sample word list that nothing reads.
class levels_info : public engine::component {
public:
    static std::vector<std::string> words_temp1;
    static const std::vector<std::string>& level_words() { return words_temp1; }
    std::string_view type_name() const override { return "levels_info"; }
};

}  // namespace modes::path
