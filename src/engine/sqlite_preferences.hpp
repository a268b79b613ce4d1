#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/preferences.hpp"
#include "engine/preferences_owner.hpp"

struct sqlite3;

namespace engine {

namespace store_files {
struct inspection;
class saver;
}  // namespace store_files

// The desktop store: one SQLite file. Reads come from memory; flush() hands the writes since the
// last one to a saver that puts them in the file in one transaction, away from the frames (a
// program holding the file's write lock delays the save, never a frame). A crash loses at most the
// writes not yet saved and never leaves a half-written file. Closing the store (a normal quit)
// waits a bounded time for the last save and says plainly what could not be saved.
//
// One game owns the store at a time (options::claim_owner); a second one is refused with
// store_in_use. The path must be the store file itself: a link or a folder is refused.
//
// The file is first looked at read-only; only a store of this version is ever opened for writing:
// - damaged (not a database, a damaged page, a table of another shape, rows that are not this
//   game's values): every value it still gives, and from the last good copy beside it what it
//   cannot give, goes into a repaired store written beside it. The damaged file's bytes are kept
//   under a name no earlier file has, and the repaired store takes its place in one rename, so the
//   path always holds the old file or the repaired one; a repair cut short is finished at the
//   next start;
// - written by a newer version of the game (a higher schema version, or columns this version does
//   not know): read, never written, converted or checkpointed;
// - unwritable (a full disk, a read-only folder, no permission): left exactly as it is.
// In the last two cases the game plays on with the values read and says once that progress cannot
// be saved. Values outside a key's range are brought into it.
class sqlite_preference_store : public memory_preference_store {
public:
    struct options {
        // Inclusive ranges for integer keys; every other integer key keeps to the 32-bit range.
        std::map<std::string, std::pair<int, int>, std::less<>> int_ranges;
        // Inclusive ranges for float keys; every other float key keeps to the float range.
        // A key named in either map must be stored with that type: a row of the other is damage.
        std::map<std::string, std::pair<float, float>, std::less<>> float_ranges;
        // Makes this process the store's one owner for as long as it is open. Empty: no claim.
        store_owner_lock claim_owner = claim_with_lock_file;
        // Saves run on a thread of their own; false runs each one inside flush() (a platform
        // without threads, whose file system is in memory).
        bool save_in_background = true;
        // A write-ahead log, where the file system can share its index in memory (a desktop's);
        // otherwise a rollback journal (a browser's in-memory files, copied whole after a save).
        bool write_ahead_log = true;
        // How long closing the store waits for the last save.
        std::chrono::milliseconds quit_wait{3000};
        // Called after each save reached the file, on the saver's thread (a platform that must copy
        // its file system to lasting storage does it here).
        std::function<void()> after_save;
        // Called after each step of a repair with the step's name: tests end the process there.
        std::function<void(std::string_view step)> repair_step;
    };

    explicit sqlite_preference_store(std::filesystem::path file);
    sqlite_preference_store(std::filesystem::path file, options o);
    ~sqlite_preference_store() override;
    sqlite_preference_store(const sqlite_preference_store&) = delete;
    sqlite_preference_store& operator=(const sqlite_preference_store&) = delete;

    void set_int(std::string_view key, int v) override;
    void set_float(std::string_view key, float v) override;
    void flush() override;

    // Waits up to `limit` until every flushed write is in the file (true), or until a save failed
    // and the writes wait for the next flush (false).
    bool wait_until_saved(std::chrono::milliseconds limit);

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file's bytes were kept, if they were.
    const std::filesystem::path& moved_aside() const { return moved_aside_; }
    // False when progress cannot be saved (see above); writes then stay in memory.
    bool saving() const { return writable_; }
    // Why saving stopped, for the log and the player.
    const std::string& not_saving_because() const { return not_saving_; }
    // The copy of the store as of its last save, which a repair draws on.
    std::filesystem::path last_good_copy() const;

    // The schema version this build writes.
    static constexpr int schema_version = 1;

private:
    void open_existing();
    bool open_for_writing(std::string& why);
    void start_saving();
    void stop_saving(const std::string& why);
    void close();
    // Repairs (sqlite_preferences_repair.cpp).
    void repair(const store_files::inspection& seen);
    void finish_interrupted_repair();
    void swap_in_repaired();
    bool keep_original(const std::filesystem::path& aside, std::string& error);
    std::filesystem::path aside_name() const;
    void step(std::string_view name) const;

    std::filesystem::path file_;  // as given, for messages
    std::filesystem::path real_;  // in its folder's real path: every open and rename
    options options_;
    std::unique_ptr<store_claim> claim_;
    std::string unclaimed_;  // why no claim could be made
    std::filesystem::path moved_aside_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    std::string not_saving_;
    std::set<std::string, std::less<>> dirty_;
    std::unique_ptr<store_files::saver> saver_;
};

}  // namespace engine
