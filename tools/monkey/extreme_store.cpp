/*
 * Fills a new SQLite file with random preference rows, and later checks a store's file against a
 * snapshot of the values the game had. Seeding gathers the table and its rows in one SQL string
 * and runs it at the end, past the store class, which is how unfit values get in. The comparison
 * does go through the store class, under the caller's rules, and returns the first difference it
 * meets.
 */
#include "extreme_store.hpp"

#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "core/preference_keys.hpp"

namespace monkey {

namespace keys = core::keys;

void seed_extreme_store(const std::filesystem::path& file, engine::random_source& dice) {
    // Kept as SQL text because the longest two do not fit an int: 99999999999 is above 2147483647.
    static const char* const ints[] = {"-2147483648", "-2147483647", "-99999999999", "-1",         "0",
                                       "1",           "9",           "10",           "144",        "145",
                                       "146",         "2147483638",  "2147483647",   "99999999999"};
    // 9e999 is past the range of a double, so SQLite reads it as infinity; 1e300 fits a double but
    // not a float.
    static const char* const floats[] = {"-5.0", "0.0", "0.5", "1.0", "1.5", "1e300", "9e999", "-9e999", "1e-300"};
    // Now and then a row of the wrong type, as an edit by hand could leave it.
    static const char* const wrong[] = {"0, 'lots'", "0, x'00ff'", "1, 7.5", "1, 'x'"};
    const std::vector<std::string> int_keys = {std::string(keys::coins),
                                               std::string(keys::levels_unlocked),
                                               std::string(keys::music_play),
                                               std::string(keys::sound_on),
                                               std::string(keys::music_on),
                                               std::string(keys::level_n),
                                               keys::level_locked(1),
                                               keys::level_start(1),
                                               keys::level_finish(1),
                                               keys::stars(1),
                                               keys::stars(145)};
    // The value column has no declared type, so SQLite keeps text, blobs and fractions as given.
    // The table must not exist yet: sqlite3_exec stops at the first statement that fails, and no
    // row would follow.
    std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
        "PRAGMA user_version=1;";
    // The second argument is ready SQL for two columns, as in "0, 144": kind 0 goes with the
    // integers, kind 1 with the floats.
    auto row = [&](const std::string& key, const std::string& kind_and_value) {
        sql += "INSERT INTO prefs VALUES ('" + key + "', " + kind_and_value + ");";
    };
    for (const auto& k : int_keys) {
        if (dice.range(0, 5) == 0) continue;  // absent
        if (dice.range(0, 12) == 0)
            row(k, wrong[dice.range(0, 4)]);
        else
            row(k, std::string("0, ") + ints[dice.range(0, int(std::size(ints)))]);
    }
    if (dice.range(0, 12) == 0)
        row(std::string(keys::volume), "0, 7");  // the volume as an integer
    else if (dice.range(0, 5) != 0)
        row(std::string(keys::volume), std::string("1, ") + floats[dice.range(0, int(std::size(floats)))]);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::string compare_with_file(const std::map<std::string, engine::preference_store::value, std::less<>>& had,
                              const std::filesystem::path& file,
                              const engine::sqlite_preference_store::options& rules) {
    const engine::sqlite_preference_store again(file, rules);
    if (!again.moved_aside().empty()) return "the store was damaged at the next start";
    const auto now = again.snapshot();
    for (const auto& [k, v] : had) {
        const auto it = now.find(k);
        if (it == now.end()) return "\"" + k + "\" was not saved";
        if (it->second != v) return "\"" + k + "\" was saved with another value";
    }
    // Each key in had was found above, so a different size can only come from extra keys in the
    // file.
    if (now.size() != had.size()) return "the file holds keys the game never had";
    return {};
}

}  // namespace monkey
