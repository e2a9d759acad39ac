#include "scenes/nest_days.h"

#include <string>

#include "ants/status_btn.h"
#include "art/art.h"
#include "engine/components.h"
#include "engine/seam.h"
#include "nest/building_item.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/nest_targets_link.h"
#include "nest/role_btn.h"
#include "nest/text_up_animation.h"
#include "services/advert_service.h"
#include "ui/ui_kit.h"

namespace scenes {

using nest::BuildingItem;
using nest::BuildingManager;
using nest::DayManager;
using nest::RoleBtn;
using nest::TextUpAnimation;

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Sprites of the buildings collection beyond the three kinds.
constexpr int kBlueprintSprite = 3;
constexpr int kDeleteSprite = 4;
constexpr int kAdvertSprite = 5;

// Depths under the world root: cells at 0, food at -0.5, ants at -1; buildings lie on the
// floor between cells and food, their rising texts over everything.
constexpr float kBuildingDepth = -0.25f;
constexpr float kBuildingTextDepth = -3.5f;
constexpr float kBuildingSize = 88;
// A trap's cage and a sting's strike lie over the enemies (at -1.5 under the world root) and
// their figures, under their hit-point bars.
constexpr float kBuildingEffectDepth = -1.45f;
constexpr float kDeleteButtonSize = 88;
constexpr engine::Color kRiseTextColor{170, 240, 120, 255};

// The clock opens the row of the speed buttons at its left end, before the colonies' box; the
// offer of more time hangs under it while the last minute runs, over the nest and under the
// menu panels.
constexpr float kClockRowY = 484;
constexpr Vec2 kClockSize{160, 80};
constexpr float kClockX = -engine::kCanvasWidth / 2 + 4 + kClockSize.x / 2;
constexpr Vec2 kExtensionSize{176, 88};
constexpr engine::Color kNoteOnGreen{236, 248, 200, 255};
constexpr Vec3 kExtensionAt{-engine::kCanvasWidth / 2 + 4 + kExtensionSize.x / 2,
                            kClockRowY - kClockSize.y / 2 - 8 - kExtensionSize.y / 2, -2};
// The placing and dismantling bars take the selection panel's place above the menu row.
constexpr float kModeBarY = -332;
// The building panel's rows: name and price on top, what the kind does under them.
constexpr Vec2 kKindRowSize{600, 128};
constexpr engine::Color kNoteInk{104, 70, 44, 255};
constexpr Vec2 kModeBarSize{680, 128};

void StopTouches(GameObject& object, Vec2 size) {
  object.AddComponent<engine::TouchItem>(size);
}

GameObject& AddBar(GameObject& canvas, const std::string& name, float z) {
  GameObject& bar = ui::AddUiSprite(canvas, name, art::ui_sprite::kPanel, kModeBarSize,
                                    {0, kModeBarY, z}, art::kPanelSlice);
  bar.AddComponent<engine::PanelMarker>();
  StopTouches(bar, kModeBarSize);
  bar.SetActive(false);
  return bar;
}

void BuildClock(GameObject& canvas, DayManager& day) {
  GameObject& back = ui::AddUiSprite(canvas, "lastTimeBack", art::ui_sprite::kBar, kClockSize,
                                     {kClockX, kClockRowY, -1}, art::kBarSlice);
  StopTouches(back, kClockSize);  // a tap on the clock is not one on the cell under it
  day.lastTimeText =
      &ui::AddLabel(back, "lastTimeText", "03:00", 40, {kClockSize.x - 20, kClockSize.y - 10},
                    {0, 0, -1}, ui::palette::kCream);
  engine::Button& more =
      ui::AddButton(canvas, "timeExtensionBtn", "DayManager.ExtensionTime", kExtensionSize,
                    kExtensionAt, ui::MainLook(), ui::Call(day, &DayManager::ExtensionTime));
  // What the offer is, and what it asks in return, under its name.
  const Vec2 lineBox{kExtensionSize.x - 16, 32};
  ui::AddLocalizedLabel(more.gameObject(), "timeExtensionText", "DAY_EXTEND", 26, lineBox,
                        {0, 17, -1}, ui::palette::kCream);
  ui::AddLocalizedLabel(more.gameObject(), "timeExtensionNote", "DAY_EXTEND_NOTE",
                        ui::kLeastTextSize, lineBox, {0, -15, -1}, kNoteOnGreen);
  day.timeExtensionBtn = &more.gameObject();
  more.gameObject().SetActive(false);
}

void BuildRoleButtons(frame::PanelManager& panels, RoleBtn& role) {
  GameObject* panel = panels.rolePanel.Get();
  if (!panel) return;
  struct Row {
    const char* name;
    const char* binding;
    void (RoleBtn::*operation)();
  };
  const Row rows[] = {
      {"foodUpPayTextRow", "RoleBtn.FoodUp", &RoleBtn::FoodUp},
      {"advertisementPayTextRow", "RoleBtn.ShowAdvertisement", &RoleBtn::ShowAdvertisement}};
  for (const Row& row : rows)
    if (GameObject* holder = panel->Find(row.name)) {
      auto call = ui::Call(role, row.operation);
      // The whole row takes the tap, however tall its description makes it.
      const auto* face = holder->GetComponent<engine::SpriteRenderer>();
      holder->AddComponent<engine::Button>(row.binding, face ? face->size : Vec2{600, 112},
                                           [call](engine::Button&) { call(); });
    }
}

// One row of the building panel: the kind's picture, its name and its price, and under them
// what it does; a tap starts placing it and closes the panel so that the nest shows.
engine::Label& AddKindRow(GameObject& panel, frame::PanelManager& panels, BuildingManager& manager,
                          const std::string& name, float y, int sprite, const std::string& key,
                          const std::string& binding, void (BuildingManager::*operation)()) {
  engine::Runtime& runtime = panel.runtime();
  GameObject& row = ui::AddUiSprite(panel, name + "Row", art::ui_sprite::kPanel, kKindRowSize,
                                    {0, y, -1}, art::kPanelSlice);
  GameObject& picture = runtime.CreateObject(name + "Picture", &row);
  picture.SetLocalPosition({-236, 2, -1});
  picture.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kBuildings), sprite,
                                               Vec2{96, 96});
  engine::Label& what =
      ui::AddLocalizedLabel(row, name + "Caption", key, 32, {260, 50}, {-40, 28, -1});
  what.align = engine::TextAlign::Left;
  engine::Label& price =
      ui::AddLabel(row, name, "", 30, {170, 50}, {183, 28, -1}, {96, 56, 30, 255});
  price.align = engine::TextAlign::Right;
  // From the picture to the rim: the description may take two short lines.
  engine::Label& does = ui::AddLocalizedLabel(row, name + "Note", key + "_NOTE", ui::kLeastTextSize,
                                              {448, 60}, {52, -27, -1}, kNoteInk);
  does.align = engine::TextAlign::Left;
  auto place = ui::Call(manager, operation);
  engine::Ref<frame::PanelManager> panelRef(&panels);
  row.AddComponent<engine::Button>(binding, kKindRowSize, [place, panelRef](engine::Button&) {
    place();
    if (frame::PanelManager* live = panelRef.Get())
      if (live->buildingPanel && live->buildingPanel->activeSelf()) live->ShowBuildingPanel();
  });
  return price;
}

void BuildBuildingPanel(frame::PanelManager& panels, BuildingManager& manager) {
  GameObject* panel = panels.buildingPanel.Get();
  if (!panel) return;
  manager.aphidNestCreatePayText = &AddKindRow(
      *panel, panels, manager, "aphidNestCreatePayText", 160, 0, "BUILDING_APHIDNEST",
      "BuildingManager.BuildingAphidnestStatus", &BuildingManager::BuildingAphidnestStatus);
  manager.trapCreatePayText =
      &AddKindRow(*panel, panels, manager, "trapCreatePayText", 20, 1, "BUILDING_TRAP",
                  "BuildingManager.BuildingTrapStatus", &BuildingManager::BuildingTrapStatus);
  manager.stingCreatePayText =
      &AddKindRow(*panel, panels, manager, "stingCreatePayText", -120, 2, "BUILDING_STING",
                  "BuildingManager.BuildingStingStatus", &BuildingManager::BuildingStingStatus);
  auto dismantle = ui::Call(manager, &BuildingManager::DismantlingStatus);
  engine::Ref<frame::PanelManager> panelRef(&panels);
  engine::Button& remove =
      ui::AddButton(*panel, "dismantleButton", "BuildingManager.DismantlingStatus", {300, 96},
                    {0, -248, -1}, ui::QuietLook(), [dismantle, panelRef] {
                      dismantle();
                      if (frame::PanelManager* live = panelRef.Get())
                        if (live->buildingPanel && live->buildingPanel->activeSelf())
                          live->ShowBuildingPanel();
                    });
  ui::AddCaption(remove, "dismantleText", "BUILDING_REMOVE", 32);
}

void BuildModeBars(GameObject& canvas, BuildingManager& manager) {
  GameObject& placing = AddBar(canvas, "buildingStatusPanel", -45);
  engine::Button& fix = ui::AddButton(placing, "buildingFixButton", "BuildingManager.BuildingFix",
                                      {300, 96}, {-160, 0, -1}, ui::MainLook(),
                                      ui::Call(manager, &BuildingManager::BuildingFix));
  ui::AddCaption(fix, "buildingFixText", "BUILDING_CONFIRM", 32);
  engine::Button& cancel = ui::AddButton(
      placing, "buildingCancelButton", "BuildingManager.HideBlueprint", {300, 96}, {160, 0, -1},
      ui::QuietLook(), ui::Call(manager, &BuildingManager::HideBlueprint));
  ui::AddCaption(cancel, "buildingCancelText", "BUILDING_CANCEL", 32);
  manager.buildingStatusPanel = &placing;
  // How to place, on a strip of its own just above the bar, where the eye goes from the plan;
  // from the left edge, clear of the joystick on the right.
  const Vec2 hintSize{440, 124};
  GameObject& hintBack = ui::AddUiSprite(
      placing, "blueprintHintBack", art::ui_sprite::kBar, hintSize,
      {-kModeBarSize.x / 2 + hintSize.x / 2, kModeBarSize.y / 2 + hintSize.y / 2 + 4, 0},
      art::kBarSlice);
  StopTouches(hintBack, hintSize);
  manager.blueprintHintText =
      &ui::AddLabel(hintBack, "blueprintHintText", "", 24, {hintSize.x - 36, hintSize.y - 16},
                    {0, 0, -1}, ui::palette::kCream);

  GameObject& dismantling = AddBar(canvas, "DismantingStatusPanel", -45);
  engine::Label& what = ui::AddLocalizedLabel(dismantling, "dismantleCaption", "BUILDING_REMOVE",
                                              34, {300, 90}, {-160, 0, -1});
  what.align = engine::TextAlign::Left;
  engine::Button& done = ui::AddButton(
      dismantling, "dismantleCancelButton", "BuildingManager.DismantlingStatusCancle", {300, 96},
      {160, 0, -1}, ui::QuietLook(), ui::Call(manager, &BuildingManager::DismantlingStatusCancle));
  ui::AddCaption(done, "dismantleCancelText", "BUILDING_CANCEL", 32);
  manager.DismantingStatusPanel = &dismantling;
}

GameObject& MakeBuildingTemplate(engine::Runtime& runtime, GameObject& textRoot) {
  const int collection = runtime.CollectionIndex(art::kBuildings);
  GameObject& riseText = runtime.CreateTemplate("buildingRiseText");
  riseText.AddComponent<engine::Label>("", 44, Vec2{200, 60}).color = kRiseTextColor;
  riseText.AddComponent<TextUpAnimation>();

  GameObject& original = runtime.CreateTemplate("originalBuilding");
  auto& item = original.AddComponent<BuildingItem>();
  item.picture = &original.AddComponent<engine::SpriteRenderer>(collection, 0,
                                                                Vec2{kBuildingSize, kBuildingSize});
  item.originalText = &riseText;
  item.textRoot = &textRoot;
  GameObject& effect = runtime.CreateTemplate("buildingEffect", &original);
  effect.SetLocalPosition({0, 0, kBuildingEffectDepth});
  item.effect = &effect.AddComponent<engine::SpriteRenderer>(
      collection, BuildingItem::kTrapCageSprite, Vec2{kBuildingSize, kBuildingSize});
  effect.SetActive(false);
  // The delete button takes the building's whole cell, so a finger hits it; its cross sits in
  // the top-right corner, clear of the picture's middle.
  GameObject& button = runtime.CreateTemplate("DeleteBtn", &original);
  button.SetLocalPosition({0, 0, -2});
  button.AddComponent<engine::Button>("BuildingItem.DeleteBuilding",
                                      Vec2{kDeleteButtonSize, kDeleteButtonSize},
                                      [](engine::Button& pressed) {
                                        if (GameObject* building = pressed.gameObject().parent())
                                          if (auto* owner = building->GetComponent<BuildingItem>())
                                            owner->DeleteBuilding();
                                      });
  GameObject& cross = runtime.CreateTemplate("DeleteBtnCross", &button);
  cross.SetLocalPosition({26, 26, -0.1f});
  cross.AddComponent<engine::SpriteRenderer>(collection, kDeleteSprite, Vec2{44, 44});
  button.SetActive(false);
  item.DeleteBtn = &button;
  return original;
}

void BuildAdvertCard(GameObject& canvas, services::LocalAdvertService& service) {
  engine::Runtime& runtime = canvas.runtime();
  GameObject& card = runtime.CreateObject("advertCard", &service.gameObject());
  card.AddComponent<engine::PanelMarker>();
  // The whole screen is the advert's while it plays.
  const Vec2 screen{engine::kCanvasWidth, engine::kCanvasHeight};
  card.AddComponent<engine::FillRect>(screen, ui::palette::kShade);
  StopTouches(card, screen);
  GameObject& box = ui::AddUiSprite(card, "advertBox", art::ui_sprite::kPanel, {620, 760},
                                    {0, 40, -1}, art::kPanelSlice);
  ui::AddLocalizedLabel(box, "advertTitle", "ADVERT_TITLE", 40, {560, 70}, {0, 320, -1});
  GameObject& picture = runtime.CreateObject("advertPicture", &box);
  picture.SetLocalPosition({0, 110, -1});
  picture.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kBuildings),
                                               kAdvertSprite, Vec2{480, 300});
  ui::AddLocalizedLabel(box, "advertText", "ADVERT_TEXT", 30, {540, 120}, {0, -120, -1});
  service.countdownText =
      &ui::AddLabel(box, "advertCountdown", "", 44, {120, 70}, {-180, -280, -1});
  engine::Button& skip =
      ui::AddButton(box, "advertSkipButton", "LocalAdvertService.Skip", {260, 96}, {110, -280, -1},
                    ui::QuietLook(), ui::Call(service, &services::LocalAdvertService::Skip));
  ui::AddCaption(skip, "advertSkipText", "ADVERT_SKIP", 32);
  card.SetActive(false);
  service.card = &card;
  service.assetCollection = art::kBuildings;
}

}  // namespace

void DayClockStarter::Start() {
  if (DayManager* day = DayManager::Instance()) day->StartDayTime();
}

DayAndBuildingObjects BuildDayAndBuildings(engine::Runtime& runtime, GameObject& worldRoot,
                                           GameObject& canvas, frame::PanelManager& panels,
                                           GameObject* camera, bool startClock) {
  art::PaintAll(runtime);
  DayAndBuildingObjects objects;

  // Over everything on the canvas, the warning popup included.
  objects.advertService = &runtime.CreateObject("AdvertService", &canvas);
  objects.advertService->SetLocalPosition({0, 0, -250});
  BuildAdvertCard(canvas, objects.advertService->AddComponent<services::LocalAdvertService>());

  objects.dayManager = &runtime.CreateObject("DayManager");
  auto& day = objects.dayManager->AddComponent<DayManager>();
  BuildClock(canvas, day);
  if (startClock) objects.dayManager->AddComponent<DayClockStarter>();

  // The role buttons live on a shown object of their own: their warnings outlive the panel.
  objects.roleBtn = &runtime.CreateObject("RoleBtn");
  BuildRoleButtons(panels, objects.roleBtn->AddComponent<RoleBtn>());

  GameObject& buildingRoot = runtime.CreateObject("buildingRoot", &worldRoot);
  buildingRoot.SetLocalPosition({0, 0, kBuildingDepth});
  GameObject& textRoot = runtime.CreateObject("buildingTextRoot", &worldRoot);
  textRoot.SetLocalPosition({0, 0, kBuildingTextDepth});
  GameObject& marker = runtime.CreateObject("blueprintPlaceholder", &worldRoot);
  auto& markerSprite = marker.AddComponent<engine::SpriteRenderer>(
      runtime.CollectionIndex(art::kBuildings), kBlueprintSprite, Vec2{96, 96});
  markerSprite.slice = 24;
  // The kind's own picture inside the frame, a little nearer.
  GameObject& plan = runtime.CreateObject("blueprintPicture", &marker);
  plan.SetLocalPosition({0, 0, -0.5f});
  auto& planSprite = plan.AddComponent<engine::SpriteRenderer>(
      runtime.CollectionIndex(art::kBuildings), 0, Vec2{84, 84});
  marker.SetActive(false);

  objects.buildingManager = &runtime.CreateObject("BuildingManager");
  auto& manager = objects.buildingManager->AddComponent<BuildingManager>();
  manager.buildingRoot = &buildingRoot;
  manager.blueprintPlaceholder = &marker;
  manager.blueprintPicture = &planSprite;
  manager.camera = camera;
  manager.originalBuilding = &MakeBuildingTemplate(runtime, textRoot);
  BuildBuildingPanel(panels, manager);
  BuildModeBars(canvas, manager);
  // The commands ask the building list whether a cell holds a building.
  if (auto* link = engine::LinkSeam<nest::CommandTargetsLink>(runtime, &ants::StatusBtn::targets))
    link->buildings = &manager;

  runtime.onEscape = [] {
    if (DayManager* live = DayManager::Instance()) live->Escape();
  };
  return objects;
}

}  // namespace scenes
