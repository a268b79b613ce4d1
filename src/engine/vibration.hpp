#pragma once
#include <span>

namespace engine {

// The device's vibration motor, where the platform has one (a phone's browser), as a runtime
// service. A pattern alternates on and off times in milliseconds, starting with on.
class vibrator {
public:
    virtual ~vibrator() = default;
    virtual void vibrate(std::span<const int> pattern_ms) = 0;
};

// Keeps what was asked, shaking nothing (tests).
class recording_vibrator : public vibrator {
public:
    void vibrate(std::span<const int> pattern_ms) override {
        patterns.emplace_back(pattern_ms.begin(), pattern_ms.end());
    }
    std::vector<std::vector<int>> patterns;
};

}  // namespace engine
