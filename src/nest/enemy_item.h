#pragma once
// One enemy of the nest: its kind's record, its cell, its figure and animations, its fall, its
// roaming two cells at a time, its fight with the ant that touches it, and the stars its death
// pays.

#include <cstdint>
#include <functional>
#include <memory>

#include "ants/nest_targets.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "nest/food_item.h"
#include "nest/i_enemy_type.h"

namespace terrain {
class SoilManager;
}

namespace nest {

using Assets::GameScript::Items::EnemyType::EnemyType;
using Assets::GameScript::Items::EnemyType::IEnemyType;

/// New enemies drop into one of the leftmost 20 columns.
inline constexpr int kEnemyEntryColumns = 20;
/// Real time between two roaming decisions (and two looks for a way in), in seconds.
inline constexpr float kEnemyIdleWait = 0.2f;
/// Least game time one fighting step consumes, in seconds.
inline constexpr float kEnemyAttackStep = 0.1f;
/// Hit points taken off an ant per second of game time per unit of attack power.
inline constexpr float kEnemyDamageRate = 10;
/// A hunting enemy looks for its prey again after walking this long (seconds of game time), so
/// it follows ants that move.
inline constexpr float kEnemyHuntSearchEvery = 2;
/// An enemy that finds no way to any ant at this many restarts of its day in a row leaves.
inline constexpr int kEnemyRestartsBeforeLeaving = 2;

/// Where a new enemy of column x waits before it drops in: above the grid (row 0 is at 1824).
inline engine::Vec3 EnemyEntryPosition(int x) {
  return {static_cast<float>(x) * 96.0f - 960.0f, 6084.0f, 0.0f};
}

/// The column a new enemy drawn for column x drops into: x itself when its top cell is open,
/// else the nearest of columns 0 to 19 whose top cell is open (the left one of two as near);
/// -1 when none is open. A column right of 19 counts from column 19.
int EnemyEntryColumn(const terrain::SoilManager& grid, int x);

/// One enemy. Made by the enemy list by copying the enemy template, then set up by InitEnemy
/// (or left waiting above the grid by AwaitEntry). Its object carries the tag "Enemy".
class EnemyItem : public engine::Cloneable<EnemyItem, ants::Attackable> {
 public:
  EnemyItem() = default;
  /// Copies the template member by member; the copy owns no record and runs nothing yet.
  EnemyItem(const EnemyItem& other) = default;
  EnemyItem& operator=(const EnemyItem&) = delete;

  /// The cell the enemy was last fully in.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  /// The enemy's figure: a sprite with its animator.
  engine::Ref<engine::GameObject> backImg;
  /// The enemy's own record of its kind.
  engine::Fresh<std::unique_ptr<IEnemyType>> enemyType;
  /// True while it falls, walks or fights; roaming starts a move only when it is false.
  bool working = false;
  /// The current walk or fight routine.
  engine::RoutineHandle wokingAction;
  /// Id of the ant being fought, 0 when none.
  std::int32_t attackAntId = 0;
  /// Background of the hit-point bar, shown while the hit points differ from the maximum.
  engine::Ref<engine::GameObject> hpBackImg;
  /// The hit-point bar; its width follows the hit points.
  engine::Ref<engine::SpriteRenderer> hpImg;
  /// The template of the animation set (clips "Idle" and "Action") every enemy copies.
  engine::Ref<engine::GameObject> originalEnemyAnimation;
  /// Game time gathered since a routine last consumed it, in seconds.
  float deltaTimeForIEnumerator = 0;
  /// Progress, 0 to 1, of the current one-cell step.
  float moveFloat = 0;

  /// Hit points.
  float hp() const override { return _hp; }
  /// Stores the hit points and sizes the bar to hp x 64 / maxHp by 21; the bar's background
  /// shows exactly when they differ from the maximum. At 0 or less the enemy dies, once: the
  /// colony gains its gainStar stars and the enemy leaves the list and the nest.
  void SetHp(float value) override;
  /// True while a new enemy waits above the grid for a way in.
  bool waitingEntry() const { return waitingEntry_; }
  /// True once the enemy hunts: it was left in the nest when its day started over, and it heads
  /// for the nearest ant it can reach instead of roaming.
  bool hunting() const { return hunting_; }
  /// Restarts of the day in a row at which this enemy could reach no ant. A restart at which it
  /// could reach one counts too once its hunt finds no ant any more before the next.
  int unreachableRestarts = 0;
  /// From now on the enemy hunts (see `hunting`).
  void StartHunting() { hunting_ = true; }
  /// Whether the enemy can reach any ant now (the queen included): false while it waits above
  /// the grid.
  bool CanReachColony() const;
  /// Holds the enemy where it stands for `seconds` of game time (a trap caught it): its walks
  /// take no step meanwhile, but it still fights an ant that touches it.
  void Hold(float seconds) { holdLeft_ = seconds; }
  /// True while a hold lasts.
  bool held() const { return holdLeft_ > 0; }

  /// Sets up an enemy whose kind and cell are set: full hit points, its own animations
  /// ("Idle": type, type + 1; "Action": type, type + 2), then its fall down the open cells from
  /// its own cell, and its roaming. An enemy on a cell that is not open does not fall but still
  /// roams, so that it never stays in the nest for good.
  void InitEnemy();
  /// Sets up an enemy that cannot enter yet (a new one finding every top cell of the leftmost 20
  /// columns closed, or one saved on soil): it waits above the grid and drops in as soon as an
  /// entry is open (looking every 0.2 s of real time).
  void AwaitEntry();
  /// The walk over `moveSoilList` (the enemy's own cell first) at 2.5 x moveSpeed cells per
  /// second of game time, the figure turned along each step (mirrored for a step to the right);
  /// at the end runs `endAction` if given, else clears `working`.
  engine::Routine WorkMoveSoil(CellList moveSoilList, std::function<void()> endAction = {});
  /// The roaming routine: every 0.2 s of real time an idle enemy tries a move two cells up,
  /// down, left or right. Runs for the enemy's whole life.
  engine::Routine InitCoroutine();
  /// The fight with the ant `attackAntId`: 10 x attackPower hit points per second of game time,
  /// until that ant is gone; then idle again.
  engine::Routine AttackAnt();
  /// Keeps the routine as the current one and starts it (its first step runs now).
  void StartAction(engine::Routine action);
  /// Forgets the ant being fought and stops the current routine, if any.
  void StopAction();

  /// Adds the frame's game time to the accumulator.
  void Update() override;
  /// An ant touching an enemy that fights no ant yet: the walk stops and the fight begins.
  void OnContactBegin(engine::GameObject& other) override;

 private:
  void SetUpFigure();
  void StartFall();
  void Roam();
  void Hunt();
  void PlayClip(const char* clip);
  void Face(engine::Vec3 from, engine::Vec3 to);
  engine::Routine WaitForEntry();

  float _hp = 0;
  bool waitingEntry_ = false;
  bool hunting_ = false;
  float holdLeft_ = 0;
  engine::RoutineHandle roaming_;
};

}  // namespace nest
