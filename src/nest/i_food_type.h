#pragma once
// The five kinds of food and the per-item record of a kind's figures.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Assets::GameScript::Items::FoodType {

/// The kinds of food, as stored (the food list names them `FoodManager::FoodTypeS`).
enum class FoodTypeS : std::int32_t { strawbarry = 0, bread = 1, banana = 2, snack = 3, apple = 4 };

inline constexpr int kFoodTypeCount = 5;

/// The kind's value as stored.
constexpr std::int32_t ToInt(FoodTypeS type) {
  return static_cast<std::int32_t>(type);
}
/// True when the value names one of the five kinds.
constexpr bool IsFoodType(std::int32_t value) {
  return value >= 0 && value < kFoodTypeCount;
}
/// The kind a value names, or none.
std::optional<FoodTypeS> FoodTypeFromInt(std::int32_t value);
/// The kind's class name ("Strawbarry", "Bread", ...); "?" for a value that is no kind.
const char* FoodTypeName(FoodTypeS type);

/// The figures of one kind, as its record's constructor sets them.
struct FoodFigures {
  FoodTypeS type;
  float maxHp;
  std::int32_t gainFood;
  std::int32_t spriteId;
};

/// Every kind's figures, in order of value. Apple and strawberry share picture 22.
inline constexpr std::array<FoodFigures, kFoodTypeCount> kFoodFigures = {{
    {FoodTypeS::strawbarry, 100, 2, 22},
    {FoodTypeS::bread, 150, 3, 20},
    {FoodTypeS::banana, 200, 4, 18},
    {FoodTypeS::snack, 100, 2, 21},
    {FoodTypeS::apple, 300, 6, 22},
}};

/// The figures of a kind (the value must name a kind).
constexpr const FoodFigures& FiguresOf(FoodTypeS type) {
  return kFoodFigures[static_cast<std::size_t>(ToInt(type))];
}

/// One item's record of its kind. Every item owns a fresh one.
class IFoodType {
 public:
  virtual ~IFoodType() = default;

  /// Hit points of a fresh item.
  float maxHp = 0;
  /// Food gained per food level when the item is eaten up.
  std::int32_t gainFood = 0;
  /// Index of the item's picture in the food collection.
  std::int32_t spriteId = 0;
  FoodTypeS type = FoodTypeS::strawbarry;

  /// Stores the maximum hit points.
  virtual void SetHp(float maxHp) = 0;
  /// Stores the picture's index.
  virtual void SetSpriteId(std::int32_t spriteId) = 0;
  /// Stores the yield per food level.
  virtual void SetGainFood(std::int32_t gainFood) = 0;
  /// Stores the kind.
  virtual void SetType(FoodTypeS type) = 0;
};

/// What every kind's constructor does to its record, in this order: SetHp, SetGainFood,
/// SetSpriteId, SetType.
void FillFoodType(IFoodType& record, const FoodFigures& figures);

/// The record class of one kind; the five kinds' classes below are its instances.
template <FoodTypeS Kind>
class FoodRecord final : public IFoodType {
 public:
  FoodRecord() { FillFoodType(*this, FiguresOf(Kind)); }
  void SetHp(float value) override { maxHp = value; }
  void SetSpriteId(std::int32_t value) override { spriteId = value; }
  void SetGainFood(std::int32_t value) override { gainFood = value; }
  void SetType(FoodTypeS value) override { type = value; }
};

using Strawbarry = FoodRecord<FoodTypeS::strawbarry>;
using Bread = FoodRecord<FoodTypeS::bread>;
using Banana = FoodRecord<FoodTypeS::banana>;
using Snack = FoodRecord<FoodTypeS::snack>;
using Apple = FoodRecord<FoodTypeS::apple>;

/// A new record of the kind's class; a value that names no kind gives a strawberry's record.
std::unique_ptr<IFoodType> MakeFoodType(FoodTypeS type);

/// The kind dropped at a food level: strawberry up to 5, bread to 10, banana to 15, snack to
/// 20, apple above.
FoodTypeS FoodTypeForLevel(std::int32_t foodLevel);

}  // namespace Assets::GameScript::Items::FoodType
