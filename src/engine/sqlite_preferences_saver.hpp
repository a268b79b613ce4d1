#pragma once
// Writes the store's flushed values to its file away from the frames: a save never holds a frame,
// however long another program keeps the file's write lock.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sqlite_preferences_files.hpp"

struct sqlite3;

namespace engine::store_files {

class saver {
public:
    struct settings {
        sqlite3* db = nullptr;  // used by the saver alone from now on
        fs::path file;          // for messages
        fs::path last_good;     // refreshed after every save
        bool background = true;
        std::function<void()> after_save;
    };
    explicit saver(settings s);
    ~saver();
    saver(const saver&) = delete;
    saver& operator=(const saver&) = delete;

    // Hands values over to be written (newer values of the same keys replace older ones), and asks
    // for another try at what an earlier save could not write. Returns at once in the background;
    // writes before returning otherwise.
    void submit(const values& batch);
    // Waits up to `limit` until the saver is idle: everything handed over is in the file (true), or
    // the last try failed and waits for the next save (false).
    bool wait_saved(std::chrono::milliseconds limit);
    // Takes no more work and waits up to `limit` for the last save. Returns what could not be
    // saved, with why in `why`.
    values finish(std::chrono::milliseconds limit, std::string& why);

private:
    enum class outcome { saved, busy, failed };
    void run();
    outcome write(const values& batch, std::string& error);
    void after_written();
    void report(outcome r, const std::string& error);
    void attempt_inline(int busy_wait_ms);

    settings s_;
    std::mutex m_;
    std::condition_variable work_, done_;
    values pending_;
    bool in_flight_ = false;
    bool attempt_ = false;  // a new submit (or the quit) asks for another try after a failure
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    std::string last_error_;
    bool busy_logged_ = false, failure_logged_ = false, copy_failure_logged_ = false;
    std::thread thread_;
};

}  // namespace engine::store_files
