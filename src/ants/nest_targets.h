#pragma once
// What an ant needs of the things it harvests and fights: the nest's food items and enemies.
// The food and enemy items derive from these bases; their managers answer the ants' lookups
// through NestTargets.

#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace ants {

/// A food item as the ants see it. Its object carries the tag "Food" and a trigger volume; the
/// item derives from this (`engine::Cloneable<FoodItem, ants::Harvestable>`).
class Harvestable : public engine::Component {
 public:
  /// Unique id, handed out by the food list.
  std::int32_t id = 0;
  /// The cell the item lies in.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  /// True while the item is falling: ants neither walk to it nor eat it.
  bool working = false;

  /// Hit points.
  virtual float hp() const = 0;
  /// Stores the hit points; at 0 or less the item pays the colony and leaves the nest.
  virtual void SetHp(float value) = 0;
};

/// An enemy as the ants see it. Its object carries the tag "Enemy" and a trigger volume; the
/// enemy derives from this (`engine::Cloneable<EnemyItem, ants::Attackable>`).
class Attackable : public engine::Component {
 public:
  /// Unique id, handed out by the enemy list.
  std::int32_t id = 0;

  /// Hit points.
  virtual float hp() const = 0;
  /// Stores the hit points; at 0 or less the enemy pays its stars and leaves the nest.
  virtual void SetHp(float value) = 0;
};

/// Where the ants find the nest's food items and enemies. The food and enemy managers answer it
/// once they are attached; until then the nest holds neither.
class NestTargets {
 public:
  virtual ~NestTargets() = default;

  /// Every food item in the nest, in the food list's order.
  virtual std::vector<Harvestable*> Foods() const { return {}; }
  /// The food item with that id, or null once it has been eaten up.
  virtual Harvestable* GetFoodByID(int id) const {
    (void)id;
    return nullptr;
  }
  /// The enemy with that id, or null once it has been killed.
  virtual Attackable* GetEnemyByID(int id) const {
    (void)id;
    return nullptr;
  }
};

}  // namespace ants
