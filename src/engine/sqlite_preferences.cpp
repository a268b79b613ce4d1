#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "engine/log.hpp"

namespace engine {
namespace {

constexpr const char* k_schema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0 integer, 1 float
    " value NOT NULL)";

std::string timestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::filesystem::path sqlite_preference_store::default_path() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".local" / "share";
    else
        base = ".";
    return base / "huroof" / "prefs.sqlite3";
}

sqlite_preference_store::sqlite_preference_store(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // Only a file is ever moved aside: a directory or device named by mistake is left as it is.
    if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec))
        throw std::runtime_error("the preference store " + file_.string() + " is not a file");
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (!open_and_load()) {
        close();
        values_.clear();
        if (!open_and_load()) {
            close();
            throw std::runtime_error("cannot open the preference store " + file_.string());
        }
    }
}

sqlite_preference_store::~sqlite_preference_store() {
    flush();
    close();
}

void sqlite_preference_store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void sqlite_preference_store::move_aside(const std::string& why) {
    close();
    std::filesystem::path aside = file_;
    aside += ".damaged-" + timestamp();
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path p = file_;
        p += side;
        std::filesystem::path q = aside;
        q += side;
        std::filesystem::rename(p, q, ec);
    }
    moved_aside_ = aside;
    log_error("preference store " + file_.string() + " is damaged (" + why + "); moved it to " + aside.string() +
              " and started a new one");
}

bool sqlite_preference_store::open_and_load() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        if (std::filesystem::exists(file_)) {
            move_aside(why);
            return false;
        }
        throw std::runtime_error("cannot create the preference store " + file_.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    // A file that is not a database fails here; a damaged one fails the quick check.
    char* err = nullptr;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "unreadable";
        sqlite3_free(err);
        move_aside(why);
        return false;
    }
    std::string check;
    sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** v, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && v[0]) *s = v[0];
            return 0;
        },
        &check, &err);
    if (err || check != "ok") {
        const std::string why = err ? err : check;
        sqlite3_free(err);
        move_aside(why);
        return false;
    }
    if (sqlite3_exec(db_, k_schema, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "bad schema";
        sqlite3_free(err);
        move_aside(why);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        move_aside(sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        if (sqlite3_column_int(st, 1) == 0)
            values_[k] = int(sqlite3_column_int64(st, 2));
        else
            values_[k] = float(sqlite3_column_double(st, 2));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        values_.clear();
        move_aside(sqlite3_errmsg(db_));
        return false;
    }
    return true;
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
    if (dirty_.empty() || !db_) return;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &st,
                                 nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const value& v = values_.at(*it);
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(st, 2, 0);
            sqlite3_bind_int64(st, 3, *i);
        } else {
            sqlite3_bind_int(st, 2, 1);
            sqlite3_bind_double(st, 3, double(std::get<float>(v)));
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (st) sqlite3_finalize(st);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        dirty_.clear();
        return;
    }
    // Keep the writes buffered: the next flush tries again.
    log_error(std::string("could not save preferences to ") + file_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
