#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qy {

class RoutineScheduler;
struct RoutineEntry;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Condition, Child };
    Kind kind = Kind::None;
    double until = 0.0;           // Seconds: the engine time to resume at
    std::function<bool()> ready;  // Condition: resume once this answers true
    std::uint64_t child = 0;      // Child: the routine being waited for
};

// The return type of a routine: a C++20 coroutine that waits with
//   co_await WaitForSeconds{0.5f};  co_await NextFrame{};  co_await EndOfFrame{};
//   co_await WaitUntil{[&] { return done; }};  co_await OtherRoutine();
// Start it with Component::StartCoroutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineEntry* entry = nullptr;
        // Frames come from a free list by size: a shot starts a routine for every bubble it
        // bursts or drops, and the same few frame sizes come back again and again.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;  // owned by the scheduler once started
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.Release()}; }
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& a) {
            return std::forward<Awaitable>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine, for StopCoroutine. Zero means none.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
template <RoutineWait::Kind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = K; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<RoutineWait::Kind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<RoutineWait::Kind::EndOfFrame> {};

// Waits for this many seconds of game time (resumes in the first frame at or past them).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition answers true; it is checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait.kind = RoutineWait::Kind::Condition;
        h.promise().wait.ready = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace qy
