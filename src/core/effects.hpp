#pragma once
#include <functional>
#include <span>
#include <string>

#include "engine/game_object.hpp"

// The small motions every mode shares, each on the engine's tween: over in well under a second,
// and once over they leave the object exactly as it rests, so an idle scene draws nothing. An
// effect played again while it runs starts over from the same resting look.
namespace core {

// Swells the object to `peak` times its size and back: a found word's tiles, a button that wants
// to be seen.
inline constexpr double pulse_seconds = 0.3;
void pulse(engine::game_object& object, float peak = 1.2f, double seconds = pulse_seconds, double delay = 0);

// Each piece pulses in turn, `stagger` seconds after the one before: a wave along a found word.
inline constexpr double pulse_stagger = 0.05;
void pulse_in_turn(std::span<engine::game_object* const> pieces, float peak = 1.2f, double stagger = pulse_stagger);
// How far a found word's tiles swell: little enough that a swollen tile barely reaches over its
// neighbours' edges while the next word is traced.
inline constexpr float found_pulse = 1.15f;

// Grows the object from nothing to its size, a little past it and back: what opens or appears.
inline constexpr double pop_seconds = 0.3;
void pop_in(engine::game_object& object, double seconds = pop_seconds, double delay = 0);

// Takes the object's alpha from `from` to `to`, then runs `done`.
void fade(engine::game_object& object, float from, float to, double seconds, std::function<void()> done = {},
          double delay = 0);

// Counts the number on a label from `from` to `to`, each value written by `format`.
void count_up(engine::game_object& label, int from, int to, double seconds, std::function<std::string(int)> format,
              double delay = 0);

}  // namespace core
