#include "backends/web/saved_store.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/log.hpp"

// 1: this tab saves; 0: another tab owns the progress; -1: the browser gave no storage.
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, huroof_store_state, (), {
    var store = Module.huroofStore;
    return !store.db ? -1 : store.owner ? 1 : 0;
});
EM_JS(char*, huroof_store_problem, (), { return allocateUTF8(Module.huroofStore.problem); });
EM_JS(void, huroof_store_save, (), { Module.huroofStore.save(); });
// clang-format on

namespace {
bool save_failing = false;
}

// How each save ended, from storage.js: a failure is logged once, until a save works again.
extern "C" EMSCRIPTEN_KEEPALIVE void huroof_store_saved(int ok, const char* why) {
    if (ok) {
        if (save_failing) engine::log_warning("progress is saved in the browser's storage again");
        save_failing = false;
        return;
    }
    if (save_failing) return;
    save_failing = true;
    engine::log_error(std::string("progress cannot be saved in the browser's storage: ") +
                      (why ? why : "unknown error") +
                      "; the progress saved before is kept as it was, and saving is tried again at the next save");
}

namespace web {

saved_store::saved_store(std::unique_ptr<engine::sqlite_preference_store> store) : store_(std::move(store)) {
    const int state = huroof_store_state();
    if (state == 0)
        engine::log_warning(
            "the game is open in another tab, which keeps the saved progress: this tab plays without "
            "saving");
    if (state < 0) {
        char* why = huroof_store_problem();
        engine::log_error(std::string("this browser gives the game no storage (") + why +
                          "): progress is kept only while the page is open");
        std::free(why);
    }
}

void saved_store::flush() {
    written_ = false;
    store_->flush();
    huroof_store_save();
}

void saved_store::flush_if_written() {
    if (written_) flush();
}

bool owns_saved_progress() { return huroof_store_state() == 1; }

}  // namespace web
