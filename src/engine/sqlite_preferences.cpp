#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/log.hpp"
#include "engine/sqlite_preferences_files.hpp"
#include "engine/sqlite_preferences_saver.hpp"

namespace engine {

namespace fs = std::filesystem;
using store_files::inspection;

sqlite_preference_store::sqlite_preference_store(fs::path file) : sqlite_preference_store(std::move(file), options{}) {}

sqlite_preference_store::sqlite_preference_store(fs::path file, options o)
    : file_(std::move(file)), options_(std::move(o)) {
    std::error_code ec;
    // Only a file of its own is ever written: a link would write through to whatever it names,
    // and a directory or device named by mistake is left as it is.
    const auto status = fs::symlink_status(file_, ec);
    if (fs::is_symlink(status))
        throw std::runtime_error("the preference store " + file_.string() +
                                 " is a link; progress is kept only in a file of its own");
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw std::runtime_error("the preference store " + file_.string() + " is not a file");
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error("the folder " + folder.string() + " of the preference store " + file_.string() +
                                 " does not exist");
    // The folder's own links are resolved once, so that every open can refuse a link at the file.
    real_ = fs::canonical(folder, ec) / file_.filename();
    if (ec) throw std::runtime_error("the folder of the preference store " + file_.string() + ": " + ec.message());

    if (options_.claim_owner) {
        claim_result c = options_.claim_owner(real_);
        if (c.result == claim_result::outcome::in_use)
            throw store_in_use("the preference store " + file_.string() + " is in use: " + c.why);
        if (c.result == claim_result::outcome::unclaimed) unclaimed_ = c.why.empty() ? "it cannot be claimed" : c.why;
        claim_ = std::move(c.claim);
    }
    if (unclaimed_.empty()) finish_interrupted_repair();
    open_existing();
}

void sqlite_preference_store::open_existing() {
    std::error_code ec;
    if (!fs::exists(real_, ec)) {
        if (!unclaimed_.empty()) return stop_saving(unclaimed_);
        std::string why;
        if (!open_for_writing(why)) return stop_saving(why);
        return start_saving();
    }
    const inspection seen = store_files::inspect(real_, options_);
    switch (seen.found) {
        case inspection::verdict::ours: {
            values_ = seen.rows;
            if (!unclaimed_.empty()) return stop_saving(unclaimed_);
            std::string why;
            if (!open_for_writing(why)) return stop_saving(why);
            return start_saving();
        }
        case inspection::verdict::damaged:
            if (!unclaimed_.empty()) {
                values_ = seen.rows;
                return stop_saving("it is damaged (" + seen.why + ") and " + unclaimed_);
            }
            return repair(seen);
        case inspection::verdict::newer:
            values_ = seen.rows;
            return stop_saving("it was written by a newer version of the game (" + seen.why +
                               "); it is read and left unchanged");
        case inspection::verdict::unreadable:
            values_ = seen.rows;
            return stop_saving("it cannot be read (" + seen.why + ")");
    }
}

bool sqlite_preference_store::open_for_writing(std::string& why) {
    close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(real_.c_str(), &db_, flags, nullptr);
    auto failed = [&] {
        why = store_files::one_line(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();  // a failed open still holds a handle
        return false;
    };
    if (rc != SQLITE_OK) return failed();
    sqlite3_extended_result_codes(db_, 1);
    const std::string set_version = "PRAGMA user_version=" + std::to_string(schema_version);
    const char* journal = options_.write_ahead_log ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    for (const char* sql : {journal, "PRAGMA synchronous=FULL", store_files::schema_sql})
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    // Only ever raised: the file was checked to be of this version or older.
    sqlite3_stmt* st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version < schema_version && sqlite3_exec(db_, set_version.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    return true;
}

void sqlite_preference_store::start_saving() {
    writable_ = true;
    store_files::saver::settings s;
    s.db = db_;
    s.file = file_;
    s.last_good = last_good_copy();
    s.background = options_.save_in_background;
    s.after_save = options_.after_save;
    saver_ = std::make_unique<store_files::saver>(std::move(s));
}

fs::path sqlite_preference_store::last_good_copy() const { return store_files::with_suffix(real_, ".last-good"); }

sqlite_preference_store::~sqlite_preference_store() {
    flush();
    if (saver_) {
        std::string why;
        const auto lost = saver_->finish(options_.quit_wait, why);
        saver_.reset();
        if (!lost.empty()) {
            std::string keys;
            for (const auto& [k, v] : lost) keys += (keys.empty() ? "\"" : ", \"") + quoted_excerpt(k, 64) + "\"";
            log_error("could not save " + std::to_string(lost.size()) + " preference" + (lost.size() == 1 ? "" : "s") +
                      " (" + keys + ") to " + file_.string() + " before quitting: " + why + "; they are lost");
        }
    }
    close();
}

void sqlite_preference_store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void sqlite_preference_store::stop_saving(const std::string& why) {
    writable_ = false;
    close();
    not_saving_ = why;
    log_error("progress cannot be saved to " + file_.string() + ": " + why +
              "; the game goes on with the values it has, and the file is left as it is");
}

void sqlite_preference_store::set_int(std::string_view key, int v) {
    memory_preference_store::set_int(key, v);
    dirty_.emplace(key);
}

void sqlite_preference_store::set_float(std::string_view key, float v) {
    memory_preference_store::set_float(key, v);
    dirty_.emplace(key);
}

void sqlite_preference_store::flush() {
    ++flushes_;
    if (!saving()) return;
    store_files::values batch;
    for (const auto& k : dirty_) batch.emplace(k, values_.at(k));
    dirty_.clear();
    saver_->submit(batch);
}

bool sqlite_preference_store::wait_until_saved(std::chrono::milliseconds limit) {
    return !saver_ || saver_->wait_saved(limit);
}

}  // namespace engine
