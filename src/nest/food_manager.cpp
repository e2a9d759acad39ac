/*
 * Keeps the list of food items, their count against the limit and the id counter in step while
 * items are dropped, restored, eaten and saved. Both AddFood forms build on MakeItem, which copies
 * the template and places it, then start the item with InitFood and list it. Load checks the
 * stored data first, then destroys the present items and rebuilds the list through the restoring
 * AddFood. An item that is used up calls RemoveFood itself.
 */
#include "nest/food_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "nest/item_serial_property.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace nest {

namespace {

namespace types = Assets::GameScript::Items::FoodType;

// Returns false every time, so Load can log the reason and give up in one statement.
bool Refuse(const std::string& reason) {
  engine::Log::Warning("the food is not loaded: " + reason);
  return false;
}

}  // namespace

// The item comes back placed but neither started, counted nor listed; that is left to the caller.
FoodItem* FoodManager::MakeItem(FoodTypeS type, int x, int y) {
  const engine::GameObject* original = originalFood.Get();
  if (!original) {
    engine::Log::Error("the nest has no food template: no food item is made");
    return nullptr;
  }
  engine::GameObject& object = runtime().Instantiate(*original, foodRoot.Get());
  auto* item = object.GetComponent<FoodItem>();
  if (!item) {
    engine::Log::Error("the food template carries no food item");
    runtime().Destroy(object);
    return nullptr;
  }
  item->foodType = types::MakeFoodType(type);
  // The cell has to be known before InitFood, which looks up the fall from X and Y.
  item->X = x;
  item->Y = y;
  object.SetLocalPosition(terrain::CellPosition(x, y));
  return item;
}

FoodItem* FoodManager::AddFood(int x, int y) {
  if (foodCount >= foodMaxCount) {
    const int limit = foodMaxCount;
    engine::Guarded("food limit warning",
                    [this, limit] { ui::ShowWarning(*this, "MAX_FOOD_LIMIT", limit); });
    return nullptr;
  }
  const frame::UserManager* colony = frame::UserManager::Instance();
  // Without a colony the kind is that of food level 1.
  FoodItem* item = MakeItem(types::FoodTypeForLevel(colony ? colony->foodLevel() : 1), x, y);
  if (!item) return nullptr;
  ++foodCount;
  item->InitFood();
  // The id is taken before the item is listed, so the ids gathered from the list are those of the
  // other items only.
  item->id = frame::TakeId(foodIdCount, 1, [this] { return frame::IdsOf(foods); });
  foods.emplace_back(item);
  return item;
}

// Does not check the limit; Load cuts the records down to it beforehand.
FoodItem* FoodManager::AddFood(FoodTypeS FoodType, int X, int Y, int foodIDNum, float hp) {
  FoodItem* item = MakeItem(FoodType, X, Y);
  if (!item) return nullptr;
  item->id = foodIDNum;
  item->InitFood();
  // Comes after InitFood, which fills the hit points to the maximum and would overwrite the stored
  // value.
  item->SetHp(hp);
  ++foodCount;
  foods.emplace_back(item);
  return item;
}

void FoodManager::RemoveFood(FoodItem& food) {
  const auto it =
      std::find_if(foods.begin(), foods.end(),
                   [&food](const engine::Ref<FoodItem>& entry) { return entry == &food; });
  // An item that is not listed leaves the count untouched, so a repeated call cannot lower it
  // twice.
  if (it == foods.end()) return;
  foods.erase(it);
  --foodCount;
}

FoodItem* FoodManager::GetFoodByID(int id) const {
  for (const auto& entry : foods)
    if (FoodItem* item = entry.Get(); item && item->id == id) return item;
  return nullptr;
}

void FoodManager::Awake() {
  // Only the instance that passes the check joins, so a duplicate manager adds no food part to the
  // save.
  if (CheckInstance())
    frame::SaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kFood));
}

void FoodManager::Save() {
  Save(runtime().Store());
}

bool FoodManager::Load() {
  return Load(runtime().Store());
}

void FoodManager::Save(engine::KeyValueStore& store) const {
  std::vector<types::FoodSerialProperty> records;
  records.reserve(foods.size());
  for (const auto& entry : foods) {
    const FoodItem* item = entry.Get();
    // Entries whose item is gone are skipped, so the store may receive fewer records than the list
    // has entries.
    if (!item) continue;
    records.push_back({item->id, item->X, item->Y, item->hp(),
                       item->foodType ? types::ToInt(item->foodType->type) : 0});
  }
  store.SetString(kFoodDataKey, WriteItemSerialList(records));
  store.SetInt(kFoodIdCountKey, foodIdCount);
}

bool FoodManager::Load(const engine::KeyValueStore& store) {
  // Everything is read and checked before the list is touched, so a refused load leaves the
  // new game's empty nest behind.
  const std::optional<std::string> data = store.GetStringOpt(kFoodDataKey);
  const std::optional<std::int32_t> storedCount = store.GetInt(kFoodIdCountKey);
  if (!data) return Refuse(fmt::format("{} is missing", kFoodDataKey));
  if (!storedCount) return Refuse(fmt::format("{} is missing", kFoodIdCountKey));
  std::string error;
  auto records = ReadItemSerialList(*data, kFoodDataKey, types::IsFoodType, &error);
  if (!records) return Refuse(fmt::format("{} cannot be read: {}", kFoodDataKey, error));
  if (records->size() > static_cast<std::size_t>(foodMaxCount)) {
    // The nest never holds more; the newest (the last saved) are kept.
    engine::Log::Warning(
        fmt::format("{}: {} foods are stored, the limit is {}: the {} oldest are "
                    "left out",
                    kFoodDataKey, records->size(), foodMaxCount,
                    records->size() - static_cast<std::size_t>(foodMaxCount)));
    // With 23 records and a limit of 20, the first 3 go; list order is order of creation, so these
    // are the oldest.
    records->erase(records->begin(), records->end() - foodMaxCount);
  }
  // Worked out from the records left after the cut, and before the present items are destroyed,
  // since it can still refuse the load.
  const std::optional<std::int32_t> count = NextIdAfterLoad(*storedCount, *records, kFoodDataKey);
  if (!count) return Refuse(fmt::format("{} leaves no id for new food", kFoodDataKey));

  // The objects are destroyed directly, not used up: the colony is paid nothing, and no RemoveFood
  // call changes the list during the loop.
  for (const auto& entry : foods)
    if (FoodItem* item = entry.Get()) runtime().Destroy(item->gameObject());
  foods.clear();
  // Starts from zero because each AddFood below counts its own item.
  foodCount = 0;
  for (const types::FoodSerialProperty& record : *records)
    AddFood(static_cast<FoodTypeS>(record.TYPE), record.X, record.Y, record.ID, record.HP);
  foodIdCount = *count;
  return true;
}

}  // namespace nest
