#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The persistent key-value store: integers and floats by text key.
// A missing key reads 0; reading a key as the other type reads 0 as well.
class preference_store {
public:
    virtual ~preference_store() = default;
    virtual int get_int(std::string_view key) const = 0;
    virtual float get_float(std::string_view key) const = 0;
    virtual bool has_key(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    // Makes every write so far durable at once.
    virtual void flush() = 0;

    using value = std::variant<int, float>;
    // Every key and value, in key order (dumps).
    virtual std::map<std::string, value, std::less<>> snapshot() const = 0;
};

// Keeps everything in memory: headless runs without a file never touch a player's progress.
class memory_preference_store : public preference_store {
public:
    int get_int(std::string_view key) const override;
    float get_float(std::string_view key) const override;
    bool has_key(std::string_view key) const override;
    void set_int(std::string_view key, int v) override { values_[std::string(key)] = v; }
    void set_float(std::string_view key, float v) override { values_[std::string(key)] = v; }
    void flush() override { ++flushes_; }
    std::map<std::string, value, std::less<>> snapshot() const override { return values_; }
    int flush_count() const { return flushes_; }

protected:
    std::map<std::string, value, std::less<>> values_;
    int flushes_ = 0;
};

}  // namespace engine
