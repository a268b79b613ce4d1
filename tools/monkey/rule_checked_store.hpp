#pragma once
// A preference store that checks every write against the game's rules for coins and progress,
// and passes everything on to the store beneath it (memory, or the real SQLite file).
#include <memory>
#include <string>
#include <vector>

#include "engine/preferences.hpp"

namespace monkey {

class rule_checked_store : public engine::preference_store {
public:
    rule_checked_store(std::unique_ptr<engine::preference_store> inner, int scene_count)
        : inner_(std::move(inner)), scene_count_(scene_count) {}

    int get_int(std::string_view key) const override { return inner_->get_int(key); }
    float get_float(std::string_view key) const override { return inner_->get_float(key); }
    bool has_key(std::string_view key) const override { return inner_->has_key(key); }
    void set_int(std::string_view key, int v) override;
    void set_float(std::string_view key, float v) override { inner_->set_float(key, v); }
    void flush() override { inner_->flush(); }
    std::map<std::string, value, std::less<>> snapshot() const override { return inner_->snapshot(); }

    // Puts another store beneath in the place of the one there, which is returned.
    std::unique_ptr<engine::preference_store> replace_inner(std::unique_ptr<engine::preference_store> next) {
        std::swap(next, inner_);
        return next;
    }

    // Coins credited by rewarded videos so far.
    int rewards() const { return rewards_; }
    const std::vector<std::string>& violations() const { return violations_; }
    void violation(std::string what) { violations_.push_back(std::move(what)); }

private:
    std::unique_ptr<engine::preference_store> inner_;
    int scene_count_;
    int rewards_ = 0;
    std::vector<std::string> violations_;
};

}  // namespace monkey
