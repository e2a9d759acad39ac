#pragma once
// A nest with the soil grid and the colony, founded and ready, texts in English, and a record
// of what the roster told the selection panel and the library.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/components.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_soil.h"
#include "support/fake_backend.h"
#include "support/language_boot.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace ants_test {

using ants::AntItem;
using ants::AntManager;
using ants::AntTypeS;

/// Writes down every call the roster makes, as "ChoiceOne 3", "OnChancelOne 1" and so on.
class RecordingEvents : public ants::RosterEvents {
 public:
  void ChoiceOne(AntTypeS type) override { Note("ChoiceOne", static_cast<int>(type)); }
  void ChoiceTwo(AntTypeS type) override { Note("ChoiceTwo", static_cast<int>(type)); }
  void OnChancelOne(bool had) override { Note("OnChancelOne", had); }
  void OnChancelTwo(bool had) override { Note("OnChancelTwo", had); }
  void ShowDiscoveryAntPanel(AntTypeS type) override {
    Note("ShowDiscoveryAntPanel", static_cast<int>(type));
  }
  void ChangeLibraryItem(AntTypeS type) override {
    Note("ChangeLibraryItem", static_cast<int>(type));
  }
  std::vector<std::string> calls;

 private:
  void Note(const char* what, int value) { calls.push_back(what + (" " + std::to_string(value))); }
};

/// The selection mode as the fixture's `focus` says.
class FocusFlag : public ants::ChoiceMode {
 public:
  explicit FocusFlag(const bool& focus) : focus(focus) {}
  bool InFocusMode() const override { return focus; }
  const bool& focus;
};

/// Owns a runtime whose scene "nest" holds the soil grid, two price labels and the colony; the
/// language manager of the boot scene supplies the English texts. `focus` stands for the
/// player's command mode being the selection mode.
class AntNest {
 public:
  AntNest() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0), 1, "en") {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [this](engine::Runtime& rt) {
      scenes::BuildSoil(rt);
      engine::GameObject& world = rt.CreateObject("world");
      engine::GameObject& canvas = rt.CreateObject("Canvas");
      canvas.SetLayer(engine::Layer::Canvas);
      auto& worker = rt.CreateObject("workerPayText", &canvas)
                         .AddComponent<engine::Label>("", 28, engine::Vec2{200, 40});
      auto& soldier = rt.CreateObject("soldierPayText", &canvas)
                          .AddComponent<engine::Label>("", 28, engine::Vec2{200, 40});
      events = std::make_shared<RecordingEvents>();
      auto* roster = scenes::BuildAnts(rt, world, &worker, &soldier).GetComponent<AntManager>();
      roster->events = events;
      roster->choiceMode = std::make_shared<FocusFlag>(focus);
    });
    testing_support::BootLanguage(runtime);
    runtime.LoadSceneNow("nest");
  }

  AntManager& roster() { return AntManager::Require(); }
  terrain::SoilManager& grid() { return terrain::SoilManager::Require(); }
  terrain::WorkingManager& working() { return terrain::WorkingManager::Require(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  /// The live ants' ids in roster order.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& ant : roster().ants) ids.push_back(ant->id);
    return ids;
  }
  /// The selected ants' ids in selection order.
  std::vector<int> Chosen() {
    std::vector<int> ids;
    for (const auto& ant : roster().choiceAnt) ids.push_back(ant->id);
    return ids;
  }
  /// Taps the ant's touch area as a player's tap would.
  void Tap(AntItem& ant) { ant.gameObject().GetComponent<engine::TouchItem>()->Tap(); }
  std::string Text(const char* labelName) {
    for (auto* label : runtime.FindObjectsOfType<engine::Label>(true))
      if (label->gameObject().name == labelName) return label->text;
    return "<none>";
  }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
  std::shared_ptr<RecordingEvents> events;
  bool focus = true;
};

}  // namespace ants_test
