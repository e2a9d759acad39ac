#include "app/runner/game_hooks.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace app {

namespace {

void DumpFoods(const nest::FoodManager& list, engine::Json& dump) {
  engine::Json foods = engine::Json::array();
  for (const auto& entry : list.foods) {
    const nest::FoodItem* item = entry.Get();
    if (!item) continue;
    engine::Json food = engine::Json::object();
    food["id"] = item->id;
    food["type"] =
        item->foodType ? Assets::GameScript::Items::FoodType::ToInt(item->foodType->type) : -1;
    food["x"] = item->X;
    food["y"] = item->Y;
    food["hp"] = item->hp();
    food["maxHp"] = item->foodType ? item->foodType->maxHp : 0.0f;
    food["working"] = item->working;
    foods.push_back(std::move(food));
  }
  dump["foods"] = std::move(foods);
  dump["foodCount"] = list.foodCount;
  dump["foodIdCount"] = list.foodIdCount;
}

void DumpEnemies(const nest::EnemyManager& list, engine::Json& dump) {
  engine::Json enemies = engine::Json::array();
  for (const auto& entry : list.enemys) {
    const nest::EnemyItem* item = entry.Get();
    if (!item) continue;
    engine::Json enemy = engine::Json::object();
    enemy["id"] = item->id;
    enemy["type"] =
        item->enemyType ? Assets::GameScript::Items::EnemyType::ToInt(item->enemyType->type) : -1;
    enemy["x"] = item->X;
    enemy["y"] = item->Y;
    enemy["hp"] = item->hp();
    enemy["maxHp"] = item->enemyType ? item->enemyType->maxHp : 0.0f;
    enemy["working"] = item->working;
    enemy["attackAntId"] = item->attackAntId;
    enemy["waitingEntry"] = item->waitingEntry();
    enemies.push_back(std::move(enemy));
  }
  dump["enemies"] = std::move(enemies);
  dump["enemyIdCount"] = list.enemyIdCount;
}

}  // namespace

void DumpNest(engine::Runtime& runtime, engine::Json& dump) {
  // Looked up without the managers' "is nothing" line: outside the nest there are none.
  if (const auto* food = runtime.FindObjectOfType<nest::FoodManager>()) DumpFoods(*food, dump);
  if (const auto* enemies = runtime.FindObjectOfType<nest::EnemyManager>())
    DumpEnemies(*enemies, dump);
}

void AddNestCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  (void)runner;
  (void)runtime;
}

}  // namespace app
