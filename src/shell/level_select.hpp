#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace shell {

// Both menus write the same first-run keys when "level_n" is missing: "level_n" = 1 and level 1
// unlocked and startable. A level opens in either menu when its own keys allow it or when the
// progress the game records (what the level map shows) has reached it.

// The levels in two blocks of twenty; the second block stays closed until the player is past
// level 20. Bound to buttons: open_first_block, open_second_block, start_level.
class block_level_menu : public engine::component {
public:
    // Each block's 20 level buttons in order, named by their level number: child 0 holds the
    // number's label, child 1 the lock.
    std::array<std::vector<engine::object_ref>, 2> block_buttons;
    // The two block buttons. The first: images at children 1 to 3; the second: its lock at child 1
    // and images at children 2 to 4. The images turn opaque white once the second block opens.
    std::array<engine::object_ref, 2> block_openers;
    std::array<engine::object_ref, 2> blocks;  // the panels holding each block's buttons
    engine::object_ref backdrop;               // shown behind an open block

    void start() override;
    void open_first_block();
    // Only once the second block is open.
    void open_second_block();
    // Numbers block k's buttons (k + 1 to k + 20, from block 0) and shows their locks.
    void fill_block(int block);
    // False when the level is locked: nothing opens.
    bool start_level(int level);
    bool second_block_open() const;

    std::string_view type_name() const override { return "block_level_menu"; }

private:
    bool unlocked(const std::string& level) const;
};

// The levels on pages of four, with a row of page dots ("p0", "p1", ...: the current one bigger,
// in its own sprite) and previous/next buttons. Bound to buttons: start_level, turn_pages.
class page_level_menu : public engine::component {
public:
    // Each page holds its level buttons as children 0 to 3, named by their level number: child 0
    // holds the number's label, child 1 the lock, child 2 the finished mark, child 3 the playable mark.
    std::vector<engine::object_ref> pages;
    std::array<std::string, 2> dot_sprites{"star", "circle"};  // the current page's, the others'
    static constexpr float current_dot = 60, other_dot = 30;

    // Class-wide: the page shown. Back to 0 whenever the menu starts.
    static int current_page;
    static void reset_class_state() { current_page = 0; }

    void start() override;
    // Shows a button's marks as the store and the recorded progress have them.
    void refresh_button(engine::game_object& button);
    // A finished level (by its own key) does not start from here, unless the progress opens it.
    // False when nothing opens.
    bool start_level(int level);
    // Moves by `step` pages; a step off either end does nothing.
    void turn_pages(int step);

    std::string_view type_name() const override { return "page_level_menu"; }

private:
    void mark_dot(int page, bool current, bool required);
    void show_page(int page, bool on);
};

// Writes the menus' first-run keys when "level_n" is missing: "level_n" = 1, "level_locked1" = 1,
// "level_start1" = 1 and the menu's own key (`own_key` = 0). Returns whether it wrote them.
bool write_first_run_keys(engine::preference_store& prefs, std::string_view own_key);

}  // namespace shell
