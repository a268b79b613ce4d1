#include "engine/preferences.hpp"

namespace engine {

int memory_preference_store::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float memory_preference_store::get_float(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0;
}

bool memory_preference_store::has_key(std::string_view key) const { return values_.count(key) > 0; }

}  // namespace engine
