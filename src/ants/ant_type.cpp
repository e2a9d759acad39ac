/*
 * Maps a kind's stored value to its name and to a fresh record. Kind values step by 3, so both
 * lookups use value / 3 as the index, after IsAntType has ruled out gaps and out-of-range values.
 * The table of makers is generated from kAntFigures at compile time, which ties each maker to its
 * row.
 */
#include "ants/ant_type.h"

#include <utility>

namespace Assets::GameScript::Items::AntType {

namespace {

// Must keep the order of kAntFigures; TableInOrder does not look at these names.
constexpr std::array<const char*, kAntTypeCount> kNames = {
    "Quene", "Worker", "Soldier", "WorkerUp",  "SoldierUp", "White",     "Ninja",       "Army",
    "Aphid", "Honey",  "Alcohol", "Beggar",    "Ice",       "Fire",      "Zombie",      "Rubber",
    "Steel", "Afro",   "Glasses", "Crocodile", "Fossil",    "Developer", "Millionaire", "Fruit",
    "Zorb",  "Bj",     "Machine", "Jedi",      "Angel"};

using Maker = std::unique_ptr<IAntType> (*)();

template <std::size_t... I>
constexpr std::array<Maker, kAntTypeCount> MakeMakers(std::index_sequence<I...>) {
  return {{[]() -> std::unique_ptr<IAntType> {
    return std::make_unique<AntRecord<kAntFigures[I].type>>();
  }...}};
}

constexpr std::array<Maker, kAntTypeCount> kMakers =
    MakeMakers(std::make_index_sequence<kAntTypeCount>());

// The table is indexed by value / 3; a misplaced row would give a kind the wrong figures.
constexpr bool TableInOrder() {
  for (std::size_t i = 0; i < kAntFigures.size(); ++i)
    if (ToInt(kAntFigures[i].type) != static_cast<std::int32_t>(i) * 3) return false;
  return true;
}
static_assert(TableInOrder());

}  // namespace

std::optional<AntTypeS> AntTypeFromInt(std::int32_t value) {
  if (!IsAntType(value)) return std::nullopt;
  return static_cast<AntTypeS>(value);
}

const char* AntTypeName(AntTypeS type) {
  // The check comes before the division: 7 / 3 is 2, so 7 would otherwise pass for Soldier.
  return IsAntType(ToInt(type)) ? kNames[static_cast<std::size_t>(ToInt(type) / 3)] : "?";
}

// Runs inside the AntRecord constructor, where the virtual calls already reach AntRecord's own
// setters.
void FillAntType(IAntType& record, const AntFigures& figures) {
  record.SetSpeeds(figures.moveSpeed, figures.attackPower, figures.workSpeed);
  record.SetHp(figures.maxHp);
  record.SetType(figures.type);
}

std::unique_ptr<IAntType> MakeAntType(AntTypeS type) {
  const std::int32_t value = ToInt(type);
  if (!IsAntType(value)) return std::make_unique<WorkerAnt>();
  return kMakers[static_cast<std::size_t>(value / 3)]();
}

}  // namespace Assets::GameScript::Items::AntType
