#include "engine/runtime.hpp"

#include <algorithm>
#include <limits>

#include "engine/animator.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/url_opener.hpp"

namespace engine {

runtime::runtime()
    : prefs_(std::make_unique<memory_preference_store>()),
      default_urls_(std::make_unique<recording_url_opener>()),
      urls_(default_urls_.get()),
      router_(*this) {}

runtime::~runtime() {
    // Scene objects go before persistent ones; both before the services they may call.
    discard_scene();
    for (auto& p : persistent_) kill(*p);
    persistent_.clear();
    current_.reset();
}

// --- frames -------------------------------------------------------------------------------------

void runtime::frame(double delta_seconds) {
    time_.delta = delta_seconds;
    time_.since_start += delta_seconds;
    ++time_.frame;

    // 1. input, then work handed over from other threads
    bool work = run_input();
    // 2. start / update
    run_starts_and_updates();
    // 3. delayed calls, then routines
    // (a routine that waits for the next frame during this step resumes in the next frame)
    std::vector<waiting_routine> next;
    next.swap(next_frame_routines_);
    work |= run_timers();
    work |= run_routines(timed_routines_, true);
    work |= run_routines(next, false);
    // 4. animators
    run_animators();
    // 5. rendering
    if (renderer_) {
        build_draw_list(draws_);
        renderer_->render(draws_);
    }
    // 6. end of frame
    work |= run_routines(end_frame_routines_, false);
    // 7. the sweep
    sweep();
    // 8. scene switch or background activation
    frame_had_work_ = work || pending_switch_ >= 0 || !loads_.empty();
    switch_scenes();
}

bool runtime::run_input() {
    keys_down_.clear();
    std::vector<input_event> events;
    events.swap(input_);
    for (const auto& e : events) {
        if (e.kind == input_event::key_down) keys_down_.push_back(e.key);
        if (e.kind == input_event::key_down && e.key == key::back && !router_.back_guarded()) back_key();
        router_.process(e);
    }
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(posted_mutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) dispatch(nullptr, "posted task", fn);
    return !events.empty() || !posted.empty();
}

void runtime::switch_scenes() {
    if (pending_switch_ >= 0) {
        // An explicit switch is the player's latest word: background loads still pending, even
        // one allowed to activate in this very frame, give way to it.
        const int index = pending_switch_;
        pending_switch_ = -1;
        for (auto& l : loads_) l->done_ = true;
        loads_.clear();
        if (auto built = build_or_stay(index)) {
            activate(std::move(built));
            router_.guard_after_switch();
        }
        return;
    }
    // A load nobody holds any more (its loader went with its scene) could never be allowed to
    // activate; it is dropped rather than kept waiting, which would also keep the loop from idling.
    std::erase_if(loads_, [](auto& l) { return l.use_count() == 1 && !l->allow_activation; });
    // Over a snapshot: activating a scene may start another load.
    const auto loads = loads_;
    for (auto& l : loads) {
        if (l->done_) continue;
        if (!l->staged_) {
            l->staged_ = build_or_stay(l->index_);
            l->progress_ = 0.9f;
            if (!l->staged_) {
                l->done_ = true;  // refused: its loader stops waiting
                continue;
            }
        }
        if (l->allow_activation) {
            activate(std::move(l->staged_));
            router_.guard_after_switch();
            l->progress_ = 1.f;
            l->done_ = true;
        }
    }
    std::erase_if(loads_, [](auto& l) { return l->done_; });
}

void runtime::post(std::function<void()> fn) {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(fn));
}

namespace {
// Topmost first: later children draw over earlier ones.
bool offer_back(runtime& rt, game_object& object) {
    if (!object.active_in_hierarchy()) return false;
    auto kids = object.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (offer_back(rt, **it)) return true;
    for (auto& c : object.components()) {
        if (!c->active_and_enabled()) continue;
        bool taken = false;
        rt.dispatch(c.get(), "back key", [&] { taken = c->on_back(); });
        if (taken) return true;
    }
    return false;
}
}  // namespace

void runtime::back_key() {
    auto roots = roots_in_order();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (offer_back(*this, **it)) return;
    request_quit();
}

bool runtime::key_went_down(key k) const {
    return std::find(keys_down_.begin(), keys_down_.end(), k) != keys_down_.end();
}

void runtime::run_starts_and_updates() {
    ++walking_;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        component* target = components_[i];
        if (!target->started_ && target->awoken_ && target->active_and_enabled()) {
            target->started_ = true;
            dispatch(target, "start", [target] { target->start(); });
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        component* target = components_[i];
        if (target->started_ && target->active_and_enabled())
            dispatch(target, "update", [target] { target->update(); });
    }
    --walking_;
}

void runtime::schedule_call(const std::shared_ptr<life_token>& owner, double delay, std::function<void()> fn) {
    calls_.push_back({time_.since_start + delay, ++call_seq_, owner, std::move(fn)});
}

void runtime::cancel_calls(const component* owner) {
    std::erase_if(calls_, [&](const timed_call& call) { return call.owner->target == owner; });
}

bool runtime::run_timers() {
    if (calls_.empty()) return false;
    const double now = time_.since_start + 1e-9;
    std::vector<timed_call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due) {
        component* target = t.owner->target;
        if (!target || !target->alive()) continue;
        dispatch(target, "delayed call", t.fn);
    }
    return !due.empty();
}

void runtime::wait_seconds(const routine_ptr& routine, double delay) {
    timed_routines_.push_back({time_.since_start + delay, routine});
}
void runtime::wait_next_frame(const routine_ptr& routine) { next_frame_routines_.push_back({0, routine}); }
void runtime::wait_end_of_frame(const routine_ptr& routine) { end_frame_routines_.push_back({0, routine}); }

void runtime::resume(const routine_ptr& routine) {
    if (!routine->runnable()) return;
    ++dispatch_depth_;
    routine->frame.resume();
    if (--dispatch_depth_ == 0 && !after_event_.empty()) flush_after_event();
}

bool runtime::run_routines(std::vector<waiting_routine>& list, bool check_due) {
    if (list.empty()) return false;
    bool ran = false;
    std::vector<waiting_routine> now;
    now.swap(list);
    const double t = time_.since_start + 1e-9;
    for (auto& w : now) {
        if (check_due && w.due > t) {
            list.push_back(std::move(w));
            continue;
        }
        resume(w.r);
        ran = true;
    }
    return ran;
}

void runtime::run_animators() {
    for (auto* a : animators_)
        if (a->active_and_enabled()) a->step(float(time_.delta));
}

bool runtime::idle() const {
    if (frame_had_work_ || !input_.empty() || !next_frame_routines_.empty() || !end_frame_routines_.empty() ||
        pending_switch_ >= 0 || !loads_.empty() || !destroy_queue_.empty())
        return false;
    {
        std::lock_guard lock(posted_mutex_);
        if (!posted_.empty()) return false;
    }
    for (auto* a : animators_)
        if (a->active_and_enabled() && a->playing()) return false;
    for (auto* c : components_)
        if (c->active_and_enabled() && (!c->started_ || c->moving())) return false;
    return true;
}

double runtime::next_due() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto& c : calls_) due = std::min(due, c.due);
    for (auto& r : timed_routines_) due = std::min(due, r.due);
    return due;
}

// --- scenes -------------------------------------------------------------------------------------

int runtime::scene_index_of(std::string_view name) const {
    for (std::size_t i = 0; i < scene_list_.size(); ++i)
        if (scene_list_[i].name == name) return int(i);
    return -1;
}

void runtime::load_scene(int index) {
    if (index < 0 || index >= int(scene_list_.size())) {
        log_error("scene index " + std::to_string(index) + " is not in the scene list (" +
                  std::to_string(scene_list_.size()) + " scenes); staying in the current scene");
        return;
    }
    pending_switch_ = index;
}

void runtime::load_scene_now(int index) {
    if (walking_ > 0 || dispatch_depth_ > 0)
        throw tree_locked("load_scene_now() cannot run inside a frame; use load_scene() to switch at its end");
    if (index < 0 || index >= int(scene_list_.size())) {
        log_error("scene index " + std::to_string(index) + " is not in the scene list");
        return;
    }
    activate(build(index));
    router_.end_guards();  // a jump from outside the frames: no tap of the old screen is on its way
}

std::shared_ptr<async_load> runtime::load_scene_async(int index) {
    if (index < 0 || index >= int(scene_list_.size())) {
        log_error("cannot load scene index " + std::to_string(index) + " in the background: not in the scene list");
        return nullptr;
    }
    auto l = std::make_shared<async_load>();
    l->index_ = index;
    loads_.push_back(l);
    return l;
}

std::unique_ptr<scene> runtime::build(int index) {
    auto s = std::make_unique<scene>(scene_list_[std::size_t(index)].name, index, *this);
    if (scene_list_[std::size_t(index)].build) scene_list_[std::size_t(index)].build(*s);
    return s;
}

std::unique_ptr<scene> runtime::build_or_stay(int index) {
    try {
        return build(index);
    } catch (const content_error& error) {
        // One broken level file must not end the game: the other scenes still play.
        log_error(std::string(error.what()) + "; scene " + std::to_string(index) +
                  " cannot be played, the game stays in the scene it is in");
        return nullptr;
    }
}

void runtime::discard_scene() {
    if (!current_) return;
    for (auto& r : current_->roots_) kill(*r);
    sweep();
    current_.reset();
}

void runtime::activate(std::unique_ptr<scene> built) {
    if (!built) return;
    router_.reset();
    // The platform saves the store when a scene is left, so progress written without a flush (a
    // level's unlock) survives a crash in the next scene.
    const bool leaving = current_ != nullptr;
    discard_scene();
    if (leaving) prefs_->flush();
    current_ = std::move(built);
    std::vector<game_object*> roots;
    for (auto& r : current_->roots_) roots.push_back(r.get());
    for (auto* r : roots) register_tree(*r);
    // Awake over a snapshot: an awake may move its object out of the scene or remove it.
    std::vector<component*> all;
    std::function<void(game_object&)> collect = [&](game_object& object) {
        if (!object.active_in_hierarchy()) return;
        for (auto& c : object.components_) all.push_back(c.get());
        for (auto& ch : object.children_) collect(*ch);
    };
    for (auto* r : roots) collect(*r);
    for (auto* c : all)
        if (c->alive() && !c->awoken_) awake_one(*c);
}

// --- objects ------------------------------------------------------------------------------------

scene::~scene() = default;

game_object& scene::create(std::string name) {
    auto o = std::make_unique<game_object>(std::move(name), *rt_);
    game_object& ref = *o;
    ref.scene_ = this;
    roots_.push_back(std::move(o));
    if (rt_->current_scene() == this) rt_->register_object(ref);
    return ref;
}

game_object& runtime::create(std::string name) {
    if (!current_) {
        // No scene yet: a scratch scene keeps the object owned and collectable.
        current_ = std::make_unique<scene>("", -1, *this);
    }
    return current_->create(std::move(name));
}

void runtime::register_object(game_object& object) {
    object.live_ = true;
    objects_[object.id_] = &object;
    for (auto& c : object.components_) register_component(*c);
}

void runtime::register_tree(game_object& object) {
    register_object(object);
    for (auto& ch : object.children_) register_tree(*ch);
}

void runtime::register_component(component& target) {
    components_.push_back(&target);
    if (auto* a = dynamic_cast<animator*>(&target)) animators_.push_back(a);
}

void runtime::awake_one(component& target) {
    if (target.awoken_ || target.removed_) return;
    target.awoken_ = true;
    dispatch(&target, "awake", [&target] { target.awake(); });
}

void runtime::awake_pending(game_object& object) {
    std::vector<component*> all;
    std::function<void(game_object&)> collect = [&](game_object& x) {
        if (!x.active_in_hierarchy()) return;
        for (auto& c : x.components_)
            if (!c->awoken_) all.push_back(c.get());
        for (auto& ch : x.children_) collect(*ch);
    };
    collect(object);
    for (auto* c : all)
        if (c->alive()) awake_one(*c);
}

game_object* object_ref::get(const runtime& rt) const { return id_ ? rt.object_by_id(id_) : nullptr; }

game_object& object_ref::require(const runtime& rt, std::string_view what) const {
    if (auto* object = get(rt)) return *object;
    throw missing_object(std::string(what));
}

game_object* runtime::object_by_id(std::uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

namespace {
game_object* find_in(const game_object& object, std::string_view name) {
    if (!object.active_in_hierarchy()) return nullptr;
    if (object.name() == name) return const_cast<game_object*>(&object);
    for (auto& ch : object.children())
        if (auto* f = find_in(*ch, name)) return f;
    return nullptr;
}
}  // namespace

game_object* runtime::find(std::string_view name) const {
    // Persistent objects first: a copy about to remove itself never shadows the one that stays.
    for (auto& p : persistent_)
        if (auto* f = find_in(*p, name)) return f;
    if (current_)
        for (auto& r : current_->roots_)
            if (auto* f = find_in(*r, name)) return f;
    return nullptr;
}

namespace {
game_object* find_any_in(const game_object& object, std::string_view name) {
    if (object.name() == name) return const_cast<game_object*>(&object);
    for (auto& ch : object.children())
        if (auto* f = find_any_in(*ch, name)) return f;
    return nullptr;
}
void collect_starting(const game_object& object, std::string_view prefix, std::vector<game_object*>& out) {
    if (!object.active_in_hierarchy()) return;
    if (object.name().starts_with(prefix)) out.push_back(const_cast<game_object*>(&object));
    for (auto& ch : object.children()) collect_starting(*ch, prefix, out);
}
}  // namespace

game_object* runtime::find_any(std::string_view name) const {
    if (auto* f = find(name)) return f;
    for (auto& p : persistent_)
        if (auto* f = find_any_in(*p, name)) return f;
    if (current_)
        for (auto& r : current_->roots_)
            if (auto* f = find_any_in(*r, name)) return f;
    return nullptr;
}

std::vector<game_object*> runtime::find_all_starting(std::string_view prefix) const {
    std::vector<game_object*> out;
    for (auto& p : persistent_) collect_starting(*p, prefix, out);
    if (current_)
        for (auto& r : current_->roots_) collect_starting(*r, prefix, out);
    return out;
}

game_object& runtime::require(std::string_view name) const {
    if (auto* object = find(name)) return *object;
    throw missing_object(std::string(name));
}

void runtime::take_root(game_object& object, std::unique_ptr<game_object>& out) {
    auto take = [&](std::vector<std::unique_ptr<game_object>>& objects) {
        auto it = std::find_if(objects.begin(), objects.end(), [&](auto& p) { return p.get() == &object; });
        if (it == objects.end()) return false;
        out = std::move(*it);
        objects.erase(it);
        return true;
    };
    if (!take(persistent_) && object.scene_) take(object.scene_->roots_);
}

void runtime::adopt_root(std::unique_ptr<game_object> object) {
    if (object->persistent_) {
        object->scene_ = nullptr;
        persistent_.push_back(std::move(object));
    } else if (current_) {
        object->scene_ = current_.get();
        current_->roots_.push_back(std::move(object));
    }
}

void runtime::make_persistent(game_object& object) {
    if (object.persistent_) return;
    if (object.parent_) object.set_parent(nullptr);
    std::unique_ptr<game_object> self;
    take_root(object, self);
    object.persistent_ = true;
    std::function<void(game_object&)> mark = [&](game_object& x) {
        x.persistent_ = true;
        for (auto& ch : x.children_) mark(*ch);
    };
    mark(object);
    if (self) adopt_root(std::move(self));
}

void runtime::destroy(game_object& object, when timing) {
    if (object.dead_) return;
    if (timing == when::now) {
        kill(object);
        return;
    }
    if (timing == when::after_event && dispatch_depth_ > 0) {
        for (auto& c : object.components_) queue_after_event(c.get());
    }
    if (!object.destroy_queued_) {
        object.destroy_queued_ = true;
        destroy_queue_.push_back(&object);
    }
}

void runtime::kill(component& target) {
    if (target.destroyed_) return;
    target.removed_ = true;
    target.destroyed_ = true;
    sweep_needed_ = true;
    if (target.awoken_) dispatch(&target, "on_destroy", [&target] { target.on_destroy(); });
    target.token_->target = nullptr;
}

void runtime::kill(game_object& object) {
    if (object.dead_) return;
    object.dead_ = true;
    object.live_ = false;
    sweep_needed_ = true;
    objects_.erase(object.id_);
    for (auto& c : object.components_) kill(*c);
    for (auto& ch : object.children_) kill(*ch);
}

void runtime::queue_after_event(component* target) {
    if (dispatch_depth_ == 0) {
        kill(*target);
        return;
    }
    after_event_.push_back(target);
}

void runtime::queue_end_of_frame(component* target) { end_of_frame_removals_.push_back(target); }

void runtime::flush_after_event() {
    std::vector<component*> list;
    list.swap(after_event_);
    for (auto* c : list) kill(*c);
}

void runtime::sweep() {
    // Removals queued for this point first, then the memory of everything removed so far. An
    // on_destroy may queue more removals while this runs; they are taken here too, before any
    // memory goes, so no queue is left pointing at what the pruning below frees.
    while (!end_of_frame_removals_.empty() || !destroy_queue_.empty()) {
        std::vector<component*> components;
        components.swap(end_of_frame_removals_);
        for (auto* c : components) kill(*c);
        std::vector<game_object*> objects;
        objects.swap(destroy_queue_);
        for (auto* o : objects) kill(*o);
    }
    if (!sweep_needed_) return;
    sweep_needed_ = false;
    std::function<void(game_object&)> prune = [&](game_object& object) {
        std::erase_if(object.components_, [](auto& c) { return c->removed_; });
        std::erase_if(object.children_, [](auto& ch) { return ch->dead_; });
        for (auto& ch : object.children_) prune(*ch);
    };
    auto prune_roots = [&](std::vector<std::unique_ptr<game_object>>& roots) {
        std::erase_if(roots, [](auto& r) { return r->dead_; });
        for (auto& r : roots) prune(*r);
    };
    // The registries drop removed components before their memory goes.
    std::erase_if(components_, [](component* target) { return target->removed_; });
    std::erase_if(animators_, [](animator* a) { return a->removed_; });
    prune_roots(persistent_);
    if (current_) prune_roots(current_->roots_);
}

void runtime::report_missing(const component* target, std::string_view what, const missing_object& missing) const {
    std::string line;
    if (target && target->object_) {
        line = std::string(target->type_name()) + " on \"" + target->object_->name() + "\"";
    } else {
        line = "handler";
    }
    line += " " + std::string(what) + " ended: no object " + missing.name();
    log_warning(line);
}

std::vector<game_object*> runtime::roots_in_order() const {
    std::vector<game_object*> out;
    roots_in_order(out);
    return out;
}

void runtime::roots_in_order(std::vector<game_object*>& out) const {
    out.clear();
    if (current_)
        for (auto& r : current_->roots_) out.push_back(r.get());
    for (auto& p : persistent_) out.push_back(p.get());
    const auto by_layer = [](auto* a, auto* b) { return a->layer < b->layer; };
    // Mostly one layer: the sort, and its buffer, only when needed.
    if (!std::is_sorted(out.begin(), out.end(), by_layer)) std::stable_sort(out.begin(), out.end(), by_layer);
}

}  // namespace engine
