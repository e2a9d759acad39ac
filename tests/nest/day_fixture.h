#pragma once
// A nest with the soil grid, the colony's resources, the panels, the warning popup, the food and
// enemy lists, and the day clock, role buttons, buildings and advert card; texts in English. The
// founding queen leaves, so nothing walks about.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/status_btn.h"
#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/role_btn.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_days.h"
#include "scenes/nest_food_enemies.h"
#include "scenes/nest_soil.h"
#include "scenes/nest_ui.h"
#include "services/advert_service.h"
#include "support/fake_backend.h"
#include "support/language_boot.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace day_test {

using State = terrain::SoilItem::SoilState;

class DayNest {
 public:
  /// Loads the nest; with `startClock` the day clock starts with the scene, as in the game.
  explicit DayNest(bool startClock = true)
      : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0), 7, "en") {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [startClock](engine::Runtime& rt) {
      engine::GameObject& soil = scenes::BuildSoil(rt);
      engine::GameObject& world = rt.CreateObject("world");
      scenes::BuildAnts(rt, world, nullptr, nullptr);
      auto& user = rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
      auto& panels = rt.CreateObject("PanelManager").AddComponent<frame::PanelManager>();
      rt.CreateObject("StatusBtn").AddComponent<ants::StatusBtn>();
      engine::GameObject& canvas = ui::MakeCanvas(rt);
      scenes::BuildPanels(canvas, panels, user);
      ui::AddWarningPopup(canvas);
      scenes::BuildFoodAndEnemies(rt, world);
      scenes::BuildDayAndBuildings(rt, world, canvas, panels,
                                   soil.GetComponent<terrain::SoilManager>()->uiCamera.Get(),
                                   startClock);
    });
    testing_support::BootLanguage(runtime);
    LoadNest();
  }

  /// Loads the nest anew (its start steps have run when this returns).
  void LoadNest() {
    runtime.LoadSceneNow("nest");
    Frames(1);
    if (ants::AntItem* queen = roster().GetAntByID(1)) roster().RemoveAnt(*queen);
  }

  nest::DayManager& day() { return nest::DayManager::Require(); }
  nest::BuildingManager& buildings() { return nest::BuildingManager::Require(); }
  nest::EnemyManager& enemies() { return nest::EnemyManager::Require(); }
  ants::AntManager& roster() { return ants::AntManager::Require(); }
  frame::UserManager& colony() { return frame::UserManager::Require(); }
  frame::PanelManager& panels() { return frame::PanelManager::Require(); }
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  terrain::SoilItem& Cell(int x, int y) { return *grid().getSoil(x, y); }
  services::LocalAdvertService& adverts() {
    return *runtime.FindObjectOfType<services::LocalAdvertService>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// Runs frames until `done` holds, at most `frames` of them; how many ran, or -1.
  int FramesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return i;
      runtime.Frame(1.0 / 60.0);
    }
    return done() ? frames : -1;
  }

  /// Taps the shown button bound to `binding`; false when there is none.
  bool Click(const std::string& binding) {
    engine::Button* button = runtime.FindButton(binding);
    if (!button) return false;
    button->Tap();
    return true;
  }
  bool Shown(const std::string& name) {
    engine::GameObject* object = runtime.FindByName(name);
    return object && object->activeInHierarchy();
  }

  /// The clock's label.
  std::string Clock() { return day().lastTimeText ? day().lastTimeText->text : "<no label>"; }
  bool ExtensionShown() {
    return day().timeExtensionBtn && day().timeExtensionBtn->activeInHierarchy();
  }
  int EnemyCount() {
    int n = 0;
    for (const auto& enemy : enemies().enemys)
      if (enemy) ++n;
    return n;
  }

  /// The shown warning's text, or "" while the box is hidden.
  std::string Warning() {
    engine::GameObject* holder = runtime.FindWithTag(ui::kWarningTag);
    auto* popup = holder ? holder->GetComponent<ui::CtrlShowWngMsg>() : nullptr;
    if (!popup || !popup->aMsgBox || !popup->aMsgBox->activeInHierarchy()) return "";
    return popup->aTxt ? popup->aTxt->text : "";
  }
  std::string Text(const std::string& key) { return ui::LanguageManager::Require().GetText(key); }

  /// Puts the view's centre on a canvas-free world point (the building manager reads it).
  void View(float x, float y) {
    if (engine::GameObject* camera = buildings().camera.Get())
      camera->SetLocalPosition({x, y, camera->localPosition().z});
  }
  /// The view on the centre of cell (x, y).
  void ViewCell(int x, int y) {
    View(static_cast<float>(x * 96 - 2880), static_cast<float>(1824 - y * 96));
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

}  // namespace day_test
