/*
 * Turns the state of the running nest into JSON sections and adds script commands that push it
 * toward an outcome. DumpNest looks up one manager after another and hands those it finds to
 * helpers, which build a section apart and then move it into the shared dump object. The commands
 * go the other way: they find a manager or service and change it through its own methods. Lookups
 * happen anew on each call, so results follow the loaded scene.
 */
#include <map>
#include <string>

#include "app/runner/game_hooks.h"
#include "engine/json.h"
#include "engine/kvstore.h"
#include "frame/records.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "services/advert_service.h"

namespace app {

namespace {

// Empty entries are skipped, so the array can be shorter than the manager's list. foodCount and
// foodIdCount are the manager's own fields, not a count of what was written here.
void DumpFoods(const nest::FoodManager& list, engine::Json& dump) {
  engine::Json foods = engine::Json::array();
  for (const auto& entry : list.foods) {
    const nest::FoodItem* item = entry.Get();
    if (!item) continue;
    engine::Json food = engine::Json::object();
    food["id"] = item->id;
    // An item without a type is still dumped, with type -1 and maxHp 0.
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

// Same fallbacks as for the foods when the type is missing; hp still comes from the item itself.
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
    enemy["hunting"] = item->hunting();
    enemy["unreachableRestarts"] = item->unreachableRestarts;
    enemies.push_back(std::move(enemy));
  }
  dump["enemies"] = std::move(enemies);
  dump["enemyIdCount"] = list.enemyIdCount;
}

// Skipped entries leave no gap in the array, so find a building by its id and not by its position.
void DumpBuildings(const nest::BuildingManager& list, engine::Json& dump) {
  engine::Json buildings = engine::Json::array();
  for (const auto& entry : list.buildings) {
    const nest::BuildingItem* item = entry.Get();
    if (!item) continue;
    engine::Json building = engine::Json::object();
    building["id"] = item->id;
    building["type"] =
        item->buildingType
            ? Assets::GameScript::Items::BuildingType::ToInt(item->buildingType->type)
            : -1;
    building["x"] = item->X;
    building["y"] = item->Y;
    building["initFlag"] = item->initFlag;
    buildings.push_back(std::move(building));
  }
  dump["buildings"] = std::move(buildings);
  dump["buildingIdCount"] = list.buildingIdCount;
}

}  // namespace

// JSON object keys are text, so kinds 2 and 10 with counts 5 and 1 become {"2": 5, "10": 1}. An
// empty map gives an empty object, not null.
engine::Json Kinds(const std::map<std::int32_t, std::int32_t>& kinds) {
  engine::Json out = engine::Json::object();
  for (const auto& [kind, count] : kinds) out[std::to_string(kind)] = count;
  return out;
}

// A day is a bare row whose meaning lies in its order: day 3 with 12 ants, 40 food and 2 kills is
// [3, 12, 40, 2]. dayHistory and longestGame share this form, so a new order changes both.
engine::Json Days(const frame::DayHistory& history) {
  engine::Json days = engine::Json::array();
  for (const frame::DayRecord& d : history.days())
    days.push_back(engine::Json::array({d.day, d.ants, d.food, d.kills}));
  return days;
}

// The day's counters, the colony's days and the records across games.
void DumpDayTally(engine::Runtime& runtime, engine::Json& dump) {
  // Without a user manager, dayTally and dayHistory are left out rather than written as zeros.
  if (const auto* user = runtime.FindObjectOfType<frame::UserManager>()) {
    const frame::DayTally& t = user->tally;
    engine::Json tally = engine::Json::object();
    tally["waveCame"] = t.waveCame;
    tally["killed"] = t.killed;
    tally["hatched"] = Kinds(t.hatched);
    tally["lost"] = Kinds(t.lost);
    tally["foodGained"] = t.foodGained;
    tally["foodSpent"] = t.foodSpent;
    tally["starsGained"] = t.starsGained;
    tally["starsSpent"] = t.starsSpent;
    tally["soilGained"] = t.soilGained;
    tally["soilSpent"] = t.soilSpent;
    dump["dayTally"] = std::move(tally);
    dump["dayHistory"] = Days(user->history);
  }
  // The records come from the store, so they are dumped even where the scene has no user manager.
  if (const engine::KeyValueStore* store = runtime.store()) {
    const frame::Records kept = frame::ReadRecords(*store);
    engine::Json records = engine::Json::object();
    records["mostDays"] = kept.mostDays;
    records["largestColony"] = kept.largestColony;
    records["mostKills"] = kept.mostKills;
    records["longestGame"] = Days(kept.longestGame);
    dump["records"] = std::move(records);
  }
}

// A section whose manager is not found has no key at all, so readers must test for the key before
// using it.
void DumpNest(engine::Runtime& runtime, engine::Json& dump) {
  DumpDayTally(runtime, dump);
  // Looked up without the managers' "is nothing" line: outside the nest there are none.
  if (const auto* food = runtime.FindObjectOfType<nest::FoodManager>()) DumpFoods(*food, dump);
  if (const auto* enemies = runtime.FindObjectOfType<nest::EnemyManager>())
    DumpEnemies(*enemies, dump);
  if (const auto* buildings = runtime.FindObjectOfType<nest::BuildingManager>())
    DumpBuildings(*buildings, dump);
  if (const auto* day = runtime.FindObjectOfType<nest::DayManager>()) {
    engine::Json clock = engine::Json::object();
    clock["lastDayTime"] = day->lastDayTime();
    clock["restartsInARow"] = day->restartsInARow();
    dump["day"] = std::move(clock);
  }
  DumpNestFeedback(runtime, dump);
}

// The commands keep a reference to the runtime, so it must outlive the runner. A text they return
// is an error and stops the script; an empty one means success.
void AddNestCommands(ScriptRunner& runner, engine::Runtime& runtime) {
  // advert finish|skip|fail ends the advert that plays (or the next one as it starts);
  // advert unready makes the next request find no advert.
  runner.AddCommand("advert", [&runtime](const std::vector<std::string>& args) -> std::string {
    auto* service = runtime.FindObjectOfType<services::LocalAdvertService>();
    if (!service) return "no advert service in this scene";
    // With no argument this is empty, matches none of the words and ends in the error that lists
    // them.
    const std::string what = args.empty() ? "" : args[0];
    if (what == "finish")
      service->Resolve(services::ShowResult::Finished);
    else if (what == "skip")
      service->Resolve(services::ShowResult::Skipped);
    else if (what == "fail")
      service->Resolve(services::ShowResult::Failed);
    else if (what == "unready")
      service->SetUnready();
    else
      return "advert takes finish, skip, fail or unready";
    return "";
  });
  // Sets the seconds left in the day through the clock's setter, as an extension would: a tour
  // reaches the day's end (or its banner) without waiting out the whole day.
  runner.AddCommand("day-time", [&runtime](const std::vector<std::string>& args) -> std::string {
    int seconds = 0;
    // ParseInt must use up the whole text, so "90" passes while "90s" and "1.5" get the usage
    // line.
    if (args.size() != 1 || !ParseInt(args[0], seconds) || seconds < 1)
      return "usage: day-time S (S at least 1)";
    auto* day = runtime.FindObjectOfType<nest::DayManager>();
    if (!day) return "no day clock in this scene";
    day->SetLastDayTime(seconds);
    return "";
  });
  // Sets an enemy's hit points through its setter, as an ant's blow would (0 kills it and pays
  // its stars): a script's way to a fight's outcome when the enemy roams out of reach.
  runner.AddCommand("enemy-hp", [&runtime](const std::vector<std::string>& args) -> std::string {
    int id = 0, hp = 0;
    if (args.size() != 2 || !ParseInt(args[0], id) || !ParseInt(args[1], hp))
      return "usage: enemy-hp ID HP";
    const auto* enemies = runtime.FindObjectOfType<nest::EnemyManager>();
    if (!enemies) return "no enemies in this scene";
    nest::EnemyItem* enemy = enemies->GetEnemyByID(id);
    // args[0] is echoed as typed, so the message shows what the script asked for.
    if (!enemy) return "no enemy with id " + args[0];
    enemy->SetHp(static_cast<float>(hp));
    return "";
  });
}

}  // namespace app
