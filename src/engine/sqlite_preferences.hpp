#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "engine/preferences.hpp"

struct sqlite3;

namespace engine {

// The desktop store: one SQLite file. Reads come from memory; writes are buffered and reach the
// file in one transaction at flush() (and at a normal quit, through the destructor), so a crash
// loses at most the writes since the last flush and never leaves a half-written file.
// A file that is not a sound store is moved aside (its path is logged) and a fresh one is started.
class sqlite_preference_store : public memory_preference_store {
public:
    explicit sqlite_preference_store(std::filesystem::path file);
    ~sqlite_preference_store() override;

    void set_int(std::string_view key, int v) override;
    void set_float(std::string_view key, float v) override;
    void flush() override;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved, if it was.
    const std::filesystem::path& moved_aside() const { return moved_aside_; }

    // The default location: $XDG_DATA_HOME/huroof/prefs.sqlite3 (or ~/.local/share/...).
    static std::filesystem::path default_path();

private:
    bool open_and_load();
    void close();
    void move_aside(const std::string& why);

    std::filesystem::path file_;
    std::filesystem::path moved_aside_;
    sqlite3* db_ = nullptr;
    std::set<std::string, std::less<>> dirty_;
};

}  // namespace engine
