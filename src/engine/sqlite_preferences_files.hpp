#pragma once
// The store's files as files: looking at one without writing to it, writing a whole fresh one,
// copying an open one. The store itself (sqlite_preferences.cpp) decides what to do with them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sqlite_preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_files {

namespace fs = std::filesystem;
using values = std::map<std::string, preference_store::value, std::less<>>;

constexpr const char* schema_sql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0 integer, 1 float
    " value NOT NULL)";

// What a read-only look at a store file found.
struct inspection {
    enum class verdict {
        ours,       // this game's store (or an empty database): open it for writing
        damaged,    // repair it: a damaged page, not a database, not this game's table, bad rows
        newer,      // written by a newer version: read it, never write it
        unreadable  // cannot be read at all (no permission, an I/O error)
    };
    verdict found = verdict::ours;
    std::string why;                    // one line, for every verdict but ours
    values rows;                        // every row that holds one of this game's values, in range
    std::vector<std::string> bad_rows;  // rows that do not, described ("coins" held text)
    bool complete = true;               // every row could be read
};

// Opens `file` read-only (it is never written, converted or checkpointed) and judges it against
// this version's schema and the key rules of `o`.
inspection inspect(const fs::path& file, const sqlite_preference_store::options& o);

// Writes `rows` as a complete store at `file`, which must not exist yet, in rollback-journal mode;
// durable when it returns true. On failure `error` says why and a part-written file may remain.
bool write_store(const fs::path& file, const values& rows, std::string& error);

// Copies the open store `from` into `to` (replacing it) as a checked rollback-journal file; durable
// when it returns true.
bool copy_store(sqlite3* from, const fs::path& to, std::string& error);

// Binds one row to an insert of (key, kind, value).
void bind_row(sqlite3_stmt* st, const std::string& key, const preference_store::value& v);

// An SQLite message, or several, as one line for the log.
std::string one_line(std::string_view text);

// Makes renames and new names in `dir` durable.
void sync_folder(const fs::path& dir);

// A file's name with a suffix: "prefs.sqlite3" + "-wal".
inline fs::path with_suffix(const fs::path& p, std::string_view suffix) {
    fs::path q = p;
    q += std::string(suffix);
    return q;
}

// The files SQLite keeps beside a store while it is open or was cut off.
inline constexpr const char* sidecars[] = {"-wal", "-shm", "-journal"};

}  // namespace engine::store_files
