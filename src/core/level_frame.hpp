#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/coin_purchase.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"

// The frame every level scene shares, whatever its mode: portrait, read from the right.
//
//   top bar      back button (top right), the level's heading and theme (middle),
//                coin balance with its coin and the music switch (top left)
//   trace strip  above the board, the letters of the word being traced (core/trace_strip.hpp)
//   board        the mode's tiles, centred at `board_centre`
//   mode panel   the mode's own panel below the board (word list, letter bank, display line)
//   bottom       the hint button (right) and the watch-a-video button (left), with a second hint
//                button between them in a mode that sells two
//   coins offer  a card offering a video for coins, opened by a tap on a hint the balance cannot buy
//   end panel    a card over a dimmed board, hidden until the level ends; once it shows, the
//                whole frame lies over a banner, so the dimming covers that too
//
// Positions of the frame's parts are relative to the canvas centre, in canvas units.
namespace core {

struct hint_button_settings {
    std::string name;
    std::string label;  // reading order
    int price = 0;
};

struct level_frame_settings {
    std::string theme;  // the theme or clue, in reading order
    // Modes name their hint button as scripts and lookups know it.
    std::string hint_button_name = "hint_button";
    std::string hint_label = "تلميح";
    // A mode that sells two hints: the second goes between the first and the watch button.
    std::optional<hint_button_settings> second_hint;
};

// The objects a mode builder binds. Names in quotes are the ones scripts and lookups use.
struct level_frame {
    engine::game_object& canvas;                        // "Canvas": the root; the level controller goes here
    engine::game_object& back_button;                   // "back_button"
    engine::game_object& level_label;                   // "level_number"
    engine::game_object& title;                         // "level_title"
    engine::game_object& coins_label;                   // "Text_coins"
    engine::game_object& music_button;                  // "music_button"
    engine::game_object& board;                         // "board": tiles go in here
    engine::game_object& panel;                         // "mode_panel"
    engine::game_object& hint_button;                   // settings.hint_button_name
    engine::game_object& watch_button;                  // "watch_button"
    engine::game_object& end_panel;                     // "end_panel", inactive until the level ends
    engine::game_object& next_button;                   // "next_button"; hidden on the last level of the game
    engine::game_object& end_back_button;               // "end_back_button"
    engine::game_object* second_hint_button = nullptr;  // settings.second_hint's, when asked for
};

inline constexpr engine::vec2 board_centre{0, -300};
inline constexpr engine::vec2 board_area{1040, 800};
inline constexpr engine::vec2 panel_centre{0, 360};
inline constexpr engine::vec2 panel_area{1020, 460};
// The foot of the canvas a banner may take (a 50 dp banner): the frame's controls keep clear of it.
inline constexpr float banner_strip = 150;
// The layer of a level whose end panel shows: above a banner, below full-screen ads.
inline constexpr int end_panel_layer = 950;

// Builds the frame in a fresh scene and applies frame_behaviours() to its buttons. The hint
// button is left for the mode's controller to bind. On the last scene of the scene list there is
// no next level: the end card shows only its menu button.
level_frame build_level_frame(engine::scene& scene, const level_frame_settings& settings);

// How the frame's shared buttons behave: the one place where other parts of the game plug in.
// Each hook receives the button's object once per built scene; an empty hook leaves that button
// without a handler. The defaults switch scenes directly: next goes to the following scene
// index, back (the top bar's and the end panel's) to the menu at index 0; watch and music are
// left to the ads and audio layers, which set them at start-up.
struct level_frame_behaviours {
    // Runs first on every level scene being built: the shell adds the persistent objects a level
    // relies on when the game was started in a level rather than at the menu.
    std::function<void(engine::scene& scene)> scene;
    std::function<void(engine::game_object& button)> next;
    std::function<void(engine::game_object& button)> back;
    std::function<void(engine::game_object& button)> watch;
    std::function<void(engine::game_object& button)> music;
    // The line above the theme for the level at a scene index. A level is known by one number
    // everywhere, the one its button shows on the map (its scene index); the shell adds the
    // mode's name. The default: the level word and the number.
    std::function<std::string(int scene_index)> heading;
};

// "المرحلة" and the number: how the game names a level wherever it shows one (digits are drawn
// Arabic-Indic).
std::string level_name(int number);
level_frame_behaviours& frame_behaviours();
// The defaults above (start-up and tests).
void reset_frame_behaviours();

}  // namespace core
