#pragma once
// Keeps every started routine, in start order, and resumes those whose wait is over.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Scheduler;

struct Task {
  std::uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Routine::Handle coro;
  Component* owner = nullptr;  // null: owned by the runtime itself
  std::shared_ptr<Lifetime> ownerLife;
  RoutineHandle waitOther;  // the routine a WaitRoutine waits for
  bool stopped = false;     // never resumes again
  bool finished = false;
  bool running = false;
  std::size_t slot = 0;  // index in the scheduler's lists

  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* at, std::size_t bytes) { PoolFree(at, bytes); }
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// Takes the routine and runs its first step at once. Returns an empty handle if the routine
  /// is empty or ended within that first step. When `store` is given, the routine's handle is
  /// written there before that first step runs (and left alone after it).
  RoutineHandle Start(Component* owner, Routine routine, RoutineHandle* store = nullptr);
  /// Ends a routine. From outside it never resumes; a routine stopping itself (or one that is
  /// on the stack of running routines) runs on to its next wait and ends there.
  void Stop(RoutineHandle handle);
  /// True while the routine has neither returned nor been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Ends every routine owned by the component (its object was hidden or destroyed).
  void StopOwnedBy(const Component* owner);
  /// The routine step of one frame: resumes, in start order, every routine whose wait is over.
  void Step(std::uint64_t frame, float gameDelta, float realDelta);
  /// Frees the coroutine frames of ended routines.
  void Collect();
  /// Ends every routine (runtime shutdown).
  void Clear();

  std::uint64_t Frame() const { return frame_; }
  std::size_t LiveCount() const;

 private:
  friend struct WaitAwaiter;
  void Resume(Task& task);
  void Finish(Task& task);

  // What the routine step reads of every routine each frame, kept in one array beside tasks_
  // so that waiting routines cost a sequential read and nothing else.
  struct Waiting {
    WaitKind kind = WaitKind::None;
    bool live = false;  // neither finished nor running
    float seconds = 0;
    float waited = 0;  // summed in float, frame by frame, like the game's own accumulators
    std::uint64_t waitFrame = 0;
  };
  bool Ready(Waiting& w, std::size_t slot, float gameDelta, float realDelta);

  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<Waiting> waits_;
  std::unordered_map<std::uint64_t, Task*> byId_;
  std::vector<Task*> running_;
  std::uint64_t nextId_ = 1;
  std::uint64_t frame_ = 0;
  bool needsCollect_ = false;
};

}  // namespace engine
