#pragma once
// The 29 kinds of ant and the per-ant record of a kind's figures.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/object_pool.h"

namespace Assets::GameScript::Items::AntType {

/// The kinds of ant. A value v is also the index of the kind's first of three sprites (v base
/// pose, v+1 second idle frame, v+2 second action frame) and the stem of its text keys.
enum class AntTypeS : std::int32_t {
  Quene = 0,
  Worker = 3,
  Soldier = 6,
  WorkerUp = 9,
  SoldierUp = 12,
  White = 15,
  Ninja = 18,
  Army = 21,
  Aphid = 24,
  Honey = 27,
  Alcohol = 30,
  Beggar = 33,
  Ice = 36,
  Fire = 39,
  Zombie = 42,
  Rubber = 45,
  Steel = 48,
  Afro = 51,
  Glasses = 54,
  Crocodile = 57,
  Fossil = 60,
  Developer = 63,
  Millionaire = 66,
  Fruit = 69,
  Zorb = 72,
  Bj = 75,
  Machine = 78,
  Jedi = 81,
  Angel = 84,
};

/// How many kinds there are, and the sprite index of the blank icon (the first after them).
inline constexpr int kAntTypeCount = 29;
inline constexpr int kBlankAntIcon = 87;

/// The kind's value as stored and as a sprite index.
constexpr std::int32_t ToInt(AntTypeS type) {
  return static_cast<std::int32_t>(type);
}
/// True when the value names one of the 29 kinds.
constexpr bool IsAntType(std::int32_t value) {
  return value >= 0 && value <= ToInt(AntTypeS::Angel) && value % 3 == 0;
}
/// The kind a value names, or none when it names no kind.
std::optional<AntTypeS> AntTypeFromInt(std::int32_t value);
/// The kind's member name ("Quene", "Worker", ...); "?" for a value that is no kind.
const char* AntTypeName(AntTypeS type);

/// The figures of one kind, as its record's constructor sets them.
struct AntFigures {
  AntTypeS type;
  float moveSpeed;
  float attackPower;
  float workSpeed;
  float maxHp;
};

/// Every kind's figures, in ascending order of value (entry i is the kind of value 3 i).
inline constexpr std::array<AntFigures, kAntTypeCount> kAntFigures = {{
    {AntTypeS::Quene, 0.5f, 0.5f, 0.5f, 50},
    {AntTypeS::Worker, 1, 0.5f, 1, 100},
    {AntTypeS::Soldier, 1, 1, 0.5f, 100},
    {AntTypeS::WorkerUp, 1, 1, 3, 100},
    {AntTypeS::SoldierUp, 1, 3, 1, 100},
    {AntTypeS::White, 2, 4, 4, 150},
    {AntTypeS::Ninja, 4, 6, 4, 150},
    {AntTypeS::Army, 3, 8, 4, 200},
    {AntTypeS::Aphid, 0.5f, 0.5f, 0.5f, 50},
    {AntTypeS::Honey, 0.5f, 0.5f, 0.5f, 50},
    {AntTypeS::Alcohol, 0.5f, 0.5f, 0.5f, 50},
    {AntTypeS::Beggar, 6, 6, 6, 300},
    {AntTypeS::Ice, 5, 8, 5, 200},
    {AntTypeS::Fire, 5, 8, 4, 200},
    {AntTypeS::Zombie, 3, 15, 3, 300},
    {AntTypeS::Rubber, 2, 2, 2, 400},
    {AntTypeS::Steel, 5, 12, 6, 500},
    {AntTypeS::Afro, 9, 13, 12, 300},
    {AntTypeS::Glasses, 7, 12, 15, 200},
    {AntTypeS::Crocodile, 7, 17, 3, 300},
    {AntTypeS::Fossil, 6, 15, 4, 600},
    {AntTypeS::Developer, 5, 13, 5, 200},
    {AntTypeS::Millionaire, 6, 13, 13, 500},
    {AntTypeS::Fruit, 0.5f, 0.5f, 0.5f, 100},
    {AntTypeS::Zorb, 6, 17, 17, 500},
    {AntTypeS::Bj, 10, 17, 17, 300},
    {AntTypeS::Machine, 15, 17, 17, 700},
    {AntTypeS::Jedi, 15, 25, 10, 1000},
    {AntTypeS::Angel, 20, 20, 20, 1000},
}};

/// The figures of a kind (the value must name a kind).
constexpr const AntFigures& FiguresOf(AntTypeS type) {
  return kAntFigures[static_cast<std::size_t>(ToInt(type) / 3)];
}

/// One ant's record of its kind: the kind's fixed figures and the ant's own may-move flag.
/// Every live ant owns a fresh one.
class IAntType {
 public:
  virtual ~IAntType() = default;
  /// Records lie beside one another in the engine's slabs: a walking ant reads its own at
  /// every step.
  static void* operator new(std::size_t bytes) { return engine::PoolAllocate(bytes); }
  static void operator delete(void* at, std::size_t bytes) { engine::PoolFree(at, bytes); }

  /// The ant may walk; false pins it where it stands. False in a fresh record.
  bool movePassivle = false;
  float moveSpeed = 0;
  float attackPower = 0;
  float workSpeed = 0;
  /// Hit points of a new ant: a full hit-point bar.
  float maxHp = 0;
  AntTypeS type = AntTypeS::Quene;

  /// Stores the maximum hit points.
  virtual void SetHp(float maxHp) = 0;
  /// Stores the three speed figures.
  virtual void SetSpeeds(float moveSpeed, float attackPower, float workSpeed) = 0;
  /// Stores the kind.
  virtual void SetType(AntTypeS type) = 0;
};

/// What every kind's constructor does to its record, in this order: SetSpeeds with the three
/// figures, SetHp with the maximum hit points, SetType with the kind.
void FillAntType(IAntType& record, const AntFigures& figures);

/// The record class of one kind; the kinds' classes below are its 29 instances.
template <AntTypeS Kind>
class AntRecord final : public IAntType {
 public:
  AntRecord() { FillAntType(*this, FiguresOf(Kind)); }
  void SetHp(float value) override { maxHp = value; }
  void SetSpeeds(float move, float attack, float work) override {
    moveSpeed = move;
    attackPower = attack;
    workSpeed = work;
  }
  void SetType(AntTypeS value) override { type = value; }
};

using QueneAnt = AntRecord<AntTypeS::Quene>;
using WorkerAnt = AntRecord<AntTypeS::Worker>;
using SoldierAnt = AntRecord<AntTypeS::Soldier>;
using WorkerUpAnt = AntRecord<AntTypeS::WorkerUp>;
using SoldierUpAnt = AntRecord<AntTypeS::SoldierUp>;
using WhiteAnt = AntRecord<AntTypeS::White>;
using NinjaAnt = AntRecord<AntTypeS::Ninja>;
using ArmyAnt = AntRecord<AntTypeS::Army>;
using AphidAnt = AntRecord<AntTypeS::Aphid>;
using HoneyAnt = AntRecord<AntTypeS::Honey>;
using AlcoholAnt = AntRecord<AntTypeS::Alcohol>;
using BeggarAnt = AntRecord<AntTypeS::Beggar>;
using IceAnt = AntRecord<AntTypeS::Ice>;
using FireAnt = AntRecord<AntTypeS::Fire>;
using ZombieAnt = AntRecord<AntTypeS::Zombie>;
using RubberAnt = AntRecord<AntTypeS::Rubber>;
using SteelAnt = AntRecord<AntTypeS::Steel>;
using AfroAnt = AntRecord<AntTypeS::Afro>;
using GlassesAnt = AntRecord<AntTypeS::Glasses>;
using CrocodileAnt = AntRecord<AntTypeS::Crocodile>;
using FossilAnt = AntRecord<AntTypeS::Fossil>;
using DeveloperAnt = AntRecord<AntTypeS::Developer>;
using MillionaireAnt = AntRecord<AntTypeS::Millionaire>;
using FruitAnt = AntRecord<AntTypeS::Fruit>;
using ZorbAnt = AntRecord<AntTypeS::Zorb>;
using BjAnt = AntRecord<AntTypeS::Bj>;
using MachineAnt = AntRecord<AntTypeS::Machine>;
using JediAnt = AntRecord<AntTypeS::Jedi>;
using AngelAnt = AntRecord<AntTypeS::Angel>;

/// A new record of the class that belongs to the kind; a value that names no kind gives a
/// worker's record.
std::unique_ptr<IAntType> MakeAntType(AntTypeS type);

}  // namespace Assets::GameScript::Items::AntType
