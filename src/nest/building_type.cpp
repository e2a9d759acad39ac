/*
 * Converts between stored numbers and building kinds, and creates a kind's record, whose
 * constructor sets its type and, for the aphid nest, a progress time.
 */
#include "nest/building_type.h"

namespace Assets::GameScript::Items::BuildingType {

namespace {
constexpr std::int32_t kAphidnestProgressTime = 30;
}  // namespace

// These numbers are read back from saved buildings, so changing one would turn existing buildings
// into another kind; other values give no kind, which lets the caller skip the record.
std::optional<BuildingTypeS> BuildingTypeFromInt(std::int32_t value) {
  switch (value) {
    case 0:
      return BuildingTypeS::aphidnest;
    case 1:
      return BuildingTypeS::trap;
    case 2:
      return BuildingTypeS::sting;
    default:
      return std::nullopt;
  }
}

// The setters are virtual; the constructors call them as the kinds' own overrides.
Aphidnest::Aphidnest() {
  Aphidnest::SetType(BuildingTypeS::aphidnest);
  Aphidnest::SetProgressTime(kAphidnestProgressTime);
}

Trap::Trap() {
  Trap::SetType(BuildingTypeS::trap);
}

Sting::Sting() {
  Sting::SetType(BuildingTypeS::sting);
}

std::shared_ptr<IBuilding> MakeBuilding(BuildingTypeS type) {
  switch (type) {
    case BuildingTypeS::aphidnest:
      return std::make_shared<Aphidnest>();
    case BuildingTypeS::trap:
      return std::make_shared<Trap>();
    case BuildingTypeS::sting:
      return std::make_shared<Sting>();
  }
  // Reached only by a value outside the three kinds.
  return nullptr;
}

}  // namespace Assets::GameScript::Items::BuildingType
