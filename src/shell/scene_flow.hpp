#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace shell {

// Hides the menu canvas for five seconds behind the splash, then reveals it.
class splash : public engine::component {
public:
    engine::object_ref canvas;
    static constexpr double seconds_shown = 5.0;

    void start() override;
    void reveal_menu();
    std::string_view type_name() const override { return "splash"; }
};

// Level buttons pass their zero-based position: 0 opens level 1, the scene at index 1.
class level_opener : public engine::component {
public:
    void open_level(int position);
    std::string_view type_name() const override { return "level_opener"; }
};

// The starting balance, and the next/back buttons of the level scenes.
class level_flow : public engine::component {
public:
    void start() override;
    void back_to_menu(const std::string& ignored);
    void to_next_level();
    std::string_view type_name() const override { return "level_flow"; }
};

// Marks its object persistent when it is created.
class keep_across_scenes : public engine::component {
public:
    void awake() override;
    std::string_view type_name() const override { return "keep_across_scenes"; }
};

}  // namespace shell
