#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The advertising SDK, reduced to what the ads manager relies on. Every event handler is called
// on the main thread: an implementation whose events arrive elsewhere hands them over first
// (runtime::post).
struct ad_request {};  // no targeting

enum class banner_position { top, bottom };

template <class... Args>
class ad_event {
public:
    void add(std::function<void(Args...)> h) { handlers_.push_back(std::move(h)); }
    void raise(Args... args) const {
        const auto copy = handlers_;
        for (auto& h : copy) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

class banner_ad {
public:
    virtual ~banner_ad() = default;
    virtual void load(const ad_request& r) = 0;
    // A shown banner appears once loaded; hiding keeps it for the next show.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class interstitial_ad {
public:
    virtual ~interstitial_ad() = default;
    virtual void load(const ad_request& r) = 0;
    // Turns false once the ad has been shown: each interstitial shows at most once.
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    ad_event<> opening;
    ad_event<> closed;
};

class rewarded_video_ad {
public:
    virtual ~rewarded_video_ad() = default;
    virtual void load(const ad_request& r, std::string_view unit_id) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    // Raised when the player has earned the reward (closing early raises nothing).
    ad_event<std::string, double> rewarded;
    // Raised when the video goes: true when it ran to its end (its reward follows), false when the
    // player closed it early.
    ad_event<bool> closed;
};

class ads_sdk {
public:
    virtual ~ads_sdk() = default;
    virtual void initialize(std::string_view app_id) = 0;
    virtual std::shared_ptr<banner_ad> create_banner(std::string_view unit_id, int width, int height,
                                                     banner_position pos) = 0;
    virtual std::shared_ptr<interstitial_ad> create_interstitial(std::string_view unit_id) = 0;
    // The SDK's single rewarded-video object.
    virtual rewarded_video_ad& rewarded_video() = 0;
};

}  // namespace engine
