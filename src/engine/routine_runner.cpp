/*
 * Checks that a component may own a routine before passing it to the scheduler, which does the
 * actual running.
 */
#include "engine/routine_runner.h"

#include <utility>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

bool RoutineRunner::MayOwnRoutines(const Component& owner) const {
  if (owner.IsAlive() && owner.gameObject().activeInHierarchy()) return true;
  Log::Warning("a routine cannot start on the hidden object " + owner.gameObject().name);
  return false;
}

// A refused routine is destroyed with the parameter, without having run a step.
RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  if (!MayOwnRoutines(owner)) return {};
  return scheduler_.Start(&owner, std::move(routine));
}

void RoutineRunner::Start(Component& owner, Routine routine, RoutineHandle& handle) {
  // Cleared first so that a refusal leaves an empty handle, not the previous routine's.
  handle = {};
  if (MayOwnRoutines(owner)) scheduler_.Start(&owner, std::move(routine), &handle);
}

RoutineHandle RoutineRunner::Start(Routine routine) {
  // A null owner ties the routine to no component.
  return scheduler_.Start(nullptr, std::move(routine));
}

}  // namespace engine
