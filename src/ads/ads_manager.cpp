#include "ads/ads_manager.hpp"

#include "ads/ad_overlays.hpp"
#include "core/coin_purchase.hpp"
#include "core/colors.hpp"
#include "core/level_frame.hpp"
#include "core/preference_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace ads {

engine::component_ref<manager> manager::instance;
std::shared_ptr<engine::banner_ad> manager::banner;
std::shared_ptr<engine::interstitial_ad> manager::interstitial;
engine::rewarded_video_ad* manager::rewarded_video = nullptr;

manager::manager()
    : app_id(HUROOF_AD_APP_ID),
      banner_unit(HUROOF_AD_BANNER_ID),
      interstitial_unit(HUROOF_AD_INTERSTITIAL_ID),
      rewarded_unit(HUROOF_AD_REWARDED_ID) {}

void manager::reset_class_state() {
    instance.reset();
    banner.reset();
    interstitial.reset();
    rewarded_video = nullptr;
}

engine::ads_sdk& manager::sdk() const {
    auto* sdk = rt().service<engine::ads_sdk>();
    if (!sdk) throw engine::missing_object("advertising SDK");
    return *sdk;
}

void manager::awake() {
    if (instance) {
        // Removed at once, so a lookup of "ads" later in this frame finds only the first one.
        rt().destroy(object(), engine::when::now);
        return;
    }
    rt().make_persistent(object());
    instance = this;
}

void manager::start() {
    sdk().initialize(app_id);
    load_rewarded_video();
    load_interstitial();
    show_banner();
    engine::component_ref<manager> self(this);
    interstitial->opening.add([self] {
        if (auto* live = self.get())
            live->rt().dispatch(live, "interstitial opening", [live] { live->on_interstitial_loaded(); });
    });
    interstitial->closed.add([self] {
        if (auto* live = self.get())
            live->rt().dispatch(live, "interstitial closed", [live] { live->on_interstitial_closed(); });
    });
    rewarded_video->rewarded.add([self](const std::string& type, double amount) {
        if (auto* live = self.get()) live->rt().dispatch(live, "reward", [&] { live->on_reward_event(type, amount); });
    });
    rewarded_video->closed.add([self](bool ran_to_end) {
        if (auto* live = self.get())
            live->rt().dispatch(live, "video closed", [&] { live->on_video_closed(ran_to_end); });
    });
}

void manager::show_banner() {
    // The previous banner is let go: only one is ever on screen.
    if (banner) banner->destroy();
    banner = sdk().create_banner(banner_unit, 320, 50,
                                 banner_on_top ? engine::banner_position::top : engine::banner_position::bottom);
    banner->load(engine::ad_request{});
    banner->show();
}

void manager::hide_banner() {
    if (!banner) throw engine::missing_object("banner");
    banner->hide();
}

void manager::destroy_banner() {
    if (!banner) throw engine::missing_object("banner");
    banner->destroy();
}

void manager::load_interstitial() {
    interstitial = sdk().create_interstitial(interstitial_unit);
    interstitial->load(engine::ad_request{});
}

void manager::show_interstitial() {
    if (interstitial && interstitial->is_loaded())
        interstitial->show();
    else
        load_interstitial();
}

void manager::load_rewarded_video() {
    rewarded_video = &sdk().rewarded_video();
    rewarded_video->load(engine::ad_request{}, rewarded_unit);
}

bool manager::show_rewarded_video() {
    if (rewarded_video && rewarded_video->is_loaded()) {
        rewarded_video->show();
        reward_owed_ = true;
        return true;
    }
    load_rewarded_video();
    return false;
}

void manager::on_video_closed(bool ran_to_end) {
    if (ran_to_end) return;  // its reward reloads once paid
    reward_owed_ = false;
    load_rewarded_video();
}

void manager::on_reward_event(const std::string& type, double amount) {
    if (!reward_owed_) {
        engine::log_info("reward event for a video already paid for; ignored");
        return;
    }
    reward_owed_ = false;
    on_rewarded_video(type, amount);
}

void manager::on_interstitial_loaded() { engine::log_info("OnAdLoaded event received."); }
void manager::on_interstitial_closed() { engine::log_info("OnAdLoaded event received."); }

void manager::on_rewarded_video(const std::string&, double) {
    if (pending_reward == "adsvid") {
        auto& prefs = rt().prefs();
        const int coins = core::changed_balance(prefs.get_int(core::keys::coins), 10);
        prefs.set_int(core::keys::coins, coins);
        // The credit is durable before anything else can fail.
        prefs.flush();
        require("Text_coins").require<engine::text>().content = std::to_string(coins);
    }
    load_rewarded_video();
}

watch_button& attach_watch_button(engine::game_object& button) {
    auto& watch = button.add<watch_button>();
    auto* button_widget = button.get<engine::button>();
    if (!button_widget) button_widget = &button.add<engine::button>();
    engine::component_ref<watch_button> ref(&watch);
    button_widget->on_click.push_back([ref] {
        if (auto* live = ref.get()) live->watch();
    });
    return watch;
}

void install_watch_wiring() {
    core::frame_behaviours().watch = [](engine::game_object& button) { attach_watch_button(button); };
}

void watch_button::watch() {
    require<manager>("ads").set_pending_reward("adsvid");
    const bool shown = require<manager>("ads").show_rewarded_video();
    engine::log_info(core::ad_log_line("showRewardVideo"));
    if (!shown) show_no_video_notice(rt());
}

namespace {
class notice_timer : public engine::component {
public:
    static constexpr double shown_seconds = 2.5;
    void restart() {
        cancel_invokes();
        invoke_after(shown_seconds, [this] { rt().destroy(object()); });
    }
    std::string_view type_name() const override { return "notice_timer"; }
};
}  // namespace

void show_no_video_notice(engine::runtime& rt) {
    if (auto* shown = rt.find("no_video_notice")) {
        shown->require<notice_timer>().restart();
        return;
    }
    auto& root = rt.create("no_video_notice");
    // Over the level's end panel, under the ads themselves.
    root.layer = fullscreen_ad_layer - 1;
    root.transform().position = {engine::canvas_size.x * 0.5f, engine::canvas_size.y - 470};
    root.transform().size = {900, 150};
    root.add<engine::image>("panel", core::colors::card).raycast_target = false;  // taps go through
    engine::build::label(root, "no_video_text", {0, 0}, {840, 110}, no_video_text, 50, core::colors::ink,
                         engine::font_face::title);
    root.add<notice_timer>().restart();
}

void install_level_hooks() {
    auto& hooks = core::ad_hooks();
    hooks.hide_banner = [](engine::component& asker) { asker.require<manager>("ads").hide_banner(); };
    hooks.show_interstitial = [](engine::component& asker) { asker.require<manager>("ads").show_interstitial(); };
}

}  // namespace ads
