#pragma once
// The player's first-hour goals: a short chain of things to do in the nest, shown one at a time
// and done in order. Progress is the player's, kept in store keys of its own beside the colony
// (not in its saved generations): it survives Continue, the map and a retried day, and a new
// colony starts the chain again. Goals give no reward; they only show the way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/kvstore.h"
#include "engine/runtime.h"

namespace frame {

/// The goals in the order they are done.
enum class GoalId : std::int32_t {
  markDig,
  hatchWorker,
  hatchSoldier,
  pinQueen,
  surviveWave,
  foodEaten,
  combineAnts,
  aphidNest,
  discoverByCombining,
  winRaid,
  reachDay5,
  reachDay10,
};
inline constexpr int kGoalCount = 12;

/// One goal of the chain: its name in the automation dump, its text key and how many times it
/// must happen (cells marked; once for the others).
struct GoalInfo {
  GoalId id;
  const char* name;
  const char* textKey;
  int needed;
};
/// The chain in order.
const std::array<GoalInfo, kGoalCount>& GoalChain();
const GoalInfo& Goal(GoalId id);

/// How many goals of the chain are done (the first ones, in order).
inline constexpr const char* kGoalDoneKey = "GoalDone";
/// How far the current goal has come (cells marked so far).
inline constexpr const char* kGoalStepKey = "GoalStep";
/// The newcomer's hint over the first goals: 1 while it points the way, 0 once closed or done;
/// missing for a colony whose chain began without it.
inline constexpr const char* kGoalHintKey = "GoalHint";
/// How many of the first goals the hint points at.
inline constexpr int kHintedGoals = 3;

/// The number of goals done, 0 to kGoalCount.
int GoalsDone(const engine::KeyValueStore& store);
/// The goal to do now; none once the chain is done.
std::optional<GoalId> CurrentGoal(const engine::KeyValueStore& store);
/// The current goal's progress, 0 to its `needed` - 1.
int GoalStep(const engine::KeyValueStore& store);
/// Notes that the goal happened `times` times. Only the current goal moves on: a goal done out
/// of turn counts nothing. Returns whether this finished the current goal.
bool NoteGoal(engine::KeyValueStore& store, GoalId id, int times = 1);
/// The same through the runtime's store; nothing when it has none (a bare test nest).
bool NoteGoal(engine::Runtime& runtime, GoalId id, int times = 1);
/// Starts the chain again for a new colony; `withHint` opens the newcomer's hint.
void RestartGoals(engine::KeyValueStore& store, bool withHint);
/// Whether the hint points the way now: opened, not closed, and a hinted goal is current.
bool GoalHintOpen(const engine::KeyValueStore& store);
/// Closes the hint for this colony.
void CloseGoalHint(engine::KeyValueStore& store);

}  // namespace frame
