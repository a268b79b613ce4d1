#include "engine/game_object.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {
std::uint64_t g_next_id = 0;
}

game_object::game_object(std::string name, runtime& rt) : id_(++g_next_id), name_(std::move(name)), rt_(&rt) {}

game_object::~game_object() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

bool game_object::active_in_hierarchy() const { return active_cached_ && !dead_; }

void game_object::refresh_active(bool parent_active) {
    active_cached_ = parent_active && active_;
    for (auto& ch : children_) ch->refresh_active(active_cached_);
}

void game_object::set_active(bool on) {
    if (active_ == on) return;
    const bool was = active_in_hierarchy();
    active_ = on;
    refresh_active(parent_ ? parent_->active_in_hierarchy() : true);
    if (!was && active_in_hierarchy() && live_) rt_->awake_pending(*this);
}

vec2 game_object::world_scale() const {
    const vec2 own = transform_.scale;
    return parent_ ? parent_->world_scale() * own : own;
}

float game_object::world_rotation() const { return transform_.rotation + (parent_ ? parent_->world_rotation() : 0.f); }

vec2 game_object::world_position() const {
    if (!parent_) return transform_.position;
    return parent_->world_position() + rotate(transform_.position * parent_->world_scale(), parent_->world_rotation());
}

void game_object::set_world_position(vec2 p) {
    if (!parent_) {
        transform_.position = p;
        return;
    }
    const vec2 s = parent_->world_scale();
    const vec2 local = rotate(p - parent_->world_position(), -parent_->world_rotation());
    transform_.position = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0};
}

game_object& game_object::create_child(std::string name) {
    auto o = std::make_unique<game_object>(std::move(name), *rt_);
    game_object& ref = *o;
    ref.parent_ = this;
    ref.active_cached_ = active_in_hierarchy();
    children_.push_back(std::move(o));
    if (live_) rt_->register_object(ref);
    return ref;
}

game_object* game_object::child(std::string_view name) const {
    for (auto& ch : children_)
        if (ch->alive() && ch->name_ == name) return ch.get();
    return nullptr;
}

void game_object::set_parent(game_object* new_parent) {
    if (new_parent == parent_) return;
    std::unique_ptr<game_object> self;
    auto take = [&](std::vector<std::unique_ptr<game_object>>& objects) {
        auto it = std::find_if(objects.begin(), objects.end(), [&](auto& p) { return p.get() == this; });
        if (it != objects.end()) {
            self = std::move(*it);
            objects.erase(it);
        }
    };
    if (parent_)
        take(parent_->children_);
    else
        rt_->take_root(*this, self);
    if (!self) return;
    parent_ = new_parent;
    if (new_parent) {
        new_parent->children_.push_back(std::move(self));
        refresh_active(new_parent->active_in_hierarchy());
    } else {
        rt_->adopt_root(std::move(self));
        refresh_active(true);
    }
}

void game_object::attach(std::unique_ptr<component> target) {
    component& ref = *target;
    ref.object_ = this;
    components_.push_back(std::move(target));
    if (live_) {
        rt_->register_component(ref);
        if (active_in_hierarchy()) rt_->awake_one(ref);
    }
}

void game_object::remove(component& target, when timing) {
    if (target.object_ != this || target.removed_) return;
    switch (timing) {
        case when::now: rt_->kill(target); break;
        case when::after_event: rt_->queue_after_event(&target); break;
        case when::end_of_frame: rt_->queue_end_of_frame(&target); break;
    }
}

}  // namespace engine
