/*
 * Checks the catalogue of ant kinds against a second, hand-written table: each kind number must
 * lead to its own record class with the right speeds and hit points. Records come from
 * AntManager::GetAntByAntType, which returns a new object on every call and falls back to a worker
 * for numbers that are no kind. FillAntType is tested apart from the real classes by passing it a
 * recorder that notes the order of the setter calls.
 */
#include "ants/ant_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ants/ant_manager.h"

namespace {

namespace types = Assets::GameScript::Items::AntType;
using types::AntTypeS;
using types::IAntType;

// Holding type_info by reference is sound because such objects live until the program ends; they
// cannot be copied.
struct KindCase {
  const std::type_info& record;
  AntTypeS type;
  int value;
  float moveSpeed, attackPower, workSpeed, maxHp;
};

// The catalogue as the game's design gives it, written out independently of the code's table.
const std::vector<KindCase>& Catalogue() {
  // Built on the first call and then shared. Kind numbers rise in steps of three from 0 to 84,
  // which gives 84 / 3 + 1 = 29 rows. A new kind needs a row here and a new total in the test
  // below.
  static const std::vector<KindCase> cases = {
      {typeid(types::QueneAnt), AntTypeS::Quene, 0, 0.5f, 0.5f, 0.5f, 50},
      {typeid(types::WorkerAnt), AntTypeS::Worker, 3, 1, 0.5f, 1, 100},
      {typeid(types::SoldierAnt), AntTypeS::Soldier, 6, 1, 1, 0.5f, 100},
      {typeid(types::WorkerUpAnt), AntTypeS::WorkerUp, 9, 1, 1, 3, 100},
      {typeid(types::SoldierUpAnt), AntTypeS::SoldierUp, 12, 1, 3, 1, 100},
      {typeid(types::WhiteAnt), AntTypeS::White, 15, 2, 4, 4, 150},
      {typeid(types::NinjaAnt), AntTypeS::Ninja, 18, 4, 6, 4, 150},
      {typeid(types::ArmyAnt), AntTypeS::Army, 21, 3, 8, 4, 200},
      {typeid(types::AphidAnt), AntTypeS::Aphid, 24, 0.5f, 0.5f, 0.5f, 50},
      {typeid(types::HoneyAnt), AntTypeS::Honey, 27, 0.5f, 0.5f, 0.5f, 50},
      {typeid(types::AlcoholAnt), AntTypeS::Alcohol, 30, 0.5f, 0.5f, 0.5f, 50},
      {typeid(types::BeggarAnt), AntTypeS::Beggar, 33, 6, 6, 6, 300},
      {typeid(types::IceAnt), AntTypeS::Ice, 36, 5, 8, 5, 200},
      {typeid(types::FireAnt), AntTypeS::Fire, 39, 5, 8, 4, 200},
      {typeid(types::ZombieAnt), AntTypeS::Zombie, 42, 3, 15, 3, 300},
      {typeid(types::RubberAnt), AntTypeS::Rubber, 45, 2, 2, 2, 400},
      {typeid(types::SteelAnt), AntTypeS::Steel, 48, 5, 12, 6, 500},
      {typeid(types::AfroAnt), AntTypeS::Afro, 51, 9, 13, 12, 300},
      {typeid(types::GlassesAnt), AntTypeS::Glasses, 54, 7, 12, 15, 200},
      {typeid(types::CrocodileAnt), AntTypeS::Crocodile, 57, 7, 17, 3, 300},
      {typeid(types::FossilAnt), AntTypeS::Fossil, 60, 6, 15, 4, 600},
      {typeid(types::DeveloperAnt), AntTypeS::Developer, 63, 5, 13, 5, 200},
      {typeid(types::MillionaireAnt), AntTypeS::Millionaire, 66, 6, 13, 13, 500},
      {typeid(types::FruitAnt), AntTypeS::Fruit, 69, 0.5f, 0.5f, 0.5f, 100},
      {typeid(types::ZorbAnt), AntTypeS::Zorb, 72, 6, 17, 17, 500},
      {typeid(types::BjAnt), AntTypeS::Bj, 75, 10, 17, 17, 300},
      {typeid(types::MachineAnt), AntTypeS::Machine, 78, 15, 17, 17, 700},
      {typeid(types::JediAnt), AntTypeS::Jedi, 81, 15, 25, 10, 1000},
      {typeid(types::AngelAnt), AntTypeS::Angel, 84, 20, 20, 20, 1000},
  };
  return cases;
}

TEST(AntTypeCatalogue, EveryKindHasItsValueClassAndFigures) {
  ASSERT_EQ(Catalogue().size(), 29u);
  for (const KindCase& c : Catalogue()) {
    SCOPED_TRACE(types::AntTypeName(c.type));
    EXPECT_EQ(static_cast<int>(c.type), c.value);
    // The caller owns the record and sees it only through the base class.
    const std::unique_ptr<IAntType> record = ants::AntManager::GetAntByAntType(c.type);
    ASSERT_NE(record, nullptr);
    // Because the base has virtual functions, typeid on the dereferenced pointer names the actual
    // class, not IAntType.
    EXPECT_EQ(typeid(*record), c.record);
    EXPECT_EQ(record->type, c.type);
    // Exact comparison works for these figures because halves and small whole numbers have exact
    // float values.
    EXPECT_EQ(record->moveSpeed, c.moveSpeed);
    EXPECT_EQ(record->attackPower, c.attackPower);
    EXPECT_EQ(record->workSpeed, c.workSpeed);
    EXPECT_EQ(record->maxHp, c.maxHp);
    EXPECT_FALSE(record->movePassivle);
  }
}

TEST(AntTypeCatalogue, RecordClassesDeriveDirectlyFromTheBaseAndAreDistinct) {
  static_assert(std::is_base_of_v<IAntType, types::QueneAnt>);
  static_assert(std::is_base_of_v<IAntType, types::AngelAnt>);
  // These checks run at compile time. An aphid has the queen's figures, yet code that tests for
  // the queen's class must not match it.
  static_assert(!std::is_base_of_v<types::QueneAnt, types::AphidAnt>);
  static_assert(!std::is_same_v<types::QueneAnt, types::AphidAnt>);
  // The four kinds with the queen's figures, and the fruit ant, differ only in their kind.
  for (AntTypeS kind : {AntTypeS::Aphid, AntTypeS::Honey, AntTypeS::Alcohol}) {
    const auto record = ants::AntManager::GetAntByAntType(kind);
    const types::QueneAnt queen;
    EXPECT_EQ(record->moveSpeed, queen.moveSpeed);
    EXPECT_EQ(record->maxHp, queen.maxHp);
    EXPECT_NE(record->type, queen.type);
    EXPECT_NE(typeid(*record), typeid(queen));
  }
  // Fruit shares the queen's three speeds of 0.5 but has 100 hit points where she has 50.
  EXPECT_EQ(types::FruitAnt().maxHp, 100);
}

// Stands for a record class and writes down what a kind's construction calls.
class RecordingType : public IAntType {
 public:
  // None of the three overrides calls the base setter, so the record's own fields stay untouched
  // and only the call list grows.
  void SetHp(float value) override { calls.push_back("SetHp " + std::to_string(value)); }
  void SetSpeeds(float m, float a, float w) override {
    // std::to_string prints a float with six decimals, hence 4.000000 in the expected text.
    calls.push_back("SetSpeeds " + std::to_string(m) + " " + std::to_string(a) + " " +
                    std::to_string(w));
  }
  void SetType(AntTypeS value) override {
    calls.push_back("SetType " + std::to_string(static_cast<int>(value)));
  }
  std::vector<std::string> calls;
};

TEST(AntTypeCatalogue, ConstructionSetsSpeedsThenHitPointsThenKind) {
  RecordingType record;
  // A ninja's figures are 4, 6 and 4 with 150 hit points, and its kind number is 18; the expected
  // calls carry exactly these.
  types::FillAntType(record, types::FiguresOf(AntTypeS::Ninja));
  EXPECT_EQ(record.calls, (std::vector<std::string>{"SetSpeeds 4.000000 6.000000 4.000000",
                                                    "SetHp 150.000000", "SetType 18"}));
  // Only the setters write: the record's fields stay as the base leaves them.
  EXPECT_EQ(record.maxHp, 0);
  EXPECT_FALSE(record.movePassivle);
}

TEST(AntTypeCatalogue, AValueBetweenKindsOrBeyondThemMakesAWorkerRecord) {
  // The list tries both conditions: 1, 2, 4, 85 and 86 are not multiples of three, while -3, 87
  // and 90 are multiples outside 0 to 84.
  for (int value : {1, 2, 4, 85, 86, 87, 90, -3, -1, 1000}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(types::IsAntType(value));
    EXPECT_EQ(types::AntTypeFromInt(value), std::nullopt);
    // The two ways in differ on a bad number: AntTypeFromInt returns nothing, so a caller can
    // reject it, while the factory takes the cast value and makes a worker.
    const auto record = ants::AntManager::GetAntByAntType(static_cast<AntTypeS>(value));
    EXPECT_EQ(typeid(*record), typeid(types::WorkerAnt));
    // The record carries the worker's kind, not the bad number it was asked for.
    EXPECT_EQ(record->type, AntTypeS::Worker);
  }
  EXPECT_EQ(types::AntTypeFromInt(84), AntTypeS::Angel);
}

TEST(AntTypeCatalogue, EveryCallMakesANewRecordAndPinningOneLeavesTheOthersFree) {
  auto first = ants::AntManager::GetAntByAntType(AntTypeS::Worker);
  auto second = ants::AntManager::GetAntByAntType(AntTypeS::Worker);
  ASSERT_NE(first.get(), second.get());
  first->movePassivle = true;
  second->movePassivle = true;
  // Both were set to true first, so if the calls shared one record, clearing the first would clear
  // the second as well.
  first->movePassivle = false;
  EXPECT_TRUE(second->movePassivle);
}

}  // namespace
