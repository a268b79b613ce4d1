#pragma once
#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class runtime;
struct life_token;

// What the scheduler holds of a routine: a weak handle. The owner clears `frame` before it
// destroys the coroutine, and `cancelled` cuts a stopped routine off without destroying it.
struct routine_state {
    std::coroutine_handle<> frame;
    std::shared_ptr<life_token> owner;
    bool cancelled = false;
    bool runnable() const;
};
using routine_ptr = std::shared_ptr<routine_state>;

// A routine is a C++20 coroutine that belongs to a component and is resumed by the engine between
// frames. It ends when its body returns, when its owner is destroyed, or when a step throws
// `missing_object` (logged, like any other handler).
//
//     engine::routine blink() {
//         co_await engine::seconds(0.1);   // resumes with the delayed calls, once 0.1 s has passed
//         co_await engine::next_frame();   // resumes in the next frame
//         co_await wait_;                  // an `end_of_frame` member: resumes after rendering
//     }
class routine {
public:
    struct promise_type {
        runtime* rt = nullptr;
        routine_ptr state;
        routine get_return_object() { return routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using handle = std::coroutine_handle<promise_type>;

    routine() = default;
    explicit routine(handle h) : h_(h) {}
    routine(routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    routine& operator=(routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    routine(const routine&) = delete;
    routine& operator=(const routine&) = delete;
    ~routine() { reset(); }

    handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle h_;
};

// Waits until the engine's clock has advanced by the given number of seconds.
struct seconds {
    explicit seconds(double d) : duration(d) {}
    double duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine::handle handle) const;
    void await_resume() const noexcept {}
};

// Waits for the next frame's routine step.
struct next_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine::handle handle) const;
    void await_resume() const noexcept {}
};

// Waits for the end of the current frame, after rendering. One object can be awaited any number of
// times by any number of routines; awaiting allocates nothing once the engine's lists have grown.
struct end_of_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine::handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
