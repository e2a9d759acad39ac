/*
 * Keeps the player's place in a fixed chain of goals with three store keys: goals done, steps into
 * the current goal, and the hint. The current goal is not stored but follows from the number done,
 * so readers go through GoalsDone, which guards against a bad number. NoteGoal moves the chain on,
 * and finishing the last hinted goal also closes the hint.
 */
#include "frame/goal_chain.h"

#include <algorithm>

#include "engine/log.h"

namespace frame {

const std::array<GoalInfo, kGoalCount>& GoalChain() {
  // Each row must stand at its id's enum value: Goal looks rows up by id, and CurrentGoal by the
  // number of goals done.
  static const std::array<GoalInfo, kGoalCount> chain{{
      {GoalId::markDig, "markDig", "GOAL_MARK_DIG", 5},
      {GoalId::hatchWorker, "hatchWorker", "GOAL_HATCH_WORKER", 1},
      {GoalId::hatchSoldier, "hatchSoldier", "GOAL_HATCH_SOLDIER", 1},
      {GoalId::pinQueen, "pinQueen", "GOAL_PIN_QUEEN", 1},
      {GoalId::surviveWave, "surviveWave", "GOAL_SURVIVE_WAVE", 1},
      {GoalId::foodEaten, "foodEaten", "GOAL_FOOD_EATEN", 1},
      {GoalId::combineAnts, "combineAnts", "GOAL_COMBINE", 1},
      {GoalId::aphidNest, "aphidNest", "GOAL_APHID_NEST", 1},
      {GoalId::discoverByCombining, "discoverByCombining", "GOAL_DISCOVER", 1},
      {GoalId::winRaid, "winRaid", "GOAL_WIN_RAID", 1},
      {GoalId::reachDay5, "reachDay5", "GOAL_DAY_5", 1},
      {GoalId::reachDay10, "reachDay10", "GOAL_DAY_10", 1},
  }};
  return chain;
}

const GoalInfo& Goal(GoalId id) {
  return GoalChain()[static_cast<std::size_t>(id)];
}

int GoalsDone(const engine::KeyValueStore& store) {
  const int done = store.GetInt(kGoalDoneKey, 0);
  // A count equal to kGoalCount is valid and means the chain is finished.
  if (done < 0 || done > kGoalCount) {
    engine::Log::Warning("GoalDone out of range: the chain starts again");
    return 0;
  }
  return done;
}

std::optional<GoalId> CurrentGoal(const engine::KeyValueStore& store) {
  const int done = GoalsDone(store);
  if (done >= kGoalCount) return std::nullopt;
  return GoalChain()[static_cast<std::size_t>(done)].id;
}

int GoalStep(const engine::KeyValueStore& store) {
  const auto goal = CurrentGoal(store);
  if (!goal) return 0;
  // A full step count is never reported: for markDig, which needs 5, a stored 9 reads as 4.
  return std::clamp(store.GetInt(kGoalStepKey, 0), 0, Goal(*goal).needed - 1);
}

bool NoteGoal(engine::KeyValueStore& store, GoalId id, int times) {
  const auto goal = CurrentGoal(store);
  if (!goal || *goal != id || times <= 0) return false;
  // Capping `times` keeps the sum from overflowing. With 3 of 5 cells marked, 4 more give 7, which
  // finishes the goal; the surplus is not carried over.
  const int step = GoalStep(store) + std::min(times, Goal(id).needed);
  if (step < Goal(id).needed) {
    store.SetInt(kGoalStepKey, step);
    return false;
  }
  store.SetInt(kGoalDoneKey, GoalsDone(store) + 1);
  store.SetInt(kGoalStepKey, 0);
  // GoalsDone is read again here and includes the goal just finished, so the hint closes as the
  // third one is done.
  if (store.GetInt(kGoalHintKey, 0) == 1 && GoalsDone(store) >= kHintedGoals)
    store.SetInt(kGoalHintKey, 0);
  store.Flush();
  return true;
}

bool NoteGoal(engine::Runtime& runtime, GoalId id, int times) {
  engine::KeyValueStore* store = runtime.store();
  return store && NoteGoal(*store, id, times);
}

void RestartGoals(engine::KeyValueStore& store, bool withHint) {
  // Only what differs is written: a store that never held goals is left as it is.
  if (store.GetInt(kGoalDoneKey)) store.DeleteKey(kGoalDoneKey);
  // Tests whether a value is present, not whether it is non-zero, so a stored 0 is deleted too.
  if (store.GetInt(kGoalStepKey)) store.DeleteKey(kGoalStepKey);
  if (withHint)
    store.SetInt(kGoalHintKey, 1);
  else if (store.GetInt(kGoalHintKey).has_value())
    store.DeleteKey(kGoalHintKey);
}

bool GoalHintOpen(const engine::KeyValueStore& store) {
  return store.GetInt(kGoalHintKey, 0) == 1 && GoalsDone(store) < kHintedGoals;
}

void CloseGoalHint(engine::KeyValueStore& store) {
  if (store.GetInt(kGoalHintKey)) store.SetInt(kGoalHintKey, 0);
  store.Flush();
}

}  // namespace frame
