#pragma once
// Starts and stops the game's routines: those owned by a component end with it; the runtime's
// own survive scenes.

#include "engine/routine.h"
#include "engine/scheduler.h"

namespace engine {

class Component;

class RoutineRunner {
 public:
  /// Starts a routine owned by the component; a hidden or destroyed component owns none (the
  /// refusal is logged and the handle is empty).
  RoutineHandle Start(Component& owner, Routine routine);
  /// Starts a routine owned by the component and writes its handle to `handle` before its
  /// first step runs: a first step that starts the next routine leaves that one's handle there.
  void Start(Component& owner, Routine routine, RoutineHandle& handle);
  /// A routine owned by the runtime itself (survives scenes).
  RoutineHandle Start(Routine routine);
  void Stop(RoutineHandle handle) { scheduler_.Stop(handle); }
  bool IsRunning(RoutineHandle handle) const { return scheduler_.IsRunning(handle); }
  Scheduler& scheduler() { return scheduler_; }

 private:
  bool MayOwnRoutines(const Component& owner) const;
  Scheduler scheduler_;
};

}  // namespace engine
