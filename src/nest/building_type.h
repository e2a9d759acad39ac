#pragma once
// The three kinds of building: aphid nest, trap and sting, and the saved record of a building.

#include <cstdint>
#include <memory>
#include <optional>

namespace Assets::GameScript::Items::BuildingType {

/// The kinds of building, by their stored values.
enum class BuildingTypeS : std::int32_t { aphidnest = 0, trap = 1, sting = 2 };

/// The stored value of a kind.
constexpr std::int32_t ToInt(BuildingTypeS type) {
  return static_cast<std::int32_t>(type);
}
/// The kind of a stored value, or nullopt for an unknown one.
std::optional<BuildingTypeS> BuildingTypeFromInt(std::int32_t value);

/// One building's kind record; each kind's constructor sets its figures through the setters.
class IBuilding {
 public:
  virtual ~IBuilding() = default;
  /// The kind.
  BuildingTypeS type = BuildingTypeS::aphidnest;
  /// A time figure of the kind; stored, read by no behaviour.
  std::int32_t progressTime = 0;

  /// Stores the kind.
  virtual void SetType(BuildingTypeS value) = 0;
  /// Stores the time figure.
  virtual void SetProgressTime(std::int32_t value) = 0;
};

/// The aphid nest: food for the colony every few seconds.
class Aphidnest : public IBuilding {
 public:
  Aphidnest();
  void SetType(BuildingTypeS value) override { type = value; }
  void SetProgressTime(std::int32_t value) override { progressTime = value; }
};

/// The trap: takes its price and its cell.
class Trap : public IBuilding {
 public:
  Trap();
  void SetType(BuildingTypeS value) override { type = value; }
  void SetProgressTime(std::int32_t value) override { progressTime = value; }
};

/// The sting: takes its price and its cell.
class Sting : public IBuilding {
 public:
  Sting();
  void SetType(BuildingTypeS value) override { type = value; }
  void SetProgressTime(std::int32_t value) override { progressTime = value; }
};

/// A new kind record of `type`.
std::shared_ptr<IBuilding> MakeBuilding(BuildingTypeS type);

/// The stored form of one building.
struct BuildingSerialProperty {
  std::int32_t ID = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t TYPE = 0;
};

}  // namespace Assets::GameScript::Items::BuildingType
