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
    void SP();
    std::string_view type_name() const override { return "splash"; }
};

// Level buttons pass their zero-based position: 0 opens level 1, the scene at index 1.
class LoadingLevel : public engine::component {
public:
    void LoadingLevelMenu(int load);
    std::string_view type_name() const override { return "LoadingLevel"; }
};

// The starting balance, and the next/back buttons of the level scenes.
class main_lev : public engine::component {
public:
    void start() override;
    void return_levels(const std::string& s);
    void next_levels();
    std::string_view type_name() const override { return "main_lev"; }
};

// Marks its object persistent when it is created.
class DontDestroyObj : public engine::component {
public:
    void awake() override;
    std::string_view type_name() const override { return "DontDestroyObj"; }
};

}  // namespace shell
