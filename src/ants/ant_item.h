#pragma once
// One live ant of the nest: its cell, its kind's record, its hit points and their bar, its
// selection marker, its pinned icon, its animations, and its behaviour: an idle routine that
// looks for work, and a queue of actions (walk, dig, fill) that fights and harvests cut off.

#include <cstdint>
#include <memory>
#include <vector>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "terrain/soil_item.h"

namespace ants {

class NestTargets;

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::AntType::IAntType;

/// Heights between which the selection marker bobs above the ant.
inline constexpr float kChoiceIconHigh = 58;
inline constexpr float kChoiceIconLow = 45;
/// Real time between two looks of an idle ant for work, in seconds.
inline constexpr float kIdleWait = 0.2f;
/// Least game time a walk step, a work step and a fight step consume, in seconds.
inline constexpr float kMoveStep = 0.02f;
inline constexpr float kWorkStep = 0.1f;
/// Cells walked per second of game time per unit of move speed.
inline constexpr float kCellsPerSecond = 2.5f;
/// Work progress taken off a marked cell per second of game time per unit of work speed.
inline constexpr float kWorkRate = 22.5f;
/// Hit points taken off an enemy or a food item per second of game time per unit of attack
/// power (fight) or work speed (harvest).
inline constexpr float kDamageRate = 10;

/// A list of cells to walk, the ant's own cell first.
using CellList = std::vector<engine::Ref<terrain::SoilItem>>;

/// One ant. Made by the roster by copying the ant template, then started with InitAnt. Dig and
/// fill marks reach it only through the work queues of WorkingManager; food and enemies through
/// the roster's NestTargets and their contacts.
class AntManager;

class AntItem : public engine::Cloneable<AntItem> {
 public:
  AntItem() = default;
  /// Copies the template member by member; the copy owns no record and no actions yet.
  AntItem(const AntItem& other) = default;
  AntItem& operator=(const AntItem&) = delete;

  // What the frame reads and writes of every ant (its update, its routines' steps) comes
  // first, beside the engine's own fields of the component; the rest is read when the ant
  // acts, is hit, is tapped or is saved.
  /// Game time gathered since a routine last consumed it, in seconds.
  float deltaTimeForIEnumerator = 0;
  /// Progress, 0 to 1, of the current step between two cells.
  float moveFloat = 0;
  /// The ant is busy; only an idle ant looks for work.
  bool working = false;
  /// Whether the roster holds the ant among its hurt ones (AntManager::HurtAnts).
  bool hurtNoted = false;
  /// The ant's own record of its kind.
  engine::Fresh<std::unique_ptr<IAntType>> antType;
  /// Column and row of the cell the ant stands on.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  /// The ant's body: a sprite with its animator.
  engine::Ref<engine::GameObject> backImg;
  /// The action routine started last.
  engine::RoutineHandle wokingAction;

  /// Unique id, given by the roster.
  std::int32_t id = 0;
  /// The roster that made the ant: told when its hit-point bar shows.
  engine::Ref<AntManager> homeRoster;
  /// The ant's place in the order the roster took its ants in (given by the roster).
  std::uint64_t rosterOrder = 0;

  /// The selection marker above the ant; carries a ChoiceIconAnimation.
  engine::Ref<engine::GameObject> choiceIcon;
  /// Actions still to run, first to run first; each one made but not started.
  engine::Fresh<std::vector<engine::Routine>> wokingActions;
  /// Id of the enemy being fought, 0 if none.
  std::int32_t attackEnemyId = 0;
  /// Id of the food item being harvested, 0 if none.
  std::int32_t attackFoodId = 0;
  /// Background of the hit-point bar, shown while the hit points differ from the maximum.
  engine::Ref<engine::GameObject> hpBackImg;
  /// The hit-point bar; its width shows the hit points.
  engine::Ref<engine::SpriteRenderer> hpImg;
  /// The template of the animation set (clips "Idle" and "Action") that each ant copies.
  engine::Ref<engine::GameObject> originalAntAnimation;
  /// The icon shown while the ant is pinned.
  engine::Ref<engine::GameObject> moveNonPassivleIcon;

  /// Whether the player has selected this ant.
  bool choiceFlag() const { return _choiceFlag; }
  /// Shows (and starts bobbing) or hides (and stops) the selection marker, then stores.
  void SetChoiceFlag(bool value);

  /// Id of the cell taken as this ant's dig or fill job, 0 if none.
  std::int32_t workSoil() const { return _workSoil; }
  /// Stores the job's cell. Letting go of a job (0 after a cell) puts a cell that is still
  /// marked back at the end of its queue.
  void SetWorkSoil(std::int32_t value);

  /// Hit points.
  float hp() const { return _hp; }
  /// Stores the hit points and sizes the bar to 64 x hp / maxHp by 21; the bar's background
  /// shows exactly when the hit points differ from the maximum. At 0 or less the ant dies: the
  /// queen's death first shows the game-over panel and resets the saved game; then the roster
  /// removes the ant.
  void SetHp(float value);

  /// The ant may walk (its record's flag).
  bool movePassivle() const;
  /// Writes the record's flag and shows the pinned icon exactly when it is false.
  void SetMovePassivle(bool value);

  /// The kind of the ant's record (Worker while it has none).
  AntTypeS kind() const;

  /// Starts the ant once the roster has set its id, cell, record and flags: full hit points,
  /// its kind's picture, its own copy of the animations ("Idle": v, v+1; "Action": v, v+2),
  /// playing "Idle", and its idle routine.
  void InitAnt();
  /// The ant's tap: in the selection mode, selects it if it is not selected and fewer than two
  /// ants are, and hands it to the roster.
  void ChoiceAnt();
  /// Sends the ant walking to cell (x, y) when that cell is open and a path leads there (the
  /// cell itself may lack footing); otherwise the ant stays, idle.
  void WorkMove(int x, int y);
  /// Whether a walk from the ant's cell reaches the cell (also when the ant stands on it).
  bool CanWalkTo(terrain::SoilItem& target) const;
  /// Starts the first queued action, if any, as the current one (its first step runs now).
  void StartAction();
  /// Abandons everything: fight and harvest ids, the job (back to its queue), the current
  /// action and the queue; plays "Idle"; idle again.
  void StopAction();
  /// The ant's cell has just been filled in: it abandons what it was doing and goes to `to`
  /// (the nearest walkable cell), stepping there when it is a neighbour and the ant may move,
  /// else put there at once. Its cell is `to` from now on.
  void StepOut(terrain::SoilItem& to);

  /// Looks for work once, as the idle routine does when the ant is idle: the oldest reachable
  /// dig mark, then fill mark, then a food item picked at random, else a stroll two cells away.
  /// An ant whose cell can no longer be stood on (a dig beside it took its footing) first steps
  /// out to the nearest walkable cell instead.
  void SearchWork();

  /// The idle routine: every 0.2 s of real time, an ant that was idle and still is looks for
  /// work. Runs for the ant's whole life.
  engine::Routine InitCoroutine();
  /// A walk along cells c0 (the ant's own), c1, ... cn, at 2.5 x moveSpeed cells per second of
  /// game time; a pinned ant stops at the next cell. Ends by starting the next queued action.
  engine::Routine WorkMoveSoil(CellList moveSoilList);
  /// Digs the cell out at 22.5 x workSpeed progress per second of game time; the ant that holds
  /// the cell's order gains the colony one soil and opens the cell.
  engine::Routine WorkDig(engine::Ref<terrain::SoilItem> digSoil);
  /// Fills the cell in the same way; the ant whose job it is makes it soil.
  engine::Routine WorkFill(engine::Ref<terrain::SoilItem> fillSoil);
  /// Fights the enemy `attackEnemyId` until it is gone: 10 x attackPower hit points per second
  /// of game time, in steps waited in real time.
  engine::Routine AttackEnemy();
  /// Eats the food item `attackFoodId` until it is gone: 10 x workSpeed hit points per second of
  /// game time, in steps waited in real time.
  engine::Routine AttackFood();

  /// Adds the frame's game time to the accumulator.
  void Update() override;
  /// Touching an enemy starts a fight unless one is on; touching food that has landed starts a
  /// harvest unless a fight or a harvest is on. Either cuts off whatever the ant was doing.
  void OnContactBegin(engine::GameObject& other) override;

 private:
  void PlayClip(const char* clip);
  // The fight and the harvest: takes 10 x the ant's `figure` hit points per second of game time
  // off the target that `find` gives for the id in `targetId`, in steps waited in real time,
  // until it is gone; then clears the id and goes idle.
  template <class Target>
  engine::Routine Strike(std::int32_t AntItem::*targetId, float IAntType::*figure,
                         Target* (NestTargets::*find)(int) const);
  // The dig and the fill: wears the cell's work progress down at 22.5 x workSpeed per second of
  // game time, then opens the cell (`dig`) or makes it soil for the ant whose job it is.
  engine::Routine WorkSoil(engine::Ref<terrain::SoilItem> soil, bool dig);
  // Takes the oldest entry of a work queue that still bears its mark and queues the job; a mark
  // that cannot be reached goes back to the end of its queue, badged as unreachable. False when
  // no job was taken.
  bool TakeJob(bool dig);
  // Steps out to the nearest walkable cell when the ant's own cell is not walkable; false, with
  // nothing done, when it is (or no cell of the nest is).
  bool StepOutOfTheAir();
  bool GoToFood();
  void Stroll();
  // Queues a walk along `path` from the ant's own cell and starts it.
  void WalkAlong(CellList path);
  void Die();

  bool _choiceFlag = false;
  std::int32_t _workSoil = 0;
  float _hp = 0;
  engine::RoutineHandle choiceAnimation_;
  engine::RoutineHandle idleRoutine_;
};

}  // namespace ants
