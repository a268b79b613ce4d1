// Repairing a damaged store without a moment in which its path holds neither the old file nor the
// repaired one. The steps, each durable before the next:
//   1. the damaged file (and its journal or write-ahead log) gets a second name, "<store>.damaged-*",
//      which keeps its bytes whatever happens next;
//   2. the repaired store is written in full as "<store>.repair", then renamed "<store>.repaired";
//   3. the damaged file's journal, log and index are removed (they would be replayed into the
//      repaired store), and the repaired store is renamed over the damaged one.
// A process killed after 2 leaves "<store>.repaired", and the next start does 3; killed before it,
// the damaged file is still in place and is repaired again.
#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"
#include "engine/sqlite_preferences_files.hpp"

namespace engine {

namespace fs = std::filesystem;
using store_files::inspection;
using store_files::with_suffix;

namespace {

std::string timestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A second name for `from` that keeps its bytes: a hard link, or a copy where links are not
// possible (some file systems); durable when it returns true.
bool keep_bytes(const fs::path& from, const fs::path& to, std::string& error) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) {
        error = ec.message();
        fs::remove(to, ec);
        return false;
    }
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) error = "cannot make the copy durable";
    return synced;
}

void remove_sidecars(const fs::path& p) {
    std::error_code ec;
    for (const char* side : store_files::sidecars) fs::remove(with_suffix(p, side), ec);
}

}  // namespace

void sqlite_preference_store::step(std::string_view name) const {
    if (options_.repair_step) options_.repair_step(name);
}

fs::path sqlite_preference_store::aside_name() const {
    std::error_code ec;
    const std::string stem = real_.filename().string() + ".damaged-";
    // A repair cut short before its copy was ready gave this file a name already: use it again.
    for (const auto& e : fs::directory_iterator(real_.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(stem) && !name.ends_with("-wal") && !name.ends_with("-journal") &&
            fs::equivalent(e.path(), real_, ec))
            return e.path();
    }
    const fs::path base = with_suffix(real_, ".damaged-" + timestamp());
    for (int n = 0;; ++n) {
        fs::path p = n == 0 ? base : with_suffix(base, "-" + std::to_string(n));
        bool taken = fs::exists(p, ec);
        for (const char* side : store_files::sidecars) taken = taken || fs::exists(with_suffix(p, side), ec);
        if (!taken) return p;
    }
}

bool sqlite_preference_store::keep_original(const fs::path& aside, std::string& error) {
    std::error_code ec;
    if (!fs::equivalent(aside, real_, ec) && !keep_bytes(real_, aside, error)) return false;
    for (const char* side : {"-wal", "-journal"}) {
        const fs::path from = with_suffix(real_, side), to = with_suffix(aside, side);
        if (!fs::exists(from, ec) || fs::equivalent(from, to, ec)) continue;
        fs::remove(to, ec);
        if (!keep_bytes(from, to, error)) return false;
    }
    store_files::sync_folder(real_.parent_path());
    return true;
}

void sqlite_preference_store::swap_in_repaired() {
    remove_sidecars(real_);
    step("removed-sidecars");
    std::error_code ec;
    fs::rename(with_suffix(real_, ".repaired"), real_, ec);
    if (ec) throw fs::filesystem_error("the repaired store cannot take the damaged one's place", ec);
    store_files::sync_folder(real_.parent_path());
    step("swapped");
}

void sqlite_preference_store::finish_interrupted_repair() {
    std::error_code ec;
    // A repaired store that was never finished writing: the damaged file is still in place.
    const fs::path partial = with_suffix(real_, ".repair");
    fs::remove(partial, ec);
    remove_sidecars(partial);
    if (!fs::exists(with_suffix(real_, ".repaired"), ec)) return;
    try {
        swap_in_repaired();
        log_warning("finished the repair of the preference store " + file_.string() +
                    " that was cut short when the game last ran");
    } catch (const fs::filesystem_error& e) {
        log_error("could not finish the repair of the preference store " + file_.string() + " (" + e.code().message() +
                  "); the repaired copy is kept as " + with_suffix(real_, ".repaired").string());
    }
}

void sqlite_preference_store::repair(const inspection& seen) {
    // What the damaged file gives, then what only the last good copy still has.
    store_files::values rows = seen.rows;
    std::size_t from_copy = 0;
    std::error_code ec;
    if (fs::exists(last_good_copy(), ec)) {
        const inspection copy = store_files::inspect(last_good_copy(), options_);
        for (const auto& [k, v] : copy.rows) from_copy += rows.try_emplace(k, v).second;
    }
    values_ = rows;
    step("read");

    const std::string damaged = "it is damaged (" + seen.why + ")";
    const fs::path aside = aside_name();
    const bool had_aside = fs::exists(aside, ec);
    std::string error;
    if (!keep_original(aside, error)) {
        if (!had_aside) fs::remove(aside, ec);
        return stop_saving(damaged + " and its bytes cannot be kept aside (" + error + ")");
    }
    step("kept-original");

    const fs::path partial = with_suffix(real_, ".repair");
    if (!store_files::write_store(partial, rows, error)) {
        fs::remove(partial, ec);
        remove_sidecars(partial);
        return stop_saving(damaged + " and a repaired copy cannot be written (" + error + ")");
    }
    step("wrote-repair");
    fs::rename(partial, with_suffix(real_, ".repaired"), ec);
    if (ec) {
        fs::remove(partial, ec);
        return stop_saving(damaged + " and a repaired copy cannot be written (" + ec.message() + ")");
    }
    store_files::sync_folder(real_.parent_path());
    step("repair-ready");

    try {
        swap_in_repaired();
    } catch (const fs::filesystem_error& e) {
        // Kept for the next start, which tries the swap again.
        return stop_saving(damaged + " and the repaired copy cannot take its place (" + e.code().message() + ")");
    }
    moved_aside_ = file_.has_parent_path() ? file_.parent_path() / aside.filename() : aside.filename();
    const std::size_t from_file = rows.size() - from_copy;
    log_error("preference store " + file_.string() + " was damaged (" + seen.why + "); repaired it with " +
              std::to_string(from_file) + (seen.complete ? "" : " readable") + " value" + (from_file == 1 ? "" : "s") +
              " from it" + (from_copy ? " and " + std::to_string(from_copy) + " from its last good copy" : "") +
              "; the damaged file is kept as " + moved_aside_.string());
    std::string why;
    if (!open_for_writing(why)) return stop_saving("the repaired store cannot be opened (" + why + ")");
    start_saving();
}

}  // namespace engine
