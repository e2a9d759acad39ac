#pragma once
// One live ant of the nest: its cell, its kind's record, its hit points and their bar, its
// selection marker, its pinned icon, its animations and the queue of its actions.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace ants {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::AntType::IAntType;

/// Heights between which the selection marker bobs above the ant.
inline constexpr float kChoiceIconHigh = 58;
inline constexpr float kChoiceIconLow = 45;
/// Size of the hit-point bar when full.
inline constexpr float kHpBarWidth = 64;
inline constexpr float kHpBarHeight = 21;

/// One ant. Made by the roster by copying the ant template, then started with InitAnt.
class AntItem : public engine::Cloneable<AntItem> {
 public:
  AntItem() = default;
  /// Copies the template's parts; the copy owns no record and no actions yet.
  AntItem(const AntItem& other);
  AntItem& operator=(const AntItem&) = delete;

  /// Unique id, given by the roster.
  std::int32_t id = 0;
  /// Column and row of the cell the ant stands on.
  std::int32_t X = 0;
  std::int32_t Y = 0;

  /// The selection marker above the ant; carries a ChoiceIconAnimation.
  engine::Ref<engine::GameObject> choiceIcon;
  /// The ant's body: a sprite with its animator.
  engine::Ref<engine::GameObject> backImg;
  /// The ant's own record of its kind.
  std::unique_ptr<IAntType> antType;
  /// The ant is busy; only an idle ant looks for work.
  bool working = false;
  /// The action routine started last.
  engine::RoutineHandle wokingAction;
  /// Actions still to run, first to run first; each one made but not started.
  std::deque<engine::Routine> wokingActions;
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
  /// Game time gathered since a routine last consumed it, in seconds.
  float deltaTimeForIEnumerator = 0;
  /// Progress, 0 to 1, of the current step between two cells.
  float moveFloat = 0;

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
  /// shows exactly when the hit points differ from the maximum.
  void SetHp(float value);

  /// The ant may walk (its record's flag).
  bool movePassivle() const;
  /// Writes the record's flag and shows the pinned icon exactly when it is false.
  void SetMovePassivle(bool value);

  /// The kind of the ant's record (Worker while it has none).
  AntTypeS kind() const;

  /// Starts the ant once the roster has set its id, cell, record and flags: full hit points,
  /// its kind's picture, its own copy of the animations ("Idle": v, v+1; "Action": v, v+2),
  /// playing "Idle".
  void InitAnt();
  /// The ant's tap: in the selection mode, selects it if it is not selected and fewer than two
  /// ants are, and hands it to the roster.
  void ChoiceAnt();
  /// Sends the ant to cell (x, y). Ants do not walk yet: it stays where it is, idle.
  void WorkMove(int x, int y);
  /// Starts the first queued action, if any, as the current one.
  void StartAction();
  /// Abandons everything: fight and harvest ids, the job (back to its queue), the current
  /// action and the queue; plays "Idle"; idle again.
  void StopAction();

  /// Adds the frame's game time to the accumulator.
  void Update() override;
  void RemapRefs(const engine::RefRemap& remap) override;

  /// Whether the player's command mode is the selection mode; the colony's resources answer it
  /// once they are attached (until then no mode selects).
  static inline std::function<bool()> inFocusMode;

 private:
  void PlayClip(const char* clip);

  bool _choiceFlag = false;
  std::int32_t _workSoil = 0;
  float _hp = 0;
  engine::RoutineHandle choiceAnimation_;
};

}  // namespace ants
