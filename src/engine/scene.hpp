#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"

namespace engine {

class runtime;

// The objects of one scene. A builder function fills it from the scene's content.
class scene {
public:
    scene(std::string name, int index, runtime& rt) : name_(std::move(name)), index_(index), rt_(&rt) {}
    ~scene();
    scene(const scene&) = delete;
    scene& operator=(const scene&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    game_object& create(std::string name);
    const std::vector<std::unique_ptr<game_object>>& roots() const { return roots_; }
    runtime& rt() const { return *rt_; }

private:
    friend class runtime;
    friend class game_object;
    std::string name_;
    int index_;
    runtime* rt_;
    std::vector<std::unique_ptr<game_object>> roots_;
};

using scene_builder = std::function<void(scene&)>;

struct scene_entry {
    std::string name;
    scene_builder build;
};

// A scene being loaded in the background. Progress runs to 0.9 while the scene is prepared and is
// held there until activation is allowed; activation happens at the end of a frame, after which
// `done()` is true and progress reads 1.
class async_load {
public:
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool allow_activation = true;
    int scene_index() const { return index_; }

private:
    friend class runtime;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    std::unique_ptr<scene> staged_;
};

}  // namespace engine
