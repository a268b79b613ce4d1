#pragma once
// The monkey's real store: an SQLite file seeded with values at the ends of every range (and some
// rows of the wrong type), opened under the game's own key rules, so a run starts from what a
// damaged or edited file could hold.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/random.hpp"
#include "engine/sqlite_preferences.hpp"

namespace monkey {

// Writes the seeded store at `file`, with the file's folder already there.
void seed_extreme_store(const std::filesystem::path& file, engine::random_source& dice);

// After the store was closed: what the file holds against what the game last had, or "" when they
// agree.
std::string compare_with_file(const std::map<std::string, engine::preference_store::value, std::less<>>& had,
                              const std::filesystem::path& file, const engine::sqlite_preference_store::options& rules);

}  // namespace monkey
