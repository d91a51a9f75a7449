// Timed routines: C++20 coroutines owned by a component and resumed by the world's scheduler.
//
//   engine::Routine reloadLevel() {
//     co_await engine::wait(2.0);      // game time: stretched by speed-up, frozen by pause
//     ...
//   }
//   startRoutine(reloadLevel());
//
// A routine runs at once up to its first wait. It ends when it returns, when it is stopped, or
// when its component's object is destroyed or deactivated (not when the component is disabled).
// `co_await other()` runs another routine to its end as part of this one.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/pool.h"

namespace engine {

class Component;
struct RoutineEntry;

enum class WaitKind : std::uint8_t { none, scaled, unscaled, nextFrame, fixed, until };

struct WaitState {
  WaitKind kind = WaitKind::none;
  double target = 0.0;  // time or unscaled time at which a timed wait ends
  std::int64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    // Frames come from the pool: a burn or a shot's animation starts one every few frames.
    ENGINE_POOLED_ALLOCATION

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  Handle handle_;
};

// Identifies one started routine, for stopRoutine. Zero is "none".
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct WaitAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled by the time scale; never ends while paused).
WaitAwaiter wait(double seconds);
// Waits `seconds` of real time, ignoring the time scale.
WaitAwaiter waitRealtime(double seconds);
// Resumes in the next frame's routine phase.
WaitAwaiter nextFrame();
// Resumes after the next fixed step.
WaitAwaiter waitFixed();
// Resumes in the first routine phase where `predicate` holds (checked once per frame).
WaitAwaiter waitUntil(std::function<bool()> predicate);
WaitAwaiter waitWhile(std::function<bool()> predicate);

// One live routine as the scheduler keeps it.
struct RoutineEntry {
  ENGINE_POOLED_ALLOCATION
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost routine, which is the one suspended
  WaitState wait;
  bool running = false;
  bool finished = false;
  bool cancelled = false;
  bool retired = false;  // removed from its owner's count
};

}  // namespace engine
