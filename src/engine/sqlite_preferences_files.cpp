#include "engine/sqlite_preferences_files.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/log.hpp"

namespace engine::store_files {
namespace {

std::string printable(std::string_view key) { return quoted_excerpt(key, 64); }

// A file name inside an SQLite URI, with a query ("mode=ro").
std::string uri(const fs::path& p, const char* query) {
    std::string out = "file:";
    for (unsigned char c : p.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "?" + query;
}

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

struct connection {
    sqlite3* db = nullptr;
    ~connection() { sqlite3_close(db); }
    int code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

struct statement {
    sqlite3_stmt* st = nullptr;
    ~statement() { sqlite3_finalize(st); }
};

// Runs a statement that returns nothing; on failure fills `why`.
bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) why = one_line(err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// The first column of the first row of `sql`, as text; false on an error (code in `rc`).
bool first_text(sqlite3* db, const char* sql, std::string& out, int& rc) {
    statement s;
    rc = sqlite3_prepare_v2(db, sql, -1, &s.st, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0));
        out = t ? t : "";
        rc = SQLITE_OK;
        return true;
    }
    if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
        return true;
    }
    return false;
}

// Opens (or makes) a file for writing, never through a link.
bool open_writable(const fs::path& file, connection& c, std::string& error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file.c_str(), &c.db, flags, nullptr) == SQLITE_OK) return true;
    error = one_line(c.message());
    return false;
}

const char* type_words(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a float";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "nothing";
    }
}

// One stored row judged against the key rules: a value of this game in its key's range, or a
// description of why the row is not one.
class row_checker {
public:
    explicit row_checker(const sqlite_preference_store::options& o) : o_(o) {}

    void check(sqlite3_stmt* st, inspection& out) {
        const int key_type = sqlite3_column_type(st, 0);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
        const std::string key = bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(st, 0))) : std::string();
        // Read already, from the other end of the table.
        if (!seen_.insert(std::to_string(key_type) + ":" + key).second) return;
        const std::string name = "\"" + printable(key) + "\"";
        if (key_type != SQLITE_TEXT) return bad(out, "a key held " + std::string(type_words(key_type)));
        const int kind_type = sqlite3_column_type(st, 1);
        const long long kind = sqlite3_column_int64(st, 1);
        const int type = sqlite3_column_type(st, 2);
        const bool int_key = o_.int_ranges.count(key) > 0, float_key = o_.float_ranges.count(key) > 0;
        if (kind_type != SQLITE_INTEGER || (kind != 0 && kind != 1))
            return bad(out, name + " has no kind this game writes");
        if (kind == 0) {
            if (type != SQLITE_INTEGER) return bad(out, name + " held " + type_words(type) + ", not an integer");
            if (float_key) return bad(out, name + " held an integer, not a float");
            out.rows[key] = int(clamped(key, sqlite3_column_int64(st, 2)));
        } else {
            if (type != SQLITE_FLOAT) return bad(out, name + " held " + type_words(type) + ", not a float");
            if (int_key) return bad(out, name + " held a float, not an integer");
            const double v = sqlite3_column_double(st, 2);
            if (std::isnan(v)) return bad(out, name + " held NaN, not a number");
            out.rows[key] = clamped(key, v);
        }
    }

private:
    static void bad(inspection& out, std::string what) {
        if (out.bad_rows.size() < 8) out.bad_rows.push_back(std::move(what));
    }

    // Integers are stored as 64 bits: each is brought into its key's range (by default the 32-bit
    // range) from the raw value, so a stored 99999999999 reads as the top of the range, never as the
    // number it wraps to.
    long long clamped(const std::string& key, long long raw) const {
        const auto range = o_.int_ranges.find(key);
        const long long lo = range == o_.int_ranges.end() ? INT_MIN : range->second.first;
        const long long hi = range == o_.int_ranges.end() ? INT_MAX : range->second.second;
        const long long v = std::clamp(raw, lo, hi);
        if (v != raw)
            log_warning("preference \"" + printable(key) + "\" held " + std::to_string(raw) + ", outside " +
                        std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(v));
        return v;
    }
    float clamped(const std::string& key, double raw) const {
        const auto range = o_.float_ranges.find(key);
        const double lo = range == o_.float_ranges.end() ? -FLT_MAX : range->second.first;
        const double hi = range == o_.float_ranges.end() ? FLT_MAX : range->second.second;
        const double v = std::clamp(raw, lo, hi);
        if (v != raw) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "\" held %g, outside %g to %g; using %g", raw, lo, hi, v);
            log_warning("preference \"" + printable(key) + buf);
        }
        return float(v);
    }

    const sqlite_preference_store::options& o_;
    std::set<std::string> seen_;
};

// Reads the rows of `db` into `out`; front to back, then back to front after an error, so a bad
// page in the middle loses only the rows on it. False when some rows could not be read.
bool read_rows(sqlite3* db, row_checker& check, inspection& out) {
    bool complete = false;
    for (const char* sql :
         {"SELECT key, kind, value FROM prefs", "SELECT key, kind, value FROM prefs ORDER BY rowid DESC"}) {
        statement s;
        if (sqlite3_prepare_v2(db, sql, -1, &s.st, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) check.check(s.st, out);
        complete = rc == SQLITE_DONE;
        if (complete) break;
        if (out.why.empty()) out.why = one_line(sqlite3_errmsg(db));
    }
    return complete;
}

// The table's shape: ours, ours with columns a newer version added, or someone else's.
inspection::verdict judge_shape(sqlite3* db, std::string& why, bool& has_table) {
    has_table = false;
    std::string type;
    int rc = SQLITE_OK;
    if (!first_text(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", type, rc)) {
        why = one_line(sqlite3_errmsg(db));
        return is_damage(rc) ? inspection::verdict::damaged : inspection::verdict::unreadable;
    }
    if (type.empty()) return inspection::verdict::ours;  // a new or empty database: the table is made
    has_table = true;
    if (type != "table") {
        why = "its prefs is " + std::string(type == "index" ? "an " : "a ") + type + ", not this game's table";
        return inspection::verdict::damaged;
    }
    bool key = false, kind = false, value_column = false;
    std::string extra;
    statement s;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &s.st, nullptr) != SQLITE_OK) {
        why = one_line(sqlite3_errmsg(db));
        return inspection::verdict::damaged;
    }
    while (sqlite3_step(s.st) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1));
        const std::string name = n ? n : "";
        const bool not_null = sqlite3_column_int(s.st, 3) != 0;
        const bool has_default = sqlite3_column_type(s.st, 4) != SQLITE_NULL;
        if (name == "key")
            key = true;
        else if (name == "kind")
            kind = true;
        else if (name == "value")
            value_column = true;
        else if (not_null && !has_default)
            extra = name;
    }
    if (!(key && kind && value_column)) {
        why = "its prefs table is not this game's";
        return inspection::verdict::damaged;
    }
    if (!extra.empty()) {
        why = "a required column \"" + printable(extra) + "\" this version does not know";
        return inspection::verdict::newer;
    }
    return inspection::verdict::ours;
}

void judge(sqlite3* db, const sqlite_preference_store::options& o, inspection& out) {
    using verdict = inspection::verdict;
    auto fail = [&](int rc) {
        out.found = is_damage(rc) ? verdict::damaged : verdict::unreadable;
        out.why = one_line(sqlite3_errmsg(db));
        out.complete = false;
    };
    // A file that is not a database fails at its first read.
    std::string version_text;
    int rc = SQLITE_OK;
    if (!first_text(db, "PRAGMA user_version", version_text, rc)) return fail(rc);
    const long long version = std::atoll(version_text.c_str());

    std::string why;
    bool has_table = false;
    const verdict shape = judge_shape(db, why, has_table);
    row_checker rows(o);
    if (shape != verdict::ours) {
        out.found = shape;
        out.why = why;
        // What a table of another shape still gives, for a repair; a newer one is read as it is.
        if (has_table) out.complete = read_rows(db, rows, out);
        return;
    }

    std::string check;
    if (!first_text(db, "PRAGMA quick_check", check, rc)) return fail(rc);
    if (check != "ok") {
        out.found = verdict::damaged;
        out.why = one_line(check);
        out.complete = read_rows(db, rows, out);
        return;
    }
    if (version > sqlite_preference_store::schema_version) {
        out.found = verdict::newer;
        out.why = "schema version " + std::to_string(version) + ", this version writes " +
                  std::to_string(sqlite_preference_store::schema_version);
    }
    if (!has_table) return;
    std::string scan_error;
    std::swap(scan_error, out.why);
    out.complete = read_rows(db, rows, out);
    std::swap(scan_error, out.why);
    if (out.found == verdict::newer) return;
    if (!out.complete) {
        out.found = verdict::damaged;
        out.why = scan_error;
    } else if (!out.bad_rows.empty()) {
        out.found = verdict::damaged;
        out.why = "rows that are not this game's values: ";
        for (std::size_t i = 0; i < out.bad_rows.size(); ++i) out.why += (i ? "; " : "") + out.bad_rows[i];
    }
}

}  // namespace

void bind_row(sqlite3_stmt* st, const std::string& key, const preference_store::value& v) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 2, 0);
        sqlite3_bind_int64(st, 3, *i);
    } else {
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_double(st, 3, double(std::get<float>(v)));
    }
}

std::string one_line(std::string_view text) {
    // SQLite's integrity report opens with a heading and lists one problem a line.
    std::string first, line;
    int problems = 0;
    auto take = [&] {
        if (line.empty() || line.starts_with("*** in database")) return;
        ++problems;
        if (first.empty()) first = line;
    };
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            take();
            line.clear();
        } else {
            line += c;
        }
    }
    take();
    std::string out = quoted_excerpt(first, 200);
    if (problems > 1) out += " (and " + std::to_string(problems - 1) + " more)";
    return out;
}

inspection inspect(const fs::path& file, const sqlite_preference_store::options& o) {
    inspection out;
    // Read-only and never through a link; a folder that is read-only too can still be read as an
    // immutable file (without its write-ahead log).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        out = inspection{};
        connection c;
        const int rc = sqlite3_open_v2(
            uri(file, query).c_str(), &c.db,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) {
            out.found = is_damage(c.code()) ? inspection::verdict::damaged : inspection::verdict::unreadable;
            out.why = one_line(c.message());
            out.complete = false;
            continue;
        }
        judge(c.db, o, out);
        if (out.found != inspection::verdict::unreadable) break;
    }
    return out;
}

bool write_store(const fs::path& file, const values& rows, std::string& error) {
    connection c;
    if (!open_writable(file, c, error)) return false;
    const std::string set_version = "PRAGMA user_version=" + std::to_string(sqlite_preference_store::schema_version);
    if (!exec(c.db, "PRAGMA synchronous=FULL", error) || !exec(c.db, schema_sql, error) ||
        !exec(c.db, set_version.c_str(), error) || !exec(c.db, "BEGIN", error))
        return false;
    statement s;
    if (sqlite3_prepare_v2(c.db, "INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &s.st, nullptr) !=
        SQLITE_OK) {
        error = one_line(c.message());
        return false;
    }
    for (const auto& [key, v] : rows) {
        bind_row(s.st, key, v);
        if (sqlite3_step(s.st) != SQLITE_DONE) {
            error = one_line(c.message());
            return false;
        }
    }
    sqlite3_finalize(s.st);
    s.st = nullptr;
    if (!exec(c.db, "COMMIT", error)) return false;
    if (sqlite3_close(c.db) != SQLITE_OK) {
        error = "cannot close " + file.string();
        return false;
    }
    c.db = nullptr;
    return true;
}

bool copy_store(sqlite3* from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::remove(to, ec);
    fs::remove(with_suffix(to, "-journal"), ec);
    connection c;
    if (!open_writable(to, c, error)) return false;
    sqlite3_backup* b = sqlite3_backup_init(c.db, "main", from, "main");
    if (!b) {
        error = one_line(c.message());
        return false;
    }
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        error = one_line(sqlite3_errstr(rc));
        return false;
    }
    // A plain file of its own: no write-ahead log to lose, nothing to recover before it is read.
    std::string check;
    int check_rc = SQLITE_OK;
    if (!exec(c.db, "PRAGMA synchronous=FULL", error) || !exec(c.db, "PRAGMA journal_mode=DELETE", error)) return false;
    if (!first_text(c.db, "PRAGMA quick_check", check, check_rc) || check != "ok") {
        error = "the copy does not check out: " + one_line(check.empty() ? sqlite3_errmsg(c.db) : check);
        return false;
    }
    if (sqlite3_close(c.db) != SQLITE_OK) {
        error = "cannot close " + to.string();
        return false;
    }
    c.db = nullptr;
    // The journal-mode change is SQLite's own write; make the whole file durable before it is named.
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) error = "cannot make " + to.string() + " durable";
    return synced;
}

void sync_folder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine::store_files
