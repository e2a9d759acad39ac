#pragma once
// A nest with the soil grid, the colony (its founding queen taken away unless a test wants her),
// the colony's resources, the warning popup, and the food and enemy lists, texts in English.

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
#include "frame/user_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_food_enemies.h"
#include "scenes/nest_soil.h"
#include "support/fake_backend.h"
#include "support/language_boot.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"
#include "ui/language_manager.h"
#include "ui/ui_kit.h"

namespace nest_test {

using State = terrain::SoilItem::SoilState;

class FoodEnemyNest {
 public:
  /// Loads the nest; without `keepQueen` the founding queen leaves, so nothing walks about.
  explicit FoodEnemyNest(bool keepQueen = false)
      : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0), 7, "en") {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [](engine::Runtime& rt) {
      scenes::BuildSoil(rt);
      engine::GameObject& world = rt.CreateObject("world");
      scenes::BuildAnts(rt, world, nullptr, nullptr);
      rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
      rt.CreateObject("StatusBtn").AddComponent<ants::StatusBtn>();
      engine::GameObject& canvas = rt.CreateObject("Canvas");
      canvas.SetLayer(engine::Layer::Canvas);
      ui::AddWarningPopup(canvas);
      scenes::BuildFoodAndEnemies(rt, world);
    });
    testing_support::BootLanguage(runtime);
    LoadNest(keepQueen);
  }

  /// Loads the nest anew (its start steps have run when this returns).
  void LoadNest(bool keepQueen = false) {
    runtime.LoadSceneNow("nest");
    Frames(1);
    if (!keepQueen)
      if (ants::AntItem* queen = roster().GetAntByID(1)) roster().RemoveAnt(*queen);
  }

  nest::FoodManager& food() { return nest::FoodManager::Require(); }
  nest::EnemyManager& enemies() { return nest::EnemyManager::Require(); }
  ants::AntManager& roster() { return ants::AntManager::Require(); }
  frame::UserManager& colony() { return frame::UserManager::Require(); }
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  terrain::SoilItem& Cell(int x, int y) { return *grid().getSoil(x, y); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// Runs frames until `done` holds or `seconds` of real time have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      runtime.Frame(1.0 / 60.0);
    }
    return done();
  }

  /// The shown warning's text, or "" while the box is hidden.
  std::string Warning() {
    engine::GameObject* holder = runtime.FindWithTag(ui::kWarningTag);
    auto* popup = holder ? holder->GetComponent<ui::CtrlShowWngMsg>() : nullptr;
    if (!popup || !popup->aMsgBox || !popup->aMsgBox->activeInHierarchy()) return "";
    return popup->aTxt ? popup->aTxt->text : "";
  }

  /// Every shown label under the rising texts' root, by text.
  std::vector<std::string> RisingTexts() {
    std::vector<std::string> out;
    for (auto* label : runtime.FindObjectsOfType<engine::Label>())
      if (label->gameObject().parent() && label->gameObject().parent()->name == "textRoot")
        out.push_back(label->text);
    return out;
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
};

}  // namespace nest_test
