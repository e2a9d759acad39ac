#pragma once
// A nest with the colony, its resources, the command buttons, the warning popup and the ant
// panels (selection, breeding, library, discovery), founded and ready, texts in English.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ant_fixture.h"
#include "ants/childbirth_btn.h"
#include "ants/choice_manager.h"
#include "ants/library_item.h"
#include "ants/library_manager.h"
#include "ants/panel_events.h"
#include "ants/status_btn.h"
#include "art/ant_sprites.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "scenes/nest_ant_panels.h"
#include "support/language_boot.h"
#include "ui/ui_kit.h"

namespace ants_test {

using Assets::GameScript::Items::AntType::ToInt;
using Assets::GameScript::types::ControlStatus;

/// The selection mode as the nest answers it: from the player's command mode.
class CommandChoiceMode : public ants::ChoiceMode {
 public:
  bool InFocusMode() const override {
    const frame::UserManager* user = frame::UserManager::Instance();
    return user && user->status == ControlStatus::focus;
  }
};

/// Owns a runtime whose scene "nest" holds what the selection panel and the library work with.
/// Every panel starts hidden except the selection panel's slots, which are always drawn.
class PanelNest {
 public:
  PanelNest() : runtime(backend, &store, std::make_unique<engine::ManualWallClock>(0), 1, "en") {
    engine::Log::SetEcho(false);
    runtime.RegisterScene("nest", [this](engine::Runtime& rt) { Build(rt); });
    testing_support::BootLanguage(runtime);
    runtime.LoadSceneNow("nest");
  }

  AntManager& roster() { return AntManager::Require(); }
  ants::ChoiceManager& choice() { return ants::ChoiceManager::Require(); }
  ants::LibraryManager& library() { return ants::LibraryManager::Require(); }
  frame::UserManager& user() { return frame::UserManager::Require(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }

  /// Adds a new ant of the kind and returns it.
  AntItem& Add(AntTypeS type) { return *roster().AddAnt(type); }
  /// Selects an ant as the player does: the selection mode, then a tap on the ant.
  void Select(AntItem& ant) {
    user().ChangeStatus(ControlStatus::focus);
    ant.gameObject().GetComponent<engine::TouchItem>()->Tap();
  }
  /// The live ants' ids in roster order, and the selected ones in selection order.
  std::vector<int> Ids() { return IdsOf(roster().ants); }
  std::vector<int> Chosen() { return IdsOf(roster().choiceAnt); }
  static std::vector<int> IdsOf(const std::vector<engine::Ref<AntItem>>& list) {
    std::vector<int> ids;
    for (const auto& ant : list) ids.push_back(ant->id);
    return ids;
  }
  /// The sprites of the two slots and the result icon.
  std::vector<int> Slots() {
    auto& c = choice();
    return {c.choiceOneIcon->index, c.choiceTwoIcon->index, c.resultAntIcon->index};
  }
  /// The warning popup's text once it has had time to appear, or "" when it is not shown.
  std::string Warning() {
    Frames(7);
    auto* popup = runtime.FindWithTag(ui::kWarningTag)->GetComponent<ui::CtrlShowWngMsg>();
    if (!popup->aMsgBox->activeSelf()) return "";
    const std::string text = popup->aTxt->text;
    popup->Close();
    return text;
  }
  std::string Text(const char* key) { return ui::LanguageManager::Require().GetText(key); }

  /// Opens the library as its menu button does.
  void OpenLibrary() { frame::PanelManager::Require().ShowLibraryPanel(); }
  /// The grid entries now shown.
  std::vector<ants::LibraryItem*> Entries() {
    std::vector<ants::LibraryItem*> entries;
    for (const auto& object : library().libraryItems)
      if (object) entries.push_back(object->GetComponent<ants::LibraryItem>());
    return entries;
  }
  ants::LibraryItem& Entry(AntTypeS type) { return *Entries().at(ToInt(type) / 3); }

  testing_support::FakeBackend backend;
  engine::MemoryStore store;
  engine::Runtime runtime;
  std::shared_ptr<RecordingEvents> events;
  engine::GameObject* selectionPanel = nullptr;
  engine::GameObject* childbirthPanel = nullptr;
  engine::GameObject* libraryPanel = nullptr;
  engine::GameObject* discoveryPanel = nullptr;

 private:
  void Build(engine::Runtime& rt) {
    scenes::BuildSoil(rt);
    engine::GameObject& world = rt.CreateObject("world");
    engine::GameObject& canvas = ui::MakeCanvas(rt);
    ui::AddWarningPopup(canvas);
    rt.CreateObject("UserManager").AddComponent<frame::UserManager>();

    selectionPanel = &rt.CreateObject("choicePanel", &canvas);
    selectionPanel->SetLocalPosition({0, -420, -20});
    childbirthPanel = &rt.CreateObject("childbirthPanel", &canvas);
    childbirthPanel->SetLocalPosition({0, 0, -30});
    libraryPanel = &rt.CreateObject("libraryPanel", &canvas);
    libraryPanel->SetLocalPosition({0, 0, -30});
    discoveryPanel = &rt.CreateObject("discoveryPanel", &canvas);
    discoveryPanel->SetLocalPosition({0, 0, -60});
    scenes::BuildChoiceSlots(rt, *selectionPanel);
    const scenes::ChildbirthPanel breeding = scenes::BuildChildbirthPanel(rt, *childbirthPanel);
    scenes::BuildLibraryPanel(rt, *libraryPanel, *discoveryPanel);

    auto& status = rt.CreateObject("StatusBtn").AddComponent<ants::StatusBtn>();
    for (auto [name, back] : {std::pair{"digBack", &status.digBack},
                              {"fillBack", &status.fillBack},
                              {"resetBack", &status.resetBack},
                              {"foodBack", &status.foodBack},
                              {"queneMoveBack", &status.queneMoveBack},
                              {"focusBack", &status.focusBack}})
      *back = &rt.CreateObject(name, &canvas);
    status.choicePanel = selectionPanel;

    auto& panels = rt.CreateObject("PanelManager").AddComponent<frame::PanelManager>();
    panels.libraryPanel = libraryPanel;
    panels.childbirthPanel = childbirthPanel;
    childbirthPanel->SetActive(false);
    libraryPanel->SetActive(false);

    events = std::make_shared<RecordingEvents>();
    auto* roster = scenes::BuildAnts(rt, world, breeding.workerPayText, breeding.soldierPayText)
                       .GetComponent<AntManager>();
    roster->events = std::make_shared<ants::PanelEvents>(events);
    roster->choiceMode = std::make_shared<CommandChoiceMode>();
  }
};

}  // namespace ants_test
