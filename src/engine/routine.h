#pragma once
// Routines: long actions written as C++20 coroutines that wait for a frame or for seconds.
//
//   engine::Routine Walk(std::vector<int> path) {
//     for (int cell : path) { Step(cell); co_await engine::WaitGame(0.02f); }
//   }
//   handle = StartRoutine(*this, Walk(path));
//
// The runtime owns every started routine. A routine ends when it returns, when it is stopped,
// when its owner is destroyed or hidden, or when an exception escapes it (logged).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/object_pool.h"

namespace engine {

class Scheduler;
struct Task;

/// The coroutine type of every routine. Made suspended; nothing runs until it is started.
class Routine {
 public:
  struct promise_type {
    Task* task = nullptr;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from the engine's slabs: thousands of ants start a walk in the same frame,
    // and a frame freed by a finished walk is the next one taken.
    static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
    static void operator delete(void* at, std::size_t bytes) { PoolFree(at, bytes); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over (the scheduler takes it when the routine starts).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Names one started routine. Ids are never reused, so a stale handle stops nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : std::int32_t { None, NextFrame, Game, Real, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  RoutineHandle other;
};

/// Records the wait on the running routine and suspends it.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine step.
inline WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0, {}}};
}
/// Resumes at the first frame by which at least `seconds` of game time (scaled) have passed.
inline WaitAwaiter WaitGame(float seconds) {
  return {{WaitKind::Game, seconds, {}}};
}
/// Resumes at the first frame by which at least `seconds` of real time have passed.
inline WaitAwaiter WaitReal(float seconds) {
  return {{WaitKind::Real, seconds, {}}};
}
/// Resumes once another routine has ended (at once if it already has).
inline WaitAwaiter WaitRoutine(RoutineHandle other) {
  return {{WaitKind::Routine, 0, other}};
}

}  // namespace engine
