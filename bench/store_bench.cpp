// A frame that saves progress, with the store's file free and with another program holding its
// write lock the whole time: the save goes to the store's own thread, so the frame costs the same
// either way (a frame budget is 16.7 ms; a save that waited for the lock would take its timeout).
// For scale, the same frame with the save written inside it, as a platform without threads does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/runtime.hpp"
#include "engine/sqlite_preferences.hpp"

namespace {

namespace fs = std::filesystem;

// Buys a hint every frame: a write and a flush, the most a frame ever asks of the store.
class hint_every_frame : public engine::component {
public:
    void update() override {
        auto& prefs = rt().prefs();
        prefs.set_int("coins", prefs.get_int("coins") - 10);
        prefs.flush();
    }
};

void frame_with_a_save(benchmark::State& state) {
    const bool locked = state.range(0) == 1, inline_save = state.range(0) == 2;
    const fs::path dir = fs::temp_directory_path() / ("huroof-bench-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    engine::runtime rt;
    engine::sqlite_preference_store::options o;
    o.save_in_background = !inline_save;
    auto owned = std::make_unique<engine::sqlite_preference_store>(file, o);
    auto& store = *owned;
    rt.set_prefs(std::move(owned));
    store.set_int("coins", 1'000'000'000);
    store.flush();
    if (!store.wait_until_saved(std::chrono::seconds(10))) throw std::runtime_error("the store did not save");
    rt.set_scene_list({{"level", [](engine::scene& s) { s.create("controller").add<hint_every_frame>(); }}});
    rt.load_scene_now(0);

    sqlite3* other = nullptr;  // another program, mid-write for the whole run
    if (locked) {
        sqlite3_open(file.c_str(), &other);
        if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("could not take the write lock");
    }
    const int before = store.get_int("coins");
    long frames = 0;
    for (auto _ : state) {
        rt.frame(1.0 / 60);
        ++frames;
    }
    // The loop did buy a hint a frame, and every one of them reaches the file once the lock goes.
    if (store.get_int("coins") != before - 10 * int(frames)) throw std::runtime_error("a frame bought no hint");
    state.counters["saved_while_locked"] = locked ? double(store.wait_until_saved(std::chrono::milliseconds(0))) : 1;
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    if (!store.wait_until_saved(std::chrono::seconds(10))) throw std::runtime_error("the last save never landed");
    state.SetItemsProcessed(frames);
    rt.set_prefs(nullptr);
    fs::remove_all(dir);
}
// 0: the file free; 1: another program holds its write lock; 2: the save inside the frame.
BENCHMARK(frame_with_a_save)->Arg(0)->Arg(1)->Arg(2)->ArgName("case")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
