#pragma once
// One food item of the nest: its kind's record, its cell, its fall, its hit points and their
// bar, and what it pays the colony when it is eaten up.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ants/nest_targets.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "nest/i_food_type.h"
#include "terrain/soil_item.h"

namespace nest {

using Assets::GameScript::Items::FoodType::FoodTypeS;
using Assets::GameScript::Items::FoodType::IFoodType;

/// Least game time one step of a fall or a walk consumes, in seconds.
inline constexpr float kItemMoveStep = 0.02f;
/// Cells per second of game time a falling item moves (an enemy: times its move speed).
inline constexpr float kItemCellsPerSecond = 2.5f;

/// A list of cells to move along, the item's own cell first.
using CellList = std::vector<engine::Ref<terrain::SoilItem>>;

/// One food item. Made by the food list by copying the food template, then set up by InitFood.
/// Its object carries the tag "Food" and a trigger volume, by which the ants find it.
class FoodItem : public engine::Cloneable<FoodItem, ants::Harvestable> {
 public:
  FoodItem() = default;
  /// Copies the template member by member; the copy owns no record and runs nothing yet.
  FoodItem(const FoodItem& other) = default;
  FoodItem& operator=(const FoodItem&) = delete;

  /// Template of the rising text shown when the item is eaten up.
  engine::Ref<engine::GameObject> originalText;
  /// Parent of the rising texts.
  engine::Ref<engine::GameObject> textRoot;
  /// The item's own record of its kind.
  engine::Fresh<std::unique_ptr<IFoodType>> foodType;
  /// The item's current movement routine.
  engine::RoutineHandle wokingAction;
  /// Background of the hit-point bar, shown while the hit points differ from the maximum.
  engine::Ref<engine::GameObject> hpBackImg;
  /// The hit-point bar; its width follows the hit points.
  engine::Ref<engine::SpriteRenderer> hpImg;
  /// The item's picture in the food collection.
  engine::Ref<engine::SpriteRenderer> picture;
  /// Game time gathered since the movement routine last consumed it, in seconds.
  float deltaTimeForIEnumerator = 0;
  /// Progress, 0 to 1, of the current one-cell step.
  float moveFloat = 0;

  /// Hit points.
  float hp() const override { return _hp; }
  /// Stores the hit points and sizes the bar to hp x 64 / maxHp by 21; the bar's background
  /// shows exactly when they differ from the maximum. At 0 or less the item is used up, once:
  /// the colony gains gainFood x food level, a "+N" rises from the spot, and the item leaves
  /// the food list and the nest.
  void SetHp(float value) override;

  /// Sets up an item whose kind, cell and position are set: full hit points, its picture, and
  /// its fall down the open cells below it (working until it rests).
  void InitFood();
  /// The movement routine over `moveSoilList` (the item's own cell first) at 2.5 cells per
  /// second of game time; at the end runs `endAction` if given, else clears `working`.
  engine::Routine WorkMoveSoil(CellList moveSoilList, std::function<void()> endAction = {});
  /// Keeps the routine as the current one and starts it (its first step runs now).
  void StartAction(engine::Routine action);
  /// Stops the current routine, if any.
  void StopAction();

  /// Adds the frame's game time to the accumulator.
  void Update() override;

 private:
  void UseUp();

  float _hp = 0;
};

}  // namespace nest
