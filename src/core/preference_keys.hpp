#pragma once
#include <string>
#include <string_view>

// Every key of the preference store. Composed keys join a prefix and a decimal number with no
// separator ("level_locked" + 1 is "level_locked1", 12 + "_stars_" is "12_stars_").
namespace core::keys {

inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view music_play = "music_play";
inline constexpr std::string_view levels_unlocked = "LevelsUnlocked";
inline constexpr std::string_view levels_num_unlocked = "levels_num_unlocked";
inline constexpr std::string_view level_n = "level_n";
inline constexpr std::string_view level_block2_open = "level_block2_open";
inline constexpr std::string_view sound_on = "mk_soundon";
// Older stores' second copy of the music switch: kept readable, no longer written (music_play is
// the switch).
inline constexpr std::string_view music_on = "mk_musicon";
inline constexpr std::string_view volume = "mk_volume";  // the one float key
// 1 once the card saying every level is passed has shown by itself.
inline constexpr std::string_view finish_seen = "finish_seen";

inline std::string level_locked(int level) { return "level_locked" + std::to_string(level); }
inline std::string level_start(int level) { return "level_start" + std::to_string(level); }
inline std::string level_finish(int level) { return "level_finsh" + std::to_string(level); }
inline std::string stars(int level) { return std::to_string(level) + "_stars_"; }
// 1 once the player has found the first word of a mode's first level: its guide is not shown again.
inline std::string guide_done(std::string_view mode) { return "guide_done_" + std::string(mode); }

// The starting balance of a fresh install.
inline constexpr int starting_coins = 50;

}  // namespace core::keys
