#pragma once
// One placed building: its kind, its cell, the aphid nest's payments and its delete button.

#include <cstdint>
#include <memory>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "nest/building_type.h"

namespace nest {

using Assets::GameScript::Items::BuildingType::BuildingTypeS;
using Assets::GameScript::Items::BuildingType::IBuilding;

/// A building on its own object, copied from the building template.
class BuildingItem : public engine::Cloneable<BuildingItem> {
 public:
  /// Food an aphid nest pays at a time, and the game seconds it gathers before paying.
  static constexpr std::int32_t kAphidnestFood = 5;
  static constexpr float kAphidnestSeconds = 5;

  /// Template of the rising "+5".
  engine::Ref<engine::GameObject> originalText;
  /// Parent of the rising texts.
  engine::Ref<engine::GameObject> textRoot;
  /// The building's delete button, shown in dismantle mode.
  engine::Ref<engine::GameObject> DeleteBtn;
  /// The building's picture; shows its kind.
  engine::Ref<engine::SpriteRenderer> picture;
  /// The kind record (its own per building).
  std::shared_ptr<IBuilding> buildingType;
  /// The building's cell.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  /// Unique id.
  std::int32_t id = 0;
  /// True from creation until the building is deleted.
  bool initFlag = true;
  /// Game time gathered since the last payment.
  float deltaTimeForIEnumerator = 0;

  /// Gathers the frame's game time.
  void Update() override;
  /// Starts the aphid nest's payments; other kinds start nothing.
  void InitBuilding();
  /// The aphid nest's routine: +5 food and a rising "+5" whenever 5 s of game time gathered.
  engine::Routine AphidnestAction();
  /// Shows and hides the delete button.
  void ShowDeleteBtn();
  void HiddenDeleteBtn();
  /// The delete button: takes the building out of the list and destroys it; nothing comes back.
  void DeleteBuilding();

  void RemapRefs(const engine::RefRemap& remap) override;

 private:
  void Pay();
};

}  // namespace nest
