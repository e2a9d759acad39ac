#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/panel_events.h"
#include "ants/roster_events.h"
#include "ants/status_btn.h"
#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "frame/game_speed_manager.h"
#include "frame/panel_manager.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/dress_spiders.h"
#include "nest/nest_news.h"
#include "nest/nest_sky.h"
#include "nest/nest_view.h"
#include "scenes/day_report_panel.h"
#include "scenes/map_screen.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_days.h"
#include "scenes/nest_feedback.h"
#include "scenes/nest_food_enemies.h"
#include "scenes/nest_soil.h"
#include "scenes/nest_ui.h"
#include "scenes/nest_view_ui.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_parts.h"
#include "terrain/soil_manager.h"
#include "terrain/unreachable_badges.h"
#include "ui/ui_kit.h"

namespace scenes {
namespace {

// What taps on the nest reach: cells follow the command mode, and ants are picked in the
// selection mode. (The back key belongs to the day clock, which asks whether to leave.)
class NestCellTaps : public terrain::CellTaps {
 public:
  void TouchSoilItem(terrain::SoilItem& cell) override {
    // On the overview a cell is too small to aim at: the tap zooms in there instead.
    nest::NestView* view = nest::NestView::Instance();
    if (view && view->InOverview()) {
      view->ZoomInto(cell.gameObject().WorldPosition());
      return;
    }
    const bool soil = cell.state == terrain::SoilItem::SoilState::filled;
    ants::TouchSoilByStatus(cell);
    if (soil && cell.state == terrain::SoilItem::SoilState::dig)
      if (auto* goals = cell.runtime().FindObjectOfType<nest::GoalManager>()) goals->DigMarked();
  }
};

class NestChoiceMode : public ants::ChoiceMode {
 public:
  bool InFocusMode() const override {
    const frame::UserManager* user = frame::UserManager::Instance();
    return user && user->status == frame::ControlStatus::focus;
  }
};

void WireInput(terrain::SoilManager* grid, ants::AntManager* roster) {
  if (grid) grid->cellTaps = std::make_shared<NestCellTaps>();
  if (roster) roster->choiceMode = std::make_shared<NestChoiceMode>();
}

// The queen's death reaches the panels and the save store: the game-over panel first, then the
// saved game is deleted, before the queen leaves the roster.
class NestRosterEvents : public ants::RosterEvents {
 public:
  void ShowEnding() override {
    if (frame::PanelManager* panels = frame::PanelManager::Instance()) panels->ShowEnding();
  }
  void ResetSaveData() override {
    if (frame::SaveLoadManager* saver = frame::SaveLoadManager::Instance()) saver->GameOver();
  }
  // Deaths, hatchings and combinations reach the nest's news.
  void AntDied(ants::AntTypeS type, engine::Vec2 where) override {
    if (nest::NestNews* news = nest::NestNews::Live()) news->AntDied(type, where);
  }
  void AntHatched(int antId) override {
    if (nest::NestNews* news = nest::NestNews::Live()) news->AntHatched(antId);
  }
  void AntsCombined(int antId, ants::AntTypeS kindA, engine::Vec2 fromA, ants::AntTypeS kindB,
                    engine::Vec2 fromB) override {
    if (nest::NestNews* news = nest::NestNews::Live())
      news->AntsCombined(antId, kindA, fromA, kindB, fromB);
  }
};

// Until the nest's first frame brings the queen into view, the view shows the new colony's
// queen's cell in the middle of the canvas.
constexpr engine::Vec2 kOpeningView{0, -480};
// The stick sits at the right edge, a little below the middle of the view, under the row the
// view puts the queen on (and with her, the ants' surface row at the start). The view's limits
// hold the grid's outer rows and columns against the view's edges, so a stick in a corner
// would lie over cells that can never be brought out from under it; here every cell it covers
// can be moved up, down or aside. It stays clear of the selection panel and the building bars
// above the bottom band, and the menu panels (680 wide) hide it whole.
constexpr engine::Vec3 kJoystickPosition{240, -160, -30};
// 200 across: it then lies between the queen's row (down to -48) and the selection panel and
// the building bars (up from -268).
constexpr float kJoystickSide = 200;

void OpenView(engine::GameObject& soilManager) {
  engine::Runtime& runtime = soilManager.runtime();
  runtime.camera().center = kOpeningView;
  if (auto* grid = soilManager.GetComponent<terrain::SoilManager>())
    if (engine::GameObject* view = grid->uiCamera.Get())
      view->SetLocalPosition({kOpeningView.x, kOpeningView.y, view->localPosition().z});
}

}  // namespace

void BuildMainScene(engine::Runtime& runtime) {
  ResetSceneInput(runtime);
  art::PaintAll(runtime);
  // The colony's resources come first: their wake-up sends a nest opened without the texts to
  // the boot scene.
  auto& user = runtime.CreateObject("UserManager").AddComponent<frame::UserManager>();
  auto& panels = runtime.CreateObject("PanelManager").AddComponent<frame::PanelManager>();
  auto& speed = runtime.CreateObject("GameSpeedManager").AddComponent<frame::GameSpeedManager>();
  auto& commands = runtime.CreateObject("StatusBtn").AddComponent<ants::StatusBtn>();

  engine::GameObject& soil = scenes::BuildSoil(runtime);
  nest::BuildSky(runtime);
  OpenView(soil);
  engine::GameObject& world = runtime.CreateObject("world");
  auto& badges =
      runtime.CreateObject("UnreachableBadges").AddComponent<terrain::UnreachableBadges>();
  badges.collection = runtime.CollectionIndex(art::kUi);
  badges.sprite = art::ui_sprite::kBadgeUnreachable;

  engine::GameObject& canvas = ui::MakeCanvas(runtime);
  BuildStatusBar(canvas, user);
  BuildSpeedButtons(canvas, speed);
  BuildChoicePanel(canvas, commands);
  BuildBottomBand(canvas, panels, commands);
  const RosterLabels prices = BuildPanels(canvas, panels, user);
  ui::AddWarningPopup(canvas);

  ui::Joystick& joystick = scenes::BuildJoystick(canvas, kJoystickPosition, kJoystickSide);
  PanNestView(joystick);
  if (engine::GameObject* settingPanel = panels.settingPanel.Get()) {
    ui::SettingPopup& settings =
        scenes::FillSettingPanel(*settingPanel, {680, 672}, false,  // the menu panels' size
                                 &joystick.gameObject());
    settings.redressSpiders = [&runtime](bool plain) { nest::DressSpiders(runtime, plain); };
  }
  // The menu panels are made ready while the nest plays, so that none stalls its first opening.
  for (const auto* panel : {&panels.libraryPanel, &panels.settingPanel, &panels.buildingPanel,
                            &panels.childbirthPanel, &panels.rolePanel})
    if (engine::GameObject* hidden = panel->Get()) runtime.PrepareWhenIdle(*hidden);
  auto& nestView = runtime.CreateObject("NestView").AddComponent<nest::NestView>();
  BuildViewButtons(canvas, nestView);
  nest::GoalManager* goals = nullptr;
  if (engine::GameObject* viewButtons = nestView.controls.Get())
    goals = &BuildGoals(canvas, world, *viewButtons);

  engine::GameObject& roster =
      scenes::BuildAnts(runtime, world, prices.workerPayText, prices.soldierPayText);
  auto* ants = roster.GetComponent<ants::AntManager>();
  // The roster tells the selection panel and the library first, then the panels, the save
  // store and the news.
  if (ants)
    ants->events = std::make_shared<ants::PanelEvents>(std::make_shared<NestRosterEvents>());
  scenes::BuildFoodAndEnemies(runtime, world);
  auto* grid = soil.GetComponent<terrain::SoilManager>();
  engine::GameObject* view = grid ? grid->uiCamera.Get() : nullptr;
  const scenes::DayAndBuildingObjects days =
      scenes::BuildDayAndBuildings(runtime, world, canvas, panels, view);
  scenes::BuildNestColonyStatus(runtime, canvas);
  BuildDayReportPanel(canvas,
                      days.dayManager ? days.dayManager->GetComponent<nest::DayManager>() : nullptr,
                      panels);
  if (const auto* colonies = runtime.FindObjectOfType<map::EnemyCropsManager>(); colonies && goals)
    if (engine::Label* raidTime = colonies->cropsReturnTimeText.Get())
      goals->raidTime = &raidTime->gameObject();
  BuildNestFeedback(canvas, world);
  WireInput(grid, ants);
  ui::AttachSound(runtime, canvas);
  // Made last, so that its start step loads the saved nest over every other manager's defaults.
  runtime.CreateObject("SaveLoadManager").AddComponent<frame::SaveLoadManager>();
}

}  // namespace scenes
