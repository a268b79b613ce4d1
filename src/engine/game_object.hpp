#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/errors.hpp"
#include "engine/math.hpp"

namespace engine {

class scene;

// Position and size of an object on the canvas. `position` is the anchored position: the centre
// of the object's rect relative to the centre of its parent's rect (or to the canvas origin for a
// root object). `size` is the rect size in canvas units.
struct transform {
    vec2 position;
    vec2 size{100, 100};
    vec2 scale{1, 1};
    float rotation = 0;  // degrees about z, clockwise on screen
    // The area that takes the pointer, when it is not the rect: a tile shown shrunk while a trace
    // is over it keeps its rest-size hit area, so a slow drag across its edge does not leave it.
    vec2 hit_size{0, 0};
    // The hit area is the ellipse inside that area instead of the whole rect: a finger sliding
    // diagonally between two tiles passes their neighbours' corners without catching them.
    bool hit_round = false;
};

// An object of a scene: a name, an active flag, a place in the tree and its components.
class game_object {
public:
    game_object(std::string name, runtime& rt);
    ~game_object();
    game_object(const game_object&) = delete;
    game_object& operator=(const game_object&) = delete;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    // Lookups by name find the object by its new name only.
    void set_name(std::string name) { name_ = std::move(name); }

    // Show and hide.
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool on);

    bool alive() const { return !dead_; }
    bool persistent() const { return persistent_; }

    engine::transform& transform() { return transform_; }
    const engine::transform& transform() const { return transform_; }
    vec2 world_position() const;
    void set_world_position(vec2 p);
    float world_rotation() const;
    vec2 world_scale() const;
    // Multiplies the alpha of this object's widgets and its children's (a fade).
    float alpha = 1.f;
    // Among root objects, higher layers draw on top and are hit first (overlays, ads).
    int layer = 0;

    game_object* parent() const { return parent_; }
    std::span<const std::unique_ptr<game_object>> children() const { return children_; }
    game_object& create_child(std::string name);
    game_object* child(std::string_view name) const;
    // Moves this object under `new_parent` (or to the scene root), keeping its anchored position.
    void set_parent(game_object* new_parent);

    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first live component of type T on this object (enabled or not), or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw missing_object(name_ + " (no " + std::string(typeid(T).name()) + ")");
    }
    // Depth first over this object and its children, including inactive ones.
    template <class T>
    T* get_in_children() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->get_in_children<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<component>> components() const { return components_; }

    void remove(component& target, when timing = when::end_of_frame);
    template <class T>
    void remove(when timing = when::end_of_frame) {
        if (auto* t = get<T>()) remove(*t, timing);
    }

    runtime& rt() const { return *rt_; }

private:
    friend class runtime;
    friend class scene;
    void attach(std::unique_ptr<component> target);
    void refresh_active(bool parent_active);

    std::uint64_t id_;
    std::string name_;
    runtime* rt_;
    scene* scene_ = nullptr;  // the scene this root belongs to; null for persistent roots
    game_object* parent_ = nullptr;
    std::vector<std::unique_ptr<game_object>> children_;
    std::vector<std::unique_ptr<component>> components_;
    engine::transform transform_;
    bool active_ = true;
    bool active_cached_ = true;  // active_ of this and every ancestor
    bool dead_ = false;
    bool destroy_queued_ = false;
    bool persistent_ = false;
    bool live_ = false;  // registered with the runtime (its scene is the current one, or persistent)
};

template <class T>
T& component::require(std::string_view name) const {
    return require(name).template require<T>();
}

}  // namespace engine
