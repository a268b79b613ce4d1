#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands an address to the platform (browser or store app); the game does not wait for the result.
class url_opener {
public:
    virtual ~url_opener() = default;
    virtual void open(std::string_view url) = 0;
};

// Keeps what was asked, opening nothing (headless runs and tests).
class recording_url_opener : public url_opener {
public:
    void open(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

}  // namespace engine
