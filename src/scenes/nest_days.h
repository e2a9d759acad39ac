#pragma once
// The nest's day clock, role buttons, buildings and advert card: the objects that the nest scene
// creates for them.

#include "engine/object.h"
#include "engine/runtime.h"
#include "frame/panel_manager.h"

namespace scenes {

/// The manager objects BuildDayAndBuildings makes.
struct DayAndBuildingObjects {
  engine::GameObject* dayManager = nullptr;
  engine::GameObject* buildingManager = nullptr;
  engine::GameObject* roleBtn = nullptr;
  engine::GameObject* advertService = nullptr;
};

/// Creates, in the nest scene being built:
/// - on `canvas`: the day clock "lastTimeText" and the hidden extension button
///   ("DayManager.ExtensionTime") beside the speed buttons; the placing panel
///   "buildingStatusPanel" (confirm "BuildingManager.BuildingFix", cancel
///   "BuildingManager.HideBlueprint") and the dismantling panel "DismantingStatusPanel"
///   ("BuildingManager.DismantlingStatusCancle"), both hidden; the advert card, hidden, with its
///   countdown and skip button ("LocalAdvertService.Skip");
/// - in the panel manager's role panel: the food-level and advert rows made buttons
///   ("RoleBtn.FoodUp", "RoleBtn.ShowAdvertisement");
/// - in its building panel: a row per kind ("BuildingManager.BuildingAphidnestStatus", ...Trap...,
///   ...Sting...) with its price label, and a dismantle button
///   ("BuildingManager.DismantlingStatus"); choosing one closes the building panel so the nest
///   shows;
/// - under `worldRoot`: the building root, the building template with its delete badge
///   ("BuildingItem.DeleteBuilding") and rising "+5", and the blueprint marker;
/// - the "DayManager", "BuildingManager", "RoleBtn" and "AdvertService" objects. The building
///   manager's view is `camera` (the soil grid's view object). The back key goes to the day
///   manager. With `startClock` the day clock starts when the scene starts.
DayAndBuildingObjects BuildDayAndBuildings(engine::Runtime& runtime, engine::GameObject& worldRoot,
                                           engine::GameObject& canvas, frame::PanelManager& panels,
                                           engine::GameObject* camera, bool startClock = true);

/// Starts the day clock in its start step (the nest's way of invoking StartDayTime).
class DayClockStarter : public engine::Component {
 public:
  void Start() override;
};

}  // namespace scenes
