#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace engine {

class animator;
class audio_output;
class url_opener;

// A weak reference to an object: resolves to null once the object is gone.
class object_ref {
public:
    object_ref() = default;
    object_ref(game_object* object) : id_(object ? object->id() : 0) {}  // NOLINT(google-explicit-constructor)
    game_object* get(const runtime& rt) const;
    // The object, or missing_object naming `what` when it is gone.
    game_object& require(const runtime& rt, std::string_view what) const;
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

// Owns the scenes and runs frames. One frame, in this order:
//   1. input: queued pointer and key events, then work posted from other threads;
//   2. start() of components that have not started, then update() of every live component;
//   3. due delayed calls, then routines whose wait (seconds, next frame) is over;
//   4. animators;
//   5. rendering (when a renderer is attached);
//   6. routines waiting for the end of the frame;
//   7. the sweep: removals queued for the end of the frame, then memory of everything removed;
//   8. a requested scene switch, or else the activation of a background load: a switch asked for
//      in a frame wins over any load, which is dropped (marked done without activating). The new
//      scene takes no press or back key for input_router::switch_guard_seconds (load_scene_now,
//      outside frames, does not guard).
// Components added by a start or an update get their first start/update in the next frame.
class runtime {
public:
    runtime();
    ~runtime();
    runtime(const runtime&) = delete;
    runtime& operator=(const runtime&) = delete;

    // --- services -------------------------------------------------------------------------------
    preference_store& prefs() { return *prefs_; }
    const preference_store& prefs() const { return *prefs_; }
    void set_prefs(std::unique_ptr<preference_store> p) { prefs_ = std::move(p); }
    random_source& random() { return random_; }
    const frame_time& time() const { return time_; }
    audio_output* audio() const { return audio_; }
    void set_audio(audio_output* a) { audio_ = a; }
    url_opener& urls() const { return *urls_; }
    void set_urls(url_opener* u) { urls_ = u; }
    void set_renderer(frame_renderer* r) { renderer_ = r; }
    // Other platform services (the ad SDK, ...) by type.
    template <class T>
    void provide(T* service) {
        services_[typeid(T)] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- frames ---------------------------------------------------------------------------------
    void frame(double delta_seconds);
    void queue_input(const input_event& event) { input_.push_back(event); }
    // Safe from any thread: runs `fn` on the main thread at the start of the next frame.
    void post(std::function<void()> fn);
    bool key_went_down(key k) const;
    // The back key: offered to the shown components, topmost first (component::on_back); when none
    // takes it, a quit is requested. Runs during the frame's input step.
    void back_key();
    // A request to end the game, which the window loop and the automation honour.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Takes the request back, where the game cannot end itself (a browser page goes on).
    void cancel_quit() { quit_requested_ = false; }
    input_router& router() { return router_; }
    draw_list build_draw_list() const;
    // The same into `out`, whose storage is reused.
    void build_draw_list(draw_list& out) const;
    // Nothing waits on the next frame: no animation, no moving component, no routine stepping, no
    // queued work (work posted from other threads included).
    bool idle() const;
    // Engine time at which the next delayed call or timed routine is due (infinity if none).
    double next_due() const;

    // --- scenes ---------------------------------------------------------------------------------
    void set_scene_list(std::vector<scene_entry> list) { scene_list_ = std::move(list); }
    const std::vector<scene_entry>& scene_list() const { return scene_list_; }
    int scene_index_of(std::string_view name) const;  // -1 when absent
    scene* current_scene() const { return current_.get(); }
    int current_scene_index() const { return current_ ? current_->index() : -1; }
    // Switches at the end of this frame; an index outside the list, or a scene whose level content
    // cannot be used, logs an error and nothing changes. Every switch flushes the preference store.
    void load_scene(int index);
    // Builds the scene now, outside any frame (start-up and tests).
    void load_scene_now(int index);
    std::shared_ptr<async_load> load_scene_async(int index);

    // --- objects --------------------------------------------------------------------------------
    // Creates a root object in the current scene.
    game_object& create(std::string name);
    game_object* find(std::string_view name) const;
    game_object& require(std::string_view name) const;
    // Inactive objects too, in the same order (automation's dumps).
    game_object* find_any(std::string_view name) const;
    // Every active object whose name starts with `prefix`, in tree order.
    std::vector<game_object*> find_all_starting(std::string_view prefix) const;
    game_object* object_by_id(std::uint64_t id) const;
    void make_persistent(game_object& object);
    void destroy(game_object& object, when timing = when::end_of_frame);
    template <class T>
    int count_live() const {
        int n = 0;
        for (auto* c : components_)
            if (c->alive() && dynamic_cast<T*>(c)) ++n;
        return n;
    }
    // Draw and hit order: persistent and scene roots by layer, then in creation order.
    std::vector<game_object*> roots_in_order() const;
    void roots_in_order(std::vector<game_object*>& out) const;
    // Topmost object with a hit-testable widget under the point, or null.
    game_object* hit_test(vec2 p) const;

    // Runs one handler with the engine's error policy: a missing object ends it with a warning;
    // removals asked for "after the event" take effect when it returns.
    template <class F>
    void dispatch(const component* target, std::string_view what, F&& fn) {
        ++dispatch_depth_;
        try {
            fn();
        } catch (const missing_object& missing) {
            report_missing(target, what, missing);
        }
        if (--dispatch_depth_ == 0 && !after_event_.empty()) flush_after_event();
    }
    void report_missing(const component* target, std::string_view what, const missing_object& missing) const;

    // --- internals used by components, objects and routines ------------------------------------
    void register_object(game_object& object);
    void register_component(component& target);
    void queue_after_event(component* target);
    void queue_end_of_frame(component* target);
    void kill(game_object& object);
    void kill(component& target);
    void schedule_call(const std::shared_ptr<life_token>& owner, double delay, std::function<void()> fn);
    void cancel_calls(const component* owner);
    void wait_seconds(const routine_ptr& routine, double delay);
    void wait_next_frame(const routine_ptr& routine);
    void wait_end_of_frame(const routine_ptr& routine);
    void resume(const routine_ptr& routine);
    void awake_one(component& target);
    void awake_pending(game_object& object);
    void take_root(game_object& object, std::unique_ptr<game_object>& out);
    void adopt_root(std::unique_ptr<game_object> object);
    std::uint64_t next_voice() { return ++voices_; }

private:
    struct timed_call {
        double due;
        std::uint64_t seq;
        std::shared_ptr<life_token> owner;
        std::function<void()> fn;
    };
    struct waiting_routine {
        double due;
        routine_ptr r;
    };

    void activate(std::unique_ptr<scene> built);
    void discard_scene();
    // Frame step 1: whether any event or posted task ran.
    bool run_input();
    // Frame step 8.
    void switch_scenes();
    void run_starts_and_updates();
    bool run_timers();
    bool run_routines(std::vector<waiting_routine>& list, bool check_due);
    void run_animators();
    void sweep();
    void flush_after_event();
    void awake_tree(game_object& object);
    void register_tree(game_object& object);
    void collect_draws(const game_object& object, vec2 parent_pos, float parent_rot, vec2 parent_scale, float alpha,
                       const clip_rect* clip, draw_list& out) const;
    game_object* hit_in(game_object& object, vec2 p, bool clipped, clip_rect clip) const;
    std::unique_ptr<scene> build(int index);
    // build() for a switch during play: a scene whose level content cannot be used is logged and
    // refused (null), and the game stays where it is.
    std::unique_ptr<scene> build_or_stay(int index);

    std::unique_ptr<preference_store> prefs_;
    std::unique_ptr<url_opener> default_urls_;
    url_opener* urls_ = nullptr;
    audio_output* audio_ = nullptr;
    frame_renderer* renderer_ = nullptr;
    std::unordered_map<std::type_index, void*> services_;
    random_source random_;
    frame_time time_;
    input_router router_;
    std::vector<input_event> input_;
    std::vector<key> keys_down_;
    mutable std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_;
    draw_list draws_;
    mutable std::vector<game_object*> draw_roots_;  // the draw walk's scratch, kept between frames

    std::vector<scene_entry> scene_list_;
    std::unique_ptr<scene> current_;
    std::vector<std::unique_ptr<game_object>> persistent_;
    int pending_switch_ = -1;
    std::vector<std::shared_ptr<async_load>> loads_;

    std::unordered_map<std::uint64_t, game_object*> objects_;
    std::vector<component*> components_;  // live and registered, in registration order
    std::vector<animator*> animators_;
    std::vector<component*> after_event_;
    std::vector<component*> end_of_frame_removals_;
    std::vector<game_object*> destroy_queue_;
    bool sweep_needed_ = false;
    // Something other than updates ran in the last frame: one more frame lets updates react to it.
    bool frame_had_work_ = false;
    std::vector<timed_call> calls_;
    std::uint64_t call_seq_ = 0;
    std::vector<waiting_routine> timed_routines_, next_frame_routines_, end_frame_routines_;
    int walking_ = 0;
    std::uint64_t voices_ = 0;
    int dispatch_depth_ = 0;
    bool quit_requested_ = false;
};

}  // namespace engine
