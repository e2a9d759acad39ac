#pragma once
// The nest's food and enemies: the objects that the nest scene creates for them.

#include "engine/object.h"
#include "engine/runtime.h"

namespace scenes {

/// The two manager objects BuildFoodAndEnemies makes.
struct FoodAndEnemyObjects {
  engine::GameObject* foodManager = nullptr;
  engine::GameObject* enemyManager = nullptr;
};

/// Creates, in the scene being built, under `worldRoot` (the frame the cells and ants share):
/// the food root a little nearer than the cells, the enemy root a little nearer than the ants,
/// the root of the rising texts over both; the food template (tag "Food"), its rising "+N" text,
/// the enemy template (tag "Enemy") and its animation set; and the "FoodManager" and
/// "EnemyManager" objects. It puts the two lists on the scene's roster (its ants'
/// food and enemy lookups) and the food list on the command buttons (the food command's drop),
/// where the scene has them, so build the roster and the buttons first.
FoodAndEnemyObjects BuildFoodAndEnemies(engine::Runtime& runtime, engine::GameObject& worldRoot);

}  // namespace scenes
