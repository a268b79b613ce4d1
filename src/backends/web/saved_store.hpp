#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sqlite_preferences.hpp"

namespace web {

// The folder the page fills from the browser's storage before the game starts (storage.js).
inline constexpr const char* saved_folder = "/persistent";

// The player's progress in a browser: the desktop's SQLite store, on a file of the page's memory.
// It saves inside each flush (the page has one thread), with a rollback journal (no shared memory
// for a write-ahead log), and after each save the page copies the folder into the browser's
// IndexedDB, every changed file in one transaction, so what is kept is always a state the store
// committed: a reload, a closed tab or a killed browser keeps the last one. A copy that fails (the
// storage quota is full) leaves the kept progress as it was; that is said once, and the next save
// tries again. One tab at a time owns the progress: the page holds a lock for it before the game
// starts (storage.js), so the store makes no claim of its own.
class saved_store : public engine::preference_store {
public:
    // `rules`: the game's ranges and types; the platform's settings are this class's.
    explicit saved_store(engine::sqlite_preference_store::options rules);

    int get_int(std::string_view key) const override { return store_->get_int(key); }
    float get_float(std::string_view key) const override { return store_->get_float(key); }
    bool has_key(std::string_view key) const override { return store_->has_key(key); }
    void set_int(std::string_view key, int v) override {
        store_->set_int(key, v);
        written_ = true;
    }
    void set_float(std::string_view key, float v) override {
        store_->set_float(key, v);
        written_ = true;
    }
    void flush() override;
    std::map<std::string, value, std::less<>> snapshot() const override { return store_->snapshot(); }
    // A flush, when something was written since the last one. A page can be closed or killed at
    // any moment without a word, so the page calls this after every frame: what the game wrote
    // in a frame is kept with it, not only at the game's own flushes.
    void flush_if_written();

    engine::sqlite_preference_store& store() { return *store_; }

private:
    std::unique_ptr<engine::sqlite_preference_store> store_;
    bool written_ = false;
};

}  // namespace web
