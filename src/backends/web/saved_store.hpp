#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sqlite_preferences.hpp"

namespace web {

// The folder the page fills from the browser's storage before the game starts (storage.js).
inline constexpr const char* saved_folder = "/persistent";

// The player's progress in a browser: the desktop's SQLite store, on a file of the page's memory
// that the page saves into the browser's IndexedDB after every flush, whole and in one
// transaction, so the saved copy is always one the store committed (a closed tab or a killed
// browser keeps the last one). A save that fails (the storage quota is full) leaves the saved copy
// as it was; that is said once, and the next flush tries again. A tab that does not own the saved
// progress (another tab of the game does) plays on without saving; the page says so.
class saved_store : public engine::preference_store {
public:
    explicit saved_store(std::unique_ptr<engine::sqlite_preference_store> store);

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
    // The store's own flush, then the save of its folder.
    void flush() override;
    // A flush, when something was written since the last one. A page can be closed or killed at
    // any moment without a word, so the page calls this after every frame: what the game wrote
    // in a frame is saved with it, not only at the game's own flushes.
    void flush_if_written();
    std::map<std::string, value, std::less<>> snapshot() const override { return store_->snapshot(); }

    engine::sqlite_preference_store& store() { return *store_; }

private:
    std::unique_ptr<engine::sqlite_preference_store> store_;
    bool written_ = false;
};

// Whether this tab owns the saved progress (one tab of the game at a time does).
bool owns_saved_progress();

}  // namespace web
