#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/preferences.hpp"

struct sqlite3;

namespace engine {

// The desktop store: one SQLite file. Reads come from memory; writes are buffered and reach the
// file in one transaction at flush() (and at a normal quit, through the destructor), so a crash
// loses at most the writes since the last flush and never leaves a half-written file.
//
// What it does with a file it cannot use as it is:
// - damaged (not a database, a failed integrity check, a table of another shape): every row that
//   can still be read is carried into a fresh store, written beside it first; only then is the
//   damaged file moved aside under a name no earlier file has, and the fresh one takes its place;
// - written by a newer version of the game (a higher schema version, or columns this version does
//   not know): read, never written;
// - unwritable (a full disk, a read-only folder, no permission): left exactly as it is.
// In the last two cases the game plays on with the values read and says once that progress cannot
// be saved. Integers outside a key's range (by default the 32-bit range) are brought into it.
class sqlite_preference_store : public memory_preference_store {
public:
    struct options {
        // Inclusive ranges for integer keys; every other integer key keeps to the 32-bit range.
        std::map<std::string, std::pair<int, int>, std::less<>> int_ranges;
        // A write-ahead log, where the file system can share its index in memory (a desktop's);
        // otherwise a rollback journal (a browser's in-memory files, saved whole after a flush).
        bool write_ahead_log = true;
    };

    explicit sqlite_preference_store(std::filesystem::path file);
    sqlite_preference_store(std::filesystem::path file, options o);
    ~sqlite_preference_store() override;

    void set_int(std::string_view key, int v) override;
    void set_float(std::string_view key, float v) override;
    void flush() override;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if it was.
    const std::filesystem::path& moved_aside() const { return moved_aside_; }
    // False when progress cannot be saved (see above); writes then stay in memory.
    bool saving() const { return db_ != nullptr && writable_; }
    // Why saving stopped, for the log and the player.
    const std::string& not_saving_because() const { return not_saving_; }

    // The schema version this build writes.
    static constexpr int schema_version = 1;

    // The default location: $XDG_DATA_HOME/huroof/prefs.sqlite3 (or ~/.local/share/...).
    static std::filesystem::path default_path();

private:
    enum class open_result { ok, damaged, newer, unwritable };
    open_result open_writable(std::string& why);
    // Reads whatever rows a file still gives, without writing to it.
    std::map<std::string, value, std::less<>> read_rows(bool& complete) const;
    void salvage(const std::string& why);
    void stop_saving(const std::string& why);
    std::filesystem::path unique_beside(const std::string& suffix) const;
    void load_values(const std::map<std::string, value, std::less<>>& rows);
    void close();

    std::filesystem::path file_;
    options options_;
    std::filesystem::path moved_aside_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    std::string not_saving_;
    bool save_error_logged_ = false;
    std::set<std::string, std::less<>> dirty_;
};

}  // namespace engine
