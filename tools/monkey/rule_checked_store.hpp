#pragma once
// A preference store that checks every write against the game's rules for coins and progress.
#include <string>
#include <vector>

#include "engine/preferences.hpp"

namespace monkey {

class rule_checked_store : public engine::memory_preference_store {
public:
    explicit rule_checked_store(int scene_count) : scene_count_(scene_count) {}

    void set_int(std::string_view key, int v) override;

    // Coins credited by rewarded videos so far.
    int rewards() const { return rewards_; }
    const std::vector<std::string>& violations() const { return violations_; }
    void violation(std::string what) { violations_.push_back(std::move(what)); }

private:
    int scene_count_;
    int rewards_ = 0;
    std::vector<std::string> violations_;
};

}  // namespace monkey
