#include "shell/level_select.hpp"

#include <charconv>

#include "core/mode.hpp"
#include "core/preference_keys.hpp"
#include "engine/errors.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"
#include "shell/level_progress.hpp"
#include "shell/scene_fade.hpp"

namespace shell {
namespace {

namespace keys = core::keys;
using engine::game_object;

constexpr int block_size = 20;
constexpr engine::color32 opaque_white{255, 255, 255, 255};

engine::game_object& child_at(const game_object& parent, std::size_t i) {
    if (i < parent.children().size()) return *parent.children()[i];
    throw engine::missing_object(parent.name() + " (no child " + std::to_string(i) + ")");
}

// A button's level number, from its name; 0 when the name is not a number.
int level_of(const std::string& name) {
    int count = 0;
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), count);
    return err == std::errc{} && end == name.data() + name.size() ? count : 0;
}

void open_scene(engine::runtime& rt, int level) {
    // A name missing from the scene list gives index -1: the engine reports it and nothing changes.
    fade_into_next_scene(rt);
    rt.load_scene(rt.scene_index_of(core::level_scene_name(level)));
}

}  // namespace

bool write_first_run_keys(engine::preference_store& prefs, std::string_view own_key) {
    if (prefs.has_key(keys::level_n)) return false;
    prefs.set_int(keys::level_n, 1);
    prefs.set_int(keys::level_locked(1), 1);
    prefs.set_int(keys::level_start(1), 1);
    prefs.set_int(own_key, 0);
    return true;
}

// --- block_level_menu -----------------------------------------------------------------------------

void block_level_menu::start() {
    auto& prefs = rt().prefs();
    write_first_run_keys(prefs, keys::level_block2_open);
    const bool reached = prefs.get_int(keys::level_n) > block_size;
    // The progress the map shows opens the second block too, without a key of its own.
    if (!reached && !read_progress(rt()).open(block_size + 1)) return;
    auto& second = block_openers[1].require(rt(), "second block button");
    child_at(second, 1).set_active(false);
    for (std::size_t i = 2; i <= 4; ++i) child_at(second, i).require<engine::image>().tint = opaque_white;
    if (reached) prefs.set_int(keys::level_block2_open, 1);
    auto& first = block_openers[0].require(rt(), "first block button");
    for (std::size_t i = 1; i <= 3; ++i) child_at(first, i).require<engine::image>().tint = opaque_white;
}

bool block_level_menu::second_block_open() const {
    return rt().prefs().get_int(keys::level_block2_open) == 1 || read_progress(rt()).open(block_size + 1);
}

void block_level_menu::open_first_block() {
    blocks[0].require(rt(), "block1").set_active(true);
    backdrop.require(rt(), "bg").set_active(true);
    fill_block(0);
}

void block_level_menu::open_second_block() {
    if (!second_block_open()) return;
    backdrop.require(rt(), "bg").set_active(true);
    blocks[1].require(rt(), "block2").set_active(true);
    fill_block(1);
}

bool block_level_menu::unlocked(const std::string& level) const {
    if (rt().prefs().get_int("level_locked" + level) == 1) return true;
    return read_progress(rt()).open(level_of(level));
}

void block_level_menu::fill_block(int block) {
    const auto& list = block_buttons[std::size_t(block)];
    for (int k = 0; k < block_size; ++k) {
        if (std::size_t(k) >= list.size()) return;
        auto& button = list[std::size_t(k)].require(rt(), "level button");
        child_at(button, 0).require<engine::text>().content = std::to_string(block * block_size + k + 1);
        child_at(button, 1).set_active(!unlocked(button.name()));
    }
}

bool block_level_menu::start_level(int level) {
    auto& prefs = rt().prefs();
    const bool by_keys = prefs.get_int(keys::level_locked(level)) == 1 && prefs.get_int(keys::level_start(level)) == 1;
    if (!by_keys && !read_progress(rt()).open(level)) return false;
    open_scene(rt(), level);
    return true;
}

// --- page_level_menu --------------------------------------------------------------------------------

int page_level_menu::current_page = 0;

void page_level_menu::mark_dot(int page, bool current, bool required) {
    auto* dot = find("p" + std::to_string(page));
    if (!dot) {
        if (required) throw engine::missing_object("p" + std::to_string(page));
        return;
    }
    dot->require<engine::image>().sprite = dot_sprites[current ? 0 : 1];
    const float d = current ? current_dot : other_dot;
    dot->transform().size = {d, d};
}

void page_level_menu::show_page(int page, bool on) {
    if (page < 0 || std::size_t(page) >= pages.size()) return;
    if (auto* shown = pages[std::size_t(page)].get(rt())) shown->set_active(on);
}

void page_level_menu::start() {
    write_first_run_keys(rt().prefs(), keys::level_finish(1));
    current_page = 0;
    // Every page is settled even when a dot or a button is missing, so exactly one page shows.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        mark_dot(int(i), false, false);
        show_page(int(i), false);
    }
    if (pages.empty()) return;
    show_page(0, true);
    mark_dot(0, true, false);
    if (auto* page = pages[0].get(rt()))
        for (std::size_t k = 0; k < 4 && k < page->children().size(); ++k) refresh_button(*page->children()[k]);
}

void page_level_menu::refresh_button(game_object& button) {
    auto& prefs = rt().prefs();
    const std::string& level_name = button.name();
    const auto progress = read_progress(rt());
    const int level = level_of(level_name);
    const bool finished = prefs.get_int("level_finsh" + level_name) == 1 || progress.passed(level);
    const bool unlocked = prefs.get_int("level_locked" + level_name) == 1 || progress.open(level);
    const bool startable = prefs.get_int("level_start" + level_name) == 1 || progress.open(level);
    child_at(button, 2).set_active(finished);
    child_at(button, 1).set_active(!unlocked);
    child_at(button, 3).set_active(startable);
}

bool page_level_menu::start_level(int level) {
    auto& prefs = rt().prefs();
    const bool by_keys = prefs.get_int(keys::level_finish(level)) == 0 &&
                         prefs.get_int(keys::level_locked(level)) == 1 && prefs.get_int(keys::level_start(level)) == 1;
    if (!by_keys && !read_progress(rt()).open(level)) return false;
    open_scene(rt(), level);
    return true;
}

void page_level_menu::turn_pages(int step) {
    const int to = current_page + step;
    if (to < 0 || to >= int(pages.size())) return;
    show_page(current_page, false);
    mark_dot(current_page, false, true);
    current_page = to;
    show_page(current_page, true);
    mark_dot(current_page, true, true);
    // The last page may hold fewer than four levels.
    auto& page = pages[std::size_t(current_page)].require(rt(), "page");
    for (std::size_t k = 0; k < 4 && k < page.children().size(); ++k) refresh_button(*page.children()[k]);
}

}  // namespace shell
