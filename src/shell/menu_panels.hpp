#pragma once
#include "audio/music.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "shell/level_select.hpp"
#include "shell/settings_panel.hpp"

namespace shell {

// The menu's cards, each a hidden overlay over the whole canvas that takes every tap while it shows.

// The two blocks of twenty levels; `menu` (on the menu canvas) gets the card's buttons and blocks.
engine::game_object& build_block_menu_card(engine::scene& scene, block_level_menu& menu);

// The levels on pages of four, `levels` in all, with its page_level_menu on the card's root, which
// starts the first time the card shows.
engine::game_object& build_page_menu_card(engine::scene& scene, int levels);

// Sound effects, music and volume; its settings_panel is on the card's root.
engine::game_object& build_settings_card(engine::scene& scene, engine::component_ref<audio::music_switch> music);

// Every level passed: a well done, and what is left to play for (stars). Play opens it then.
engine::game_object& build_finish_card(engine::scene& scene, int levels);

// Shows a card and plays the sound master's pop-up sound.
void show_card(engine::game_object& card);

}  // namespace shell
