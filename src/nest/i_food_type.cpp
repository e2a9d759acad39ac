/*
 * Maps stored numbers and food levels to food kinds, and kinds to names and freshly allocated
 * records. A kind's value is used directly as its row in the name and figure tables, so a new kind
 * needs a matching row in both, and a case in MakeFoodType.
 */
#include "nest/i_food_type.h"

namespace Assets::GameScript::Items::FoodType {

namespace {

constexpr std::array<const char*, kFoodTypeCount> kNames = {"Strawbarry", "Bread", "Banana",
                                                            "Snack", "Apple"};

// The table is indexed by value; a misplaced row would give a kind the wrong figures.
constexpr bool TableInOrder() {
  // Checked while compiling: bread, with value 1, must stand in row 1, or the static_assert fails.
  for (std::size_t i = 0; i < kFoodFigures.size(); ++i)
    if (ToInt(kFoodFigures[i].type) != static_cast<std::int32_t>(i)) return false;
  return true;
}
static_assert(TableInOrder());

}  // namespace

std::optional<FoodTypeS> FoodTypeFromInt(std::int32_t value) {
  if (!IsFoodType(value)) return std::nullopt;
  return static_cast<FoodTypeS>(value);
}

const char* FoodTypeName(FoodTypeS type) {
  // The range check comes first because a cast can produce a FoodTypeS outside the table.
  return IsFoodType(ToInt(type)) ? kNames[static_cast<std::size_t>(ToInt(type))] : "?";
}

void FillFoodType(IFoodType& record, const FoodFigures& figures) {
  record.SetHp(figures.maxHp);
  record.SetGainFood(figures.gainFood);
  record.SetSpriteId(figures.spriteId);
  record.SetType(figures.type);
}

std::unique_ptr<IFoodType> MakeFoodType(FoodTypeS type) {
  switch (type) {
    case FoodTypeS::bread:
      return std::make_unique<Bread>();
    case FoodTypeS::banana:
      return std::make_unique<Banana>();
    case FoodTypeS::snack:
      return std::make_unique<Snack>();
    case FoodTypeS::apple:
      return std::make_unique<Apple>();
    case FoodTypeS::strawbarry:
      break;
  }
  return std::make_unique<Strawbarry>();
}

FoodTypeS FoodTypeForLevel(std::int32_t foodLevel) {
  // Upper bounds are inclusive and tested in rising order: 5 gives strawberry, 6 gives bread, 21
  // gives apple. Zero and negative levels also end here.
  if (foodLevel <= 5) return FoodTypeS::strawbarry;
  if (foodLevel <= 10) return FoodTypeS::bread;
  if (foodLevel <= 15) return FoodTypeS::banana;
  if (foodLevel <= 20) return FoodTypeS::snack;
  return FoodTypeS::apple;
}

}  // namespace Assets::GameScript::Items::FoodType
