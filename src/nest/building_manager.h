#pragma once
// The nest's buildings: prices, placing with the blueprint marker, dismantling, and saving and
// loading the placed buildings.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton_behaviour.h"
#include "nest/building_item.h"

namespace engine {
class KeyValueStore;
}

namespace nest {

/// The store keys of the building list.
inline constexpr const char* kBuildingDataKey = "buildingData";
inline constexpr const char* kBuildingIdCountKey = "buildingIdCount";

/// The building list manager (one live instance in the nest).
class BuildingManager : public engine::SingletonBehaviour<BuildingManager> {
 public:
  /// Prices in stars.
  static constexpr std::int32_t aphidnestPay = 20;
  static constexpr std::int32_t trapPay = 10;
  static constexpr std::int32_t stingPay = 15;
  /// The marker's depth, over the cells and what stands on them.
  static constexpr float kBlueprintDepth = -149;

  /// Parent of every building's object.
  engine::Ref<engine::GameObject> buildingRoot;
  /// The placing panel (confirm and cancel): placing is on while it is shown.
  engine::Ref<engine::GameObject> buildingStatusPanel;
  /// The dismantling panel: dismantling is on while it is shown.
  engine::Ref<engine::GameObject> DismantingStatusPanel;
  /// The blueprint marker, a sliced sprite tinted by whether its cell takes a building.
  engine::Ref<engine::GameObject> blueprintPlaceholder;
  /// The picture of the kind being placed, inside the marker; tinted with it.
  engine::Ref<engine::SpriteRenderer> blueprintPicture;
  /// The line that says how to place, and why not here when the cell cannot take it.
  engine::Ref<engine::Label> blueprintHintText;
  /// The player's view; its local position is the view's centre.
  engine::Ref<engine::GameObject> camera;
  /// The template every building is copied from; carries a BuildingItem.
  engine::Ref<engine::GameObject> originalBuilding;
  /// The three price labels.
  engine::Ref<engine::Label> aphidNestCreatePayText;
  engine::Ref<engine::Label> trapCreatePayText;
  engine::Ref<engine::Label> stingCreatePayText;
  /// The id the next new building receives.
  std::int32_t buildingIdCount = 1;
  /// The placed buildings in order of creation.
  std::vector<engine::Ref<BuildingItem>> buildings;
  /// The kind being placed.
  BuildingTypeS nowBuildItem = BuildingTypeS::aphidnest;
  /// Price of each kind; filled when the scene starts.
  std::map<BuildingTypeS, std::int32_t> buildingPays;

  /// Shows the prices, fills the price table and lets the fill command see the buildings.
  void Start() override;

  /// Start placing an aphid nest, a trap or a sting.
  void BuildingAphidnestStatus() { StartPlacing(BuildingTypeS::aphidnest); }
  void BuildingTrapStatus() { StartPlacing(BuildingTypeS::trap); }
  void BuildingStingStatus() { StartPlacing(BuildingTypeS::sting); }
  /// Confirm: pays and builds on the cell under the view's centre, where the marker is drawn;
  /// "NO_HAVE_STAR" when short of stars, then "UNABLE_POSITION" when that cell cannot take it.
  void BuildingFix();
  /// Cancels placing.
  void HideBlueprint();
  /// Enters dismantle mode: every building shows its delete button.
  void DismantlingStatus();
  /// Leaves dismantle mode.
  void DismantlingStatusCancle();

  /// Creates a building of the kind on cell (x, y); id 0 hands out a new id. Returns it, or null.
  BuildingItem* AddBuilding(BuildingTypeS type, int x, int y, int id);
  /// Takes a building out of the list (it does not destroy it).
  void RemoveBuilding(BuildingItem& building);
  /// The first building on cell (x, y), or null.
  BuildingItem* GetBuildingByXY(int x, int y) const;
  /// The cell (column, row) under the view's centre, whether or not the grid has it.
  std::pair<int, int> CellUnderView() const;
  /// Whether a new building may stand on cell (x, y): an open tunnel cell an ant can stand on
  /// (dug out, beside soil). Buildings loaded from a save stay where they were.
  bool TakesBuilding(int x, int y) const;
  /// The marker routine: follows the view every frame (paused too) while placing is on, then
  /// hides the marker.
  engine::Routine ShowBlueprint();
  /// Moves the marker to the cell under the view, shows the kind's picture and tints both,
  /// and says how to place (or why not here).
  void FollowView();

  /// Registration; the buildings join the nest's save.
  void Awake() override;
  /// Writes "buildingData" (every building in list order) and "buildingIdCount".
  void Save();
  /// Adds the stored buildings and takes the stored id counter. False, changing nothing, when a
  /// key is missing or its text is no JSON list; an unreadable record is left out with a log line.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);

 private:
  void StartPlacing(BuildingTypeS type);
  bool Placing() const;
};

}  // namespace nest
