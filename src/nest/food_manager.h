#pragma once
// The nest's food: the list of food items, dropping them within the limit, restoring saved
// ones, and saving and loading them.

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "nest/food_item.h"
#include "nest/i_food_type.h"

namespace engine {
class KeyValueStore;
}

namespace nest {

/// The store keys of the food list.
inline constexpr const char* kFoodDataKey = "foodData";
inline constexpr const char* kFoodIdCountKey = "foodIdCount";

/// The food list manager (one live instance in the nest).
class FoodManager : public engine::SingletonBehaviour<FoodManager> {
 public:
  /// The kinds of food.
  using FoodTypeS = Assets::GameScript::Items::FoodType::FoodTypeS;

  /// Parent of every food item's object.
  engine::Ref<engine::GameObject> foodRoot;
  /// The id the next dropped item receives.
  std::int32_t foodIdCount = 1;
  /// Most food items the player may have in the nest.
  std::int32_t foodMaxCount = 20;
  /// Food items in the nest (not saved; rebuilt by Load).
  std::int32_t foodCount = 0;
  /// The items in the nest, in order of creation.
  std::vector<engine::Ref<FoodItem>> foods;
  /// The template every food item is copied from; carries a FoodItem.
  engine::Ref<engine::GameObject> originalFood;

  /// Drops a new item on cell (x, y), of the kind the colony's food level gives, with the next
  /// id; it falls from there. With the nest full (foodMaxCount items) only the warning
  /// "MAX_FOOD_LIMIT" with the limit shows. Returns the item, or null.
  FoodItem* AddFood(int x, int y);
  /// Puts back a stored item of the kind at cell (X, Y) with its id and hit points; it falls
  /// from there. The id counter is left alone. Returns the item, or null.
  FoodItem* AddFood(FoodTypeS FoodType, int X, int Y, int foodIDNum, float hp);
  /// Takes an eaten item out of the list and the count; its object is left to the item.
  void RemoveFood(FoodItem& food);
  /// The first item in the list with the id, or null.
  FoodItem* GetFoodByID(int id) const;

  /// Registration; the food joins the nest's save.
  void Awake() override;
  /// Writes "foodData" (every item in list order) and "foodIdCount" to the runtime's store.
  void Save();
  /// Replaces the list by the stored one. Returns false, changing nothing, when a key is missing
  /// or its text is no JSON list; a stored item that cannot be restored (unknown kind, cell
  /// outside the grid, no hit points, a repeated id) is left out with a log line.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);

 private:
  FoodItem* MakeItem(FoodTypeS type, int x, int y);
};

}  // namespace nest
