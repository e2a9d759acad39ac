/*
 * Turns stored numbers into enemy kinds, names and records, using tables whose rows follow the
 * kinds' values. The values run in steps of three, so value / 3 gives the row.
 */
#include "nest/i_enemy_type.h"

namespace Assets::GameScript::Items::EnemyType {

namespace {

constexpr std::array<const char*, kEnemyTypeCount> kNames = {"Caelifera", "Larva", "Spider"};

// The table is indexed by value / 3; a misplaced row would give a kind the wrong figures.
constexpr bool TableInOrder() {
  // Row 2, for example, must hold the kind with value 6; a wrong order stops the build at the
  // static_assert.
  for (std::size_t i = 0; i < kEnemyFigures.size(); ++i)
    if (ToInt(kEnemyFigures[i].type) != static_cast<std::int32_t>(i) * 3) return false;
  return true;
}
static_assert(TableInOrder());

}  // namespace

std::optional<EnemyType> EnemyTypeFromInt(std::int32_t value) {
  if (!IsEnemyType(value)) return std::nullopt;
  return static_cast<EnemyType>(value);
}

const char* EnemyTypeName(EnemyType type) {
  return IsEnemyType(ToInt(type)) ? kNames[static_cast<std::size_t>(ToInt(type) / 3)] : "?";
}

// Runs inside the record's constructor; the calls reach EnemyRecord's own setters because that
// class is already the object's type in its constructor body.
void FillEnemyType(IEnemyType& record, const EnemyFigures& figures) {
  record.SetSpeeds(figures.moveSpeed, figures.attackPower, figures.workSpeed);
  record.SetGainStar(figures.gainStar);
  record.SetHp(figures.maxHp);
  record.SetSpriteId(figures.spriteId);
  record.SetAnnimationPrefab(figures.animationPrefab);
  record.SetType(figures.type);
}

std::unique_ptr<IEnemyType> MakeEnemyType(EnemyType type) {
  switch (type) {
    case EnemyType::larva:
      return std::make_unique<Larva>();
    case EnemyType::spider:
      return std::make_unique<Spider>();
    case EnemyType::caelifera:
      // Leaves the switch to share the return below with values that name no kind.
      break;
  }
  return std::make_unique<Caelifera>();
}

}  // namespace Assets::GameScript::Items::EnemyType
