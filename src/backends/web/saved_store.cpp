#include "backends/web/saved_store.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/log.hpp"

// JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, huroof_storage_kept, (), { return Module.huroofStore.db ? 1 : 0; });
EM_JS(char*, huroof_storage_problem, (), { return allocateUTF8(Module.huroofStore.problem); });
EM_JS(void, huroof_storage_copy, (), { Module.huroofStore.save(); });
// clang-format on

namespace {
bool copy_failing = false;
}

// How each copy into the browser's storage ended, from storage.js: a failure is logged once,
// until a copy goes through again.
extern "C" EMSCRIPTEN_KEEPALIVE void huroof_store_saved(int ok, const char* why) {
    if (ok) {
        if (copy_failing) engine::log_warning("progress is saved in the browser's storage again");
        copy_failing = false;
        return;
    }
    if (copy_failing) return;
    copy_failing = true;
    engine::log_error(std::string("progress cannot be saved in the browser's storage: ") +
                      (why ? why : "unknown error") +
                      "; the progress saved before is kept as it was, and saving is tried again at the next save");
}

namespace web {
namespace {

// The page holds the lock for the progress from before the game starts until it goes.
engine::claim_result held_by_the_page(const std::filesystem::path&) {
    return {engine::claim_result::outcome::owned, std::make_unique<engine::store_claim>(), ""};
}

engine::sqlite_preference_store::options in_the_page(engine::sqlite_preference_store::options rules) {
    rules.claim_owner = held_by_the_page;
    rules.save_in_background = false;
    rules.write_ahead_log = false;
    rules.after_save = [] { huroof_storage_copy(); };
    return rules;
}

}  // namespace

saved_store::saved_store(engine::sqlite_preference_store::options rules) {
    if (!huroof_storage_kept()) {
        char* why = huroof_storage_problem();
        engine::log_error(std::string("this browser gives the game no storage (") + why +
                          "): progress is kept only while the page is open");
        std::free(why);
    }
    store_ = std::make_unique<engine::sqlite_preference_store>(std::string(saved_folder) + "/prefs.sqlite3",
                                                               in_the_page(std::move(rules)));
}

void saved_store::flush() {
    written_ = false;
    store_->flush();
}

void saved_store::flush_if_written() {
    if (written_) flush();
}

}  // namespace web
