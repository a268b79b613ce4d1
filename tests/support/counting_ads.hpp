#pragma once
// An ad SDK that counts what the ads manager asks of it; loads complete at once and no ad ever
// shows, so scene tests see exactly the banner hides and interstitials a level asks for.
#include <memory>
#include <string_view>

#include "engine/ads_sdk.hpp"

namespace test {

struct counting_ads : engine::ads_sdk {
    struct banner : engine::banner_ad {
        counting_ads* sdk;
        explicit banner(counting_ads* owner) : sdk(owner) {}
        void load(const engine::ad_request&) override {}
        void show() override { ++sdk->banner_shows; }
        void hide() override { ++sdk->banner_hides; }
        void destroy() override {}
    };
    struct interstitial : engine::interstitial_ad {
        counting_ads* sdk;
        bool loaded = false;
        explicit interstitial(counting_ads* owner) : sdk(owner) {}
        void load(const engine::ad_request&) override { loaded = true; }
        bool is_loaded() const override { return loaded; }
        void show() override {
            loaded = false;
            ++sdk->interstitial_shows;
        }
    };
    struct video : engine::rewarded_video_ad {
        void load(const engine::ad_request&, std::string_view) override {}
        bool is_loaded() const override { return false; }
        void show() override {}
    };
    int banner_shows = 0, banner_hides = 0, interstitial_shows = 0;
    video v;
    void initialize(std::string_view) override {}
    std::shared_ptr<engine::banner_ad> create_banner(std::string_view, int, int, engine::banner_position) override {
        return std::make_shared<banner>(this);
    }
    std::shared_ptr<engine::interstitial_ad> create_interstitial(std::string_view) override {
        return std::make_shared<interstitial>(this);
    }
    engine::rewarded_video_ad& rewarded_video() override { return v; }
};

}  // namespace test
