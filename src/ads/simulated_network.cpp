#include "ads/simulated_network.hpp"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads/ad_overlays.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine/runtime.hpp"
#include "engine/threads.hpp"
#include "engine/ui.hpp"

namespace ads {

// --- settings -------------------------------------------------------------------------------------

namespace {

double seconds_or_fraction(std::string_view key, std::string_view text) {
    const auto value = engine::parse_decimal(text);
    if (!value || !std::isfinite(*value))
        throw std::invalid_argument(std::string(key) + ": expected a number, got '" + std::string(text) + "'");
    return *value;
}

}  // namespace

network_settings parse_network_settings(std::string_view text) {
    network_settings settings;
    bool seen_latency = false, seen_fill = false, seen_video = false;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (item.empty()) throw std::invalid_argument("empty item in '" + std::string(text) + "'");
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            throw std::invalid_argument("expected KEY=VALUE, got '" + std::string(item) + "'");
        const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        auto once = [&](bool& seen) {
            if (seen) throw std::invalid_argument(std::string(key) + " given twice");
            seen = true;
        };
        if (key == "latency") {
            once(seen_latency);
            settings.latency = seconds_or_fraction(key, value);
            if (settings.latency < 0) throw std::invalid_argument("latency: must be 0 or more seconds");
        } else if (key == "fill") {
            once(seen_fill);
            settings.fill = seconds_or_fraction(key, value);
            if (settings.fill < 0 || settings.fill > 1)
                throw std::invalid_argument("fill: must be a fraction from 0 to 1");
        } else if (key == "video") {
            once(seen_video);
            settings.video_seconds = seconds_or_fraction(key, value);
            if (settings.video_seconds <= 0) throw std::invalid_argument("video: must be more than 0 seconds");
        } else {
            throw std::invalid_argument("unknown setting '" + std::string(key) + "' (latency, fill, video)");
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return settings;
}

namespace detail {

// --- the worker and its timer queue ----------------------------------------------------------------

// Delayed calls on this object tell the worker that engine time has moved on.
class network_clock : public engine::component {
public:
    std::string_view type_name() const override { return "network_clock"; }
};

class network_core : public std::enable_shared_from_this<network_core> {
public:
    network_core(engine::runtime& rt, network_settings settings)
        : rt_(&rt), settings_(settings), fill_(settings.fill), gen_(settings.seed) {
        // Without threads (a browser page) advance() runs the timers itself, with the same results.
        if constexpr (engine::threads_available) worker_ = std::thread([this] { run(); });
    }
    ~network_core() { stop(); }
    network_core(const network_core&) = delete;
    network_core& operator=(const network_core&) = delete;

    engine::runtime& rt() const { return *rt_; }
    const network_settings& settings() const { return settings_; }
    bool closed() const { return closed_.load(); }

    // Ends the worker, dropping what it had not done yet; later calls on the ads do nothing.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
            closed_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        // The jobs hold the ads, which hold this core: drop them to break the cycle.
        std::lock_guard lock(mutex_);
        timers_ = {};
    }

    // Main thread: runs `work` on the worker once `delay` seconds of engine time have passed.
    void submit(double delay, std::function<void()> work) {
        if (closed()) return;
        const double due = rt_->time().since_start + delay;
        {
            std::lock_guard lock(mutex_);
            timers_.push({due, ++seq_, std::move(work)});
        }
        std::weak_ptr<network_core> weak = weak_from_this();
        clock().invoke_after(delay, [weak] {
            if (auto core = weak.lock()) core->advance(core->rt_->time().since_start);
        });
    }

    // Any thread: `fn` runs on the main thread at the start of the next frame, unless the network
    // is gone by then.
    void hand_over(std::function<void()> fn) {
        if (closed()) return;
        std::weak_ptr<network_core> weak = weak_from_this();
        rt_->post([weak, fn = std::move(fn)] {
            auto core = weak.lock();
            if (core && !core->closed()) fn();
        });
    }

    // Main thread: an SDK event, sent the way the SDK sends them, through its own thread.
    void send_event(std::function<void()> raise_on_main) {
        std::weak_ptr<network_core> weak = weak_from_this();
        submit(0, [weak, fn = std::move(raise_on_main)] {
            if (auto core = weak.lock()) core->hand_over(fn);
        });
    }

    // Worker: whether a load gets an ad.
    bool draw_fill() {
        std::lock_guard lock(mutex_);
        const double uniform = double(gen_() >> 11) * 0x1.0p-53;  // [0, 1)
        return uniform < fill_;
    }
    void set_fill(double fill) {
        std::lock_guard lock(mutex_);
        fill_ = fill;
    }

    // Main-thread bookkeeping.
    network_counts counts;
    int initialize_count = 0;
    std::string app_id;
    // The full-screen ad on screen, if any: only one at a time.
    engine::component_ref<engine::component> fullscreen;

private:
    struct timer {
        double due;
        std::uint64_t seq;
        std::function<void()> work;
    };
    struct later {
        bool operator()(const timer& a, const timer& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };

    network_clock& clock() {
        if (auto* clock = clock_.get()) return *clock;
        engine::game_object& holder = rt_->create("ad_network");
        rt_->make_persistent(holder);
        auto& clock = holder.add<network_clock>();
        clock_ = &clock;
        return clock;
    }

    // Main thread: hands the worker the engine time and waits until it has run every timer due by
    // then, so what it posts lands in the next frame whatever the scheduling.
    void advance(double now) {
        std::unique_lock lock(mutex_);
        if (stopping_) return;
        now_ = now;
        if (!worker_.joinable()) {
            run_due(lock);
            return;
        }
        const std::uint64_t ticket = ++asked_;
        wake_.notify_all();
        done_.wait(lock, [&] { return answered_ >= ticket || stopping_; });
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || asked_ > answered_; });
            if (stopping_) break;
            const std::uint64_t ticket = asked_;
            run_due(lock);
            answered_ = ticket;
            done_.notify_all();
        }
    }

    // Runs every timer due by now_, unlocked while each one works.
    void run_due(std::unique_lock<std::mutex>& lock) {
        while (!timers_.empty() && timers_.top().due <= now_ + 1e-9) {
            auto work = std::move(const_cast<timer&>(timers_.top()).work);
            timers_.pop();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    engine::runtime* rt_;
    const network_settings settings_;
    engine::component_ref<network_clock> clock_;

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::priority_queue<timer, std::vector<timer>, later> timers_;
    std::uint64_t seq_ = 0, asked_ = 0, answered_ = 0;
    double now_ = 0;
    double fill_;
    std::mt19937_64 gen_;
    bool stopping_ = false;
    std::atomic<bool> closed_{false};
    std::thread worker_;  // started once everything above is ready
};

// Main thread: asks the network for an ad; `answer(filled)` runs on the main thread after the
// latency. A load before initialise, or for no unit, gets no ad.
void request(network_core& core, const char* kind, std::string_view unit, std::function<void(bool)> answer) {
    if (core.closed()) return;
    bool usable = true;
    if (core.initialize_count == 0) {
        engine::log_warning(std::string("ad network: ") + kind + " requested before initialise; no ad");
        usable = false;
    } else if (unit.empty()) {
        engine::log_warning(std::string("ad network: ") + kind + " requested with no unit id; no ad");
        usable = false;
    }
    std::weak_ptr<network_core> weak = core.weak_from_this();
    core.submit(core.settings().latency, [weak, usable, kind, unit = std::string(unit), answer = std::move(answer)] {
        auto shared = weak.lock();
        if (!shared) return;
        const bool filled = usable && shared->draw_fill();
        shared->hand_over([weak, filled, kind, unit, answer] {
            if (auto cc = weak.lock()) {
                ++(filled ? cc->counts.filled : cc->counts.unfilled);
                if (!filled) engine::log_info(std::string("ad network: no ") + kind + " for " + unit);
            }
            answer(filled);
        });
    });
}

// Ends a full-screen ad when its close button is clicked.
class fullscreen_ad : public engine::component {
public:
    std::function<void()> on_close;
    void close() {
        if (closed_) return;
        closed_ = true;
        auto done = std::move(on_close);
        // The close takes the tap whole: a quick second tap must not reach the game beneath.
        rt().router().guard_presses();
        rt().destroy(object(), engine::when::now);
        if (done) done();
    }
    bool closed() const { return closed_; }
    // The back key closes the ad, as its close button does (a video closed early pays nothing).
    bool on_back() override {
        close();
        return true;
    }
    std::string_view type_name() const override { return "fullscreen_ad"; }

private:
    bool closed_ = false;
};

// The video's countdown on engine time. Each change of the label and the end are delayed calls:
// they land on the same frame in every run, and a window that sleeps while nothing moves still
// wakes for them.
class video_player : public fullscreen_ad {
public:
    double ends_at = 0;
    bool finished = false;
    std::function<void()> on_finished;

    void play(double length) {
        ends_at = rt().time().since_start + length;
        refresh();
        engine::component_ref<video_player> ref(this);
        invoke_after(length, [ref] {
            if (auto* overlay = ref.get()) overlay->finish();
        });
    }
    // Shows the whole seconds left and asks to be called again when that number next changes.
    void refresh() {
        if (finished) return;
        const double left = ends_at - rt().time().since_start;
        if (auto* countdown = object().child("ad_video_countdown"))
            countdown->get<engine::text>()->content = countdown_text(left);
        const double next_whole = std::ceil(left - 1e-6) - 1;
        if (next_whole < 1) return;  // the end comes first
        engine::component_ref<video_player> ref(this);
        invoke_after(left - next_whole, [ref] {
            if (auto* overlay = ref.get()) overlay->refresh();
        });
    }
    void finish() {
        if (finished) return;
        finished = true;
        if (auto* countdown = object().child("ad_video_countdown")) {
            auto* label = countdown->get<engine::text>();
            label->content = reward_earned_text;
            label->font_size = 96;
            label->face = engine::font_face::title;
        }
        if (on_finished) on_finished();
    }
    std::string_view type_name() const override { return "video_player"; }
};

void wire_close(engine::game_object& root, const char* close_name, fullscreen_ad& ad) {
    engine::component_ref<fullscreen_ad> ref(&ad);
    root.child(close_name)->get<engine::button>()->on_click.push_back([ref] {
        if (auto* overlay = ref.get()) overlay->close();
    });
}

bool refuse_over_fullscreen(network_core& core, const char* kind) {
    if (!core.fullscreen) return false;
    engine::log_warning(std::string("ad network: ") + kind + " not shown: another full-screen ad is on screen");
    return true;
}

// --- the ads ----------------------------------------------------------------------------------------

class sim_banner : public engine::banner_ad, public std::enable_shared_from_this<sim_banner> {
public:
    sim_banner(std::shared_ptr<network_core> core, std::string unit, int width, int height, engine::banner_position pos)
        : core_(std::move(core)), unit_(std::move(unit)), w_(width), h_(height), pos_(pos) {}
    ~sim_banner() override { remove_overlay(); }

    void load(const engine::ad_request&) override {
        if (destroyed_ || core_->closed()) return;
        ++core_->counts.banner_loads;
        const std::uint64_t attempt = ++attempt_;
        std::weak_ptr<sim_banner> weak = weak_from_this();
        request(*core_, "banner", unit_, [weak, attempt](bool filled) {
            auto self = weak.lock();
            if (!self || self->destroyed_ || attempt != self->attempt_) return;
            self->loaded_ = filled;
            self->refresh();
        });
    }
    void show() override {
        shown_ = true;
        refresh();
    }
    void hide() override {
        shown_ = false;
        refresh();
    }
    void destroy() override {
        destroyed_ = true;
        remove_overlay();
    }

private:
    void refresh() {
        if (destroyed_ || core_->closed()) return;
        const bool visible = shown_ && loaded_;
        engine::game_object* shown = overlay_.get() ? &overlay_.get()->object() : nullptr;
        if (!shown && !visible) return;
        if (!shown) {
            shown = &build_banner_overlay(core_->rt(), w_, h_, pos_);
            overlay_ = &shown->add<marker>();
        }
        shown->set_active(visible);
    }
    void remove_overlay() {
        if (core_->closed()) return;
        if (auto* shown_overlay = overlay_.get()) core_->rt().destroy(shown_overlay->object(), engine::when::now);
        overlay_.reset();
    }
    class marker : public engine::component {
    public:
        std::string_view type_name() const override { return "test_banner"; }
    };

    std::shared_ptr<network_core> core_;
    std::string unit_;
    int w_, h_;
    engine::banner_position pos_;
    engine::component_ref<marker> overlay_;
    std::uint64_t attempt_ = 0;
    bool loaded_ = false, shown_ = false, destroyed_ = false;
};

class sim_interstitial : public engine::interstitial_ad, public std::enable_shared_from_this<sim_interstitial> {
public:
    sim_interstitial(std::shared_ptr<network_core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}

    void load(const engine::ad_request&) override {
        if (core_->closed()) return;
        if (shown_) {
            // An interstitial is good for one show; the next one is a new object.
            engine::log_warning("ad network: an interstitial that was shown cannot load again");
            return;
        }
        ++core_->counts.interstitial_loads;
        loaded_ = false;
        const std::uint64_t attempt = ++attempt_;
        std::weak_ptr<sim_interstitial> weak = weak_from_this();
        request(*core_, "interstitial", unit_, [weak, attempt](bool filled) {
            auto self = weak.lock();
            if (!self || self->shown_ || attempt != self->attempt_) return;
            self->loaded_ = filled;
        });
    }
    bool is_loaded() const override { return loaded_; }
    void show() override {
        if (core_->closed()) return;
        if (!loaded_) {
            engine::log_warning("ad network: interstitial shown before it loaded; nothing shown");
            return;
        }
        if (refuse_over_fullscreen(*core_, "interstitial")) return;
        loaded_ = false;
        shown_ = true;
        ++core_->counts.interstitial_shows;
        engine::game_object& root = build_interstitial_overlay(core_->rt());
        auto& ad = root.add<fullscreen_ad>();
        wire_close(root, "ad_interstitial_close", ad);
        core_->fullscreen = &ad;
        // The overlay keeps this ad alive until it closes, even if the game has let it go.
        auto self = shared_from_this();
        ad.on_close = [self] { self->core_->send_event([self] { self->closed.raise(); }); };
        core_->send_event([self] { self->opening.raise(); });
    }

private:
    std::shared_ptr<network_core> core_;
    std::string unit_;
    std::uint64_t attempt_ = 0;
    bool loaded_ = false, shown_ = false;
};

}  // namespace detail

namespace detail {

class sim_rewarded_video : public engine::rewarded_video_ad, public std::enable_shared_from_this<sim_rewarded_video> {
public:
    explicit sim_rewarded_video(std::shared_ptr<network_core> core) : core_(std::move(core)) {}

    void load(const engine::ad_request&, std::string_view unit_id) override {
        if (core_->closed()) return;
        ++core_->counts.video_loads;
        loaded_ = false;
        const std::uint64_t attempt = ++attempt_;
        std::weak_ptr<sim_rewarded_video> weak = weak_from_this();
        request(*core_, "rewarded video", unit_id, [weak, attempt](bool filled) {
            auto self = weak.lock();
            if (!self || attempt != self->attempt_) return;
            self->loaded_ = filled;
        });
    }
    bool is_loaded() const override { return loaded_; }
    void show() override {
        if (core_->closed()) return;
        if (!loaded_) {
            engine::log_warning("ad network: rewarded video shown before it loaded; nothing shown");
            return;
        }
        if (refuse_over_fullscreen(*core_, "rewarded video")) return;
        loaded_ = false;
        ++core_->counts.video_shows;
        engine::runtime& rt = core_->rt();
        engine::game_object& root = build_video_overlay(rt);
        auto& player = root.add<video_player>();
        wire_close(root, "ad_video_close", player);
        core_->fullscreen = &player;
        const double length = core_->settings().video_seconds;
        std::weak_ptr<sim_rewarded_video> weak = weak_from_this();
        ran_to_end_ = false;
        player.on_finished = [weak] {
            if (auto self = weak.lock()) {
                self->ran_to_end_ = true;
                self->earned();
            }
        };
        player.on_close = [weak] {
            auto self = weak.lock();
            if (!self) return;
            const bool to_end = self->ran_to_end_;
            self->core_->send_event([weak, to_end] {
                if (auto live = weak.lock()) live->closed.raise(to_end);
            });
        };
        player.play(length);
    }

    // Any thread.
    void send_reward(std::string type, double amount) {
        std::weak_ptr<sim_rewarded_video> weak = weak_from_this();
        core_->hand_over([weak, type = std::move(type), amount] {
            if (auto self = weak.lock()) self->rewarded.raise(type, amount);
        });
    }

private:
    // The video ran to its end: the network's thread sends the reward.
    void earned() {
        std::weak_ptr<sim_rewarded_video> weak = weak_from_this();
        const int times = core_->settings().reward_events;
        core_->submit(core_->settings().reward_delay, [weak, times] {
            if (auto self = weak.lock())
                for (int i = 0; i < times; ++i) self->send_reward("coins", 10);
        });
    }

    std::shared_ptr<network_core> core_;
    std::uint64_t attempt_ = 0;
    bool loaded_ = false;
    bool ran_to_end_ = false;
};

}  // namespace detail

// --- the SDK ------------------------------------------------------------------------------------------

simulated_network::simulated_network(engine::runtime& rt, network_settings settings)
    : core_(std::make_shared<detail::network_core>(rt, settings)),
      video_(std::make_shared<detail::sim_rewarded_video>(core_)) {}

simulated_network::~simulated_network() { core_->stop(); }

void simulated_network::initialize(std::string_view app_id) {
    ++core_->initialize_count;
    core_->app_id = std::string(app_id);
    if (core_->initialize_count > 1) engine::log_warning("ad network: initialised again");
}

std::shared_ptr<engine::banner_ad> simulated_network::create_banner(std::string_view unit_id, int width, int height,
                                                                    engine::banner_position pos) {
    return std::make_shared<detail::sim_banner>(core_, std::string(unit_id), width, height, pos);
}

std::shared_ptr<engine::interstitial_ad> simulated_network::create_interstitial(std::string_view unit_id) {
    return std::make_shared<detail::sim_interstitial>(core_, std::string(unit_id));
}

engine::rewarded_video_ad& simulated_network::rewarded_video() { return *video_; }

int simulated_network::initialize_count() const { return core_->initialize_count; }
std::string simulated_network::app_id() const { return core_->app_id; }
network_counts simulated_network::counts() const { return core_->counts; }
const network_settings& simulated_network::settings() const { return core_->settings(); }
void simulated_network::set_fill(double fraction) { core_->set_fill(fraction); }
void simulated_network::send_reward(std::string type, double amount) { video_->send_reward(std::move(type), amount); }

}  // namespace ads
