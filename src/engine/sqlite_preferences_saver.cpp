#include "engine/sqlite_preferences_saver.hpp"

#include <sqlite3.h>

#include "engine/log.hpp"

namespace engine::store_files {
namespace {

// How long one try waits for another program's write lock before the saver looks round (a quit
// may be waiting for it).
constexpr int busy_wait_ms = 100;

bool is_busy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

}  // namespace

saver::saver(settings s) : s_(std::move(s)) {
    if (!s_.background) {
        after_written();  // the first last good copy
        return;
    }
    thread_ = std::thread([this] { run(); });
}

saver::~saver() {
    std::string why;
    if (thread_.joinable()) finish(std::chrono::milliseconds(0), why);
}

void saver::submit(const values& batch) {
    std::unique_lock lk(m_);
    for (auto& [k, v] : batch) pending_[k] = v;
    if (pending_.empty()) return;
    attempt_ = true;
    if (!s_.background) {
        lk.unlock();
        attempt_inline(0);
        return;
    }
    work_.notify_one();
}

bool saver::wait_saved(std::chrono::milliseconds limit) {
    std::unique_lock lk(m_);
    // Idle: everything saved, or the last try failed and waits for the next save.
    done_.wait_for(lk, limit, [&] { return !in_flight_ && (pending_.empty() || !attempt_); });
    return pending_.empty() && !in_flight_;
}

values saver::finish(std::chrono::milliseconds limit, std::string& why) {
    if (!s_.background) {
        // One last try, waiting for a lock up to the limit.
        attempt_inline(int(limit.count()));
    } else if (thread_.joinable()) {
        {
            const std::lock_guard lk(m_);
            stopping_ = attempt_ = true;
            deadline_ = std::chrono::steady_clock::now() + limit;
        }
        work_.notify_one();
        thread_.join();
    }
    const std::lock_guard lk(m_);
    why = last_error_;
    return std::move(pending_);
}

void saver::attempt_inline(int busy_ms) {
    values batch;
    {
        const std::lock_guard lk(m_);
        if (pending_.empty()) return;
        batch = std::move(pending_);
        pending_.clear();
    }
    sqlite3_busy_timeout(s_.db, busy_ms);
    std::string error;
    const outcome r = write(batch, error);
    if (r == outcome::saved) after_written();
    const std::lock_guard lk(m_);
    if (r != outcome::saved)
        for (auto& [k, v] : batch) pending_.try_emplace(k, v);
    report(r, error);
}

void saver::run() {
    sqlite3_busy_timeout(s_.db, busy_wait_ms);
    after_written();  // the first last good copy, from the file as it was opened
    std::unique_lock lk(m_);
    for (;;) {
        work_.wait(lk, [&] { return stopping_ || (attempt_ && !pending_.empty()); });
        if (pending_.empty()) return;
        attempt_ = false;
        values batch = std::move(pending_);
        pending_.clear();
        in_flight_ = true;
        lk.unlock();
        std::string error;
        const outcome r = write(batch, error);
        if (r == outcome::saved) after_written();
        lk.lock();
        in_flight_ = false;
        // Values handed over while this one was written are newer: they win.
        if (r != outcome::saved)
            for (auto& [k, v] : batch) pending_.try_emplace(k, v);
        report(r, error);
        done_.notify_all();
        if (r == outcome::busy) {
            // Another program's write lock: keep trying, until the quit's time is up.
            if (stopping_ && std::chrono::steady_clock::now() >= deadline_) return;
            attempt_ = true;
            work_.wait_for(lk, std::chrono::milliseconds(10));
        } else if (r == outcome::failed && stopping_ && !attempt_) {
            return;  // a full disk or an I/O error, tried once more at the quit
        }
    }
}

saver::outcome saver::write(const values& batch, std::string& error) {
    sqlite3* db = s_.db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &st,
                                nullptr);
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it) {
        bind_row(st, it->first, it->second);
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return outcome::saved;
    error = one_line(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return is_busy(rc) || is_busy(code) ? outcome::busy : outcome::failed;
}

void saver::after_written() {
    // A last good copy beside the store: a damaged page later loses nothing saved before it.
    const fs::path fresh = with_suffix(s_.last_good, "-new");
    std::string error;
    std::error_code ec;
    if (copy_store(s_.db, fresh, error)) {
        fs::rename(fresh, s_.last_good, ec);
        if (ec) error = ec.message();
        sync_folder(s_.last_good.parent_path());
    }
    if (!error.empty() || ec) {
        fs::remove(fresh, ec);
        if (!copy_failure_logged_)
            log_warning("could not refresh the last good copy " + s_.last_good.string() +
                        " of the preferences: " + error + "; the store itself is saved");
        copy_failure_logged_ = true;
    } else {
        copy_failure_logged_ = false;
    }
    if (s_.after_save) s_.after_save();
}

void saver::report(outcome r, const std::string& error) {
    if (r == outcome::saved) {
        busy_logged_ = failure_logged_ = false;
        last_error_.clear();
        return;
    }
    if (r == outcome::busy) {
        last_error_ = "another program holds its write lock";
        if (!busy_logged_)
            log_warning("the preference store " + s_.file.string() +
                        " is locked by another program; saving goes on trying without holding the game");
        busy_logged_ = true;
        return;
    }
    last_error_ = error;
    if (!failure_logged_)
        log_error("could not save preferences to " + s_.file.string() + ": " + error +
                  "; they are kept and saving is tried again at the next save");
    failure_logged_ = true;
}

}  // namespace engine::store_files
