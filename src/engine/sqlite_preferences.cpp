#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cmath>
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

std::string printable(std::string_view key) { return quoted_excerpt(key, 64); }

bool is_damage(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table or statement this store cannot have written
            return true;
        default: return false;
    }
}

// A file name inside an SQLite URI.
std::string uri_path(const std::filesystem::path& p) {
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(p).string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

struct stored_row {
    int kind = 0;
    long long whole = 0;
    double real = 0;
};

// Runs a statement that returns nothing; on failure fills `why` and returns the code.
int exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
}

// Reads rows with `sql`, adding them to `rows`; false when the scan stopped on an error.
bool scan(sqlite3* db, const char* sql, std::map<std::string, stored_row, std::less<>>& rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        stored_row r;
        r.kind = sqlite3_column_int(st, 1);
        r.whole = sqlite3_column_int64(st, 2);
        r.real = sqlite3_column_double(st, 2);
        rows.emplace(std::string(k, std::size_t(sqlite3_column_bytes(st, 0))), r);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The stored rows as values. Integers are stored as 64 bits: each is brought into its key's range
// (by default the 32-bit range) from the raw value, so a stored 99999999999 reads as the top of
// the range, never as the number it wraps to.
std::map<std::string, preference_store::value, std::less<>> checked_values(
    const std::map<std::string, stored_row, std::less<>>& rows,
    const std::map<std::string, std::pair<int, int>, std::less<>>& ranges) {
    std::map<std::string, preference_store::value, std::less<>> out;
    for (const auto& [k, r] : rows) {
        if (r.kind == 1) {
            out[k] = float(r.real);
            continue;
        }
        if (r.kind != 0) continue;
        const auto range = ranges.find(k);
        const long long lo = range == ranges.end() ? INT_MIN : range->second.first;
        const long long hi = range == ranges.end() ? INT_MAX : range->second.second;
        const long long v = std::clamp(r.whole, lo, hi);
        if (v != r.whole)
            log_warning("preference \"" + printable(k) + "\" held " + std::to_string(r.whole) + ", outside " +
                        std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(v));
        out[k] = int(v);
    }
    return out;
}

int close_db(sqlite3*& db) {
    const int rc = db ? sqlite3_close(db) : SQLITE_OK;
    db = nullptr;
    return rc;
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

sqlite_preference_store::sqlite_preference_store(std::filesystem::path file)
    : sqlite_preference_store(std::move(file), options{}) {}

sqlite_preference_store::sqlite_preference_store(std::filesystem::path file, options o)
    : file_(std::move(file)), options_(std::move(o)) {
    std::error_code ec;
    // Only a file is ever moved aside: a directory or device named by mistake is left as it is.
    if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec))
        throw std::runtime_error("the preference store " + file_.string() + " is not a file");
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string why;
    switch (open_writable(why)) {
        case open_result::ok: writable_ = true; return;
        case open_result::damaged:
            close();
            salvage(why);
            return;
        case open_result::newer: {
            close();
            bool complete = true;
            load_values(read_rows(complete));
            stop_saving("it was written by a newer version of the game (" + why + "); it is read and left unchanged");
            return;
        }
        case open_result::unwritable: {
            close();
            bool complete = true;
            load_values(read_rows(complete));
            stop_saving(why);
            return;
        }
    }
}

sqlite_preference_store::~sqlite_preference_store() {
    flush();
    close();
}

void sqlite_preference_store::close() { close_db(db_); }

sqlite_preference_store::open_result sqlite_preference_store::open_writable(std::string& why) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        rc = db_ ? sqlite3_extended_errcode(db_) : rc;
        close();  // a failed open still holds a handle
        return is_damage(rc) ? open_result::damaged : open_result::unwritable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    auto fail = [&](int code) { return is_damage(code) ? open_result::damaged : open_result::unwritable; };

    // A file that is not a database fails at its first read.
    const char* journal = options_.write_ahead_log ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    if ((rc = exec(db_, journal, why)) != SQLITE_OK) return fail(rc);
    if ((rc = exec(db_, "PRAGMA synchronous=FULL", why)) != SQLITE_OK) return fail(rc);

    int version = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version > schema_version) {
        why = "schema version " + std::to_string(version) + ", this version writes " + std::to_string(schema_version);
        return open_result::newer;
    }

    // The table's shape: ours, ours with columns a newer version added, or someone else's.
    bool has_table = false, key = false, kind = false, value_column = false;
    std::string extra;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            has_table = true;
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const bool not_null = sqlite3_column_int(st, 3) != 0;
            const bool has_default = sqlite3_column_type(st, 4) != SQLITE_NULL;
            if (name == "key")
                key = true;
            else if (name == "kind")
                kind = true;
            else if (name == "value")
                value_column = true;
            else if (not_null && !has_default)
                extra = name;
        }
    }
    rc = sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return fail(sqlite3_extended_errcode(db_));
    }
    if (has_table && !(key && kind && value_column)) {
        why = "its prefs table is not this game's";
        return open_result::damaged;
    }
    if (!extra.empty()) {
        why = "a required column \"" + printable(extra) + "\" this version does not know";
        return open_result::newer;
    }

    std::string check;
    char* err = nullptr;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** v, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && v[0]) *s = v[0];
            return 0;
        },
        &check, &err);
    if (rc != SQLITE_OK || check != "ok") {
        why = err ? err : check;
        sqlite3_free(err);
        return rc != SQLITE_OK ? fail(sqlite3_extended_errcode(db_)) : open_result::damaged;
    }
    if ((rc = exec(db_, k_schema, why)) != SQLITE_OK) return fail(rc);
    if (version < schema_version) {
        const std::string set = "PRAGMA user_version=" + std::to_string(schema_version);
        if ((rc = exec(db_, set.c_str(), why)) != SQLITE_OK) return fail(rc);
    }
    std::map<std::string, stored_row, std::less<>> rows;
    if (!scan(db_, "SELECT key, kind, value FROM prefs", rows)) {
        why = sqlite3_errmsg(db_);
        return fail(sqlite3_extended_errcode(db_));
    }
    values_ = checked_values(rows, options_.int_ranges);
    return open_result::ok;
}

std::map<std::string, preference_store::value, std::less<>> sqlite_preference_store::read_rows(bool& complete) const {
    std::map<std::string, stored_row, std::less<>> rows;
    complete = false;
    sqlite3* db = nullptr;
    // Read-only, and without touching the file's journal (its folder may be read-only too).
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = uri_path(file_) + mode;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK) {
            // Front to back, then back to front: a bad page in the middle loses only the rows on it.
            complete = scan(db, "SELECT key, kind, value FROM prefs", rows);
            if (!complete) scan(db, "SELECT key, kind, value FROM prefs ORDER BY rowid DESC", rows);
            if (complete || !rows.empty()) break;
        }
        close_db(db);
    }
    close_db(db);
    return checked_values(rows, options_.int_ranges);
}

void sqlite_preference_store::load_values(const std::map<std::string, value, std::less<>>& rows) { values_ = rows; }

std::filesystem::path sqlite_preference_store::unique_beside(const std::string& suffix) const {
    std::error_code ec;
    for (int n = 0;; ++n) {
        std::filesystem::path p = file_;
        p += suffix;
        if (n > 0) p += "-" + std::to_string(n);
        bool taken = false;
        for (const char* side : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::path q = p;
            q += side;
            taken = taken || std::filesystem::exists(q, ec);
        }
        if (!taken) return p;
    }
}

void sqlite_preference_store::stop_saving(const std::string& why) {
    writable_ = false;
    close();
    not_saving_ = why;
    log_error("progress cannot be saved to " + file_.string() + ": " + why +
              "; the game goes on with the values it has, and the file is left as it is");
}

void sqlite_preference_store::salvage(const std::string& why) {
    bool complete = true;
    const auto rows = read_rows(complete);
    std::error_code ec;
    auto remove_with_sides = [&](const std::filesystem::path& p) {
        for (const char* side : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::path q = p;
            q += side;
            std::filesystem::remove(q, ec);
        }
    };

    // The repaired copy is written in full beside the damaged file before anything is moved.
    const std::filesystem::path fresh = unique_beside(".new");
    std::string error;
    {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        const std::string set_version = "PRAGMA user_version=" + std::to_string(schema_version);
        if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (error.empty() &&
            (exec(db, k_schema, error) != SQLITE_OK || exec(db, set_version.c_str(), error) != SQLITE_OK ||
             exec(db, "BEGIN", error) != SQLITE_OK))
            if (error.empty()) error = "cannot write";
        sqlite3_stmt* st = nullptr;
        if (error.empty() && sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &st,
                                                nullptr) != SQLITE_OK)
            error = sqlite3_errmsg(db);
        for (auto it = rows.begin(); error.empty() && it != rows.end(); ++it) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, it->first.data(), int(it->first.size()), SQLITE_TRANSIENT);
            if (const int* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int64(st, 3, *i);
            } else {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_double(st, 3, double(std::get<float>(it->second)));
            }
            if (sqlite3_step(st) != SQLITE_DONE) error = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        if (error.empty()) exec(db, "COMMIT", error);
        if (close_db(db) != SQLITE_OK && error.empty()) error = "cannot close the new store";
    }
    if (!error.empty()) {
        remove_with_sides(fresh);
        load_values(rows);
        stop_saving("it is damaged (" + why + ") and a repaired copy cannot be written (" + error + ")");
        return;
    }

    const std::filesystem::path aside = unique_beside(".damaged-" + timestamp());
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        remove_with_sides(fresh);
        load_values(rows);
        stop_saving("it is damaged (" + why + ") and cannot be moved aside (" + ec.message() + ")");
        return;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path p = file_, q = aside;
        p += side;
        q += side;
        std::error_code ignored;
        if (std::filesystem::exists(p, ignored)) std::filesystem::rename(p, q, ignored);
    }
    std::filesystem::rename(fresh, file_, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::rename(aside, file_, ignored);  // put the original back where it was
        remove_with_sides(fresh);
        load_values(rows);
        stop_saving("it is damaged (" + why + ") and the repaired copy cannot take its place (" + ec.message() + ")");
        return;
    }
    moved_aside_ = aside;
    log_error("preference store " + file_.string() + " is damaged (" + why + "); carried " +
              std::to_string(rows.size()) + (complete ? "" : " readable") + " values into a new store and moved the " +
              "damaged file to " + aside.string());
    std::string again;
    if (open_writable(again) == open_result::ok) {
        writable_ = true;
        return;
    }
    close();
    load_values(rows);
    stop_saving("the repaired store cannot be opened (" + again + ")");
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
    if (dirty_.empty() || !saving()) return;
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
        save_error_logged_ = false;
        return;
    }
    // Keep the writes buffered: the next flush tries again (a full disk may have room by then).
    if (!save_error_logged_)
        log_error(std::string("could not save preferences to ") + file_.string() + ": " + sqlite3_errmsg(db_) +
                  "; they are kept and saving is tried again at the next save");
    save_error_logged_ = true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
