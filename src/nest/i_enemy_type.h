#pragma once
// The three kinds of nest enemy and the per-enemy record of a kind's figures.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Assets::GameScript::Items::EnemyType {

/// The kinds of enemy. A value v is also the index of the kind's first picture in the enemy
/// collection: v the base pose, v + 1 the second idle frame, v + 2 the attack frame.
enum class EnemyType : std::int32_t { caelifera = 0, larva = 3, spider = 6 };

inline constexpr int kEnemyTypeCount = 3;

/// The kind's value as stored and as a picture index.
constexpr std::int32_t ToInt(EnemyType type) {
  return static_cast<std::int32_t>(type);
}
/// True when the value names one of the three kinds.
constexpr bool IsEnemyType(std::int32_t value) {
  return value == 0 || value == 3 || value == 6;
}
/// The kind a value names, or none.
std::optional<EnemyType> EnemyTypeFromInt(std::int32_t value);
/// The kind's class name ("Caelifera", "Larva", "Spider"); "?" for a value that is no kind.
const char* EnemyTypeName(EnemyType type);

/// The figures of one kind, as its record's constructor sets them.
struct EnemyFigures {
  EnemyType type;
  float moveSpeed;
  float attackPower;
  float workSpeed;
  float maxHp;
  std::int32_t gainStar;
  std::int32_t spriteId;
  const char* animationPrefab;
};

/// Every kind's figures, in order of value.
inline constexpr std::array<EnemyFigures, kEnemyTypeCount> kEnemyFigures = {{
    {EnemyType::caelifera, 1, 2, 1, 100, 3, 3, "Animation/CaeliferaAnimation"},
    {EnemyType::larva, 1, 1, 2, 150, 3, 5, "Animation/LarvaAnimation"},
    {EnemyType::spider, 0.5f, 0.5f, 0.5f, 150, 3, 4, "Animation/SpiderAnimation"},
}};

/// The figures of a kind (the value must name a kind).
constexpr const EnemyFigures& FiguresOf(EnemyType type) {
  return kEnemyFigures[static_cast<std::size_t>(ToInt(type) / 3)];
}

/// One enemy's record of its kind. Every enemy owns a fresh one.
class IEnemyType {
 public:
  virtual ~IEnemyType() = default;

  /// Walking speed factor: 2.5 x moveSpeed cells per second of game time.
  float moveSpeed = 0;
  /// Damage factor against ants: 10 x attackPower hit points per second of game time.
  float attackPower = 0;
  /// Carried with the kind; nothing reads it.
  float workSpeed = 0;
  /// Hit points of a fresh enemy.
  float maxHp = 0;
  /// Stars the colony gets for killing it.
  std::int32_t gainStar = 0;
  /// Carried with the kind; the pictures follow `type`.
  std::int32_t spriteId = 0;
  /// Carried with the kind; nothing loads it.
  std::string animationPrefab;
  EnemyType type = EnemyType::caelifera;

  /// Stores the three speed figures.
  virtual void SetSpeeds(float moveSpeed, float attackPower, float workSpeed) = 0;
  /// Stores the maximum hit points.
  virtual void SetHp(float maxHp) = 0;
  /// Stores the picture number.
  virtual void SetSpriteId(std::int32_t spriteId) = 0;
  /// Stores the stars paid for a kill.
  virtual void SetGainStar(std::int32_t gainStar) = 0;
  /// Stores the animation asset's path.
  virtual void SetAnnimationPrefab(std::string animationPrefab) = 0;
  /// Stores the kind.
  virtual void SetType(EnemyType type) = 0;
};

/// What every kind's constructor does to its record, in this order: SetSpeeds, SetGainStar,
/// SetHp, SetSpriteId, SetAnnimationPrefab, SetType.
void FillEnemyType(IEnemyType& record, const EnemyFigures& figures);

/// The record class of one kind; the three kinds' classes below are its instances.
template <EnemyType Kind>
class EnemyRecord final : public IEnemyType {
 public:
  EnemyRecord() { FillEnemyType(*this, FiguresOf(Kind)); }
  void SetSpeeds(float move, float attack, float work) override {
    moveSpeed = move;
    attackPower = attack;
    workSpeed = work;
  }
  void SetHp(float value) override { maxHp = value; }
  void SetSpriteId(std::int32_t value) override { spriteId = value; }
  void SetGainStar(std::int32_t value) override { gainStar = value; }
  void SetAnnimationPrefab(std::string value) override { animationPrefab = std::move(value); }
  void SetType(EnemyType value) override { type = value; }
};

using Caelifera = EnemyRecord<EnemyType::caelifera>;
using Larva = EnemyRecord<EnemyType::larva>;
using Spider = EnemyRecord<EnemyType::spider>;

/// A new record of the kind's class; a value that names no kind gives a grasshopper's record.
std::unique_ptr<IEnemyType> MakeEnemyType(EnemyType type);

}  // namespace Assets::GameScript::Items::EnemyType
