#pragma once
// Routine: a waiting routine written as a C++20 coroutine returning Routine. Inside it,
//   co_await WaitSeconds{3};      // scaled game time
//   co_await WaitRealSeconds{1};  // ignores the time scale
//   co_await WaitEndOfFrame{};    // after this frame's tweens and physics
//   co_await NextFrame{};
// Routines are started through Component::startRoutine and resumed only by the Routines runner,
// after it checked that their object is alive and shown. The task is move-only and destroys its
// coroutine frame when dropped; frames are reused (RoutineFrames), so starting one in steady play
// does not allocate.
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/time/Coroutine.h"
#include "platform/time/RoutineFrames.h"

namespace engine {

enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        double seconds = 0;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFrames::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::release(frame, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

template <WaitKind K>
struct Wait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().kind = K;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
using WaitSeconds = Wait<WaitKind::Seconds>;
using WaitRealSeconds = Wait<WaitKind::RealSeconds>;
using WaitEndOfFrame = Wait<WaitKind::EndOfFrame>;
using NextFrame = Wait<WaitKind::NextFrame>;

}  // namespace engine
