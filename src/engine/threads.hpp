#pragma once

namespace engine {

// Whether this build can start threads of its own. The web build cannot: it runs on the page's
// one thread, which lets any static server serve it (threads would need cross-origin isolation).
// There the work a thread would take is done on the calling thread, with the same results.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool threads_available = false;
#else
inline constexpr bool threads_available = true;
#endif

}  // namespace engine
