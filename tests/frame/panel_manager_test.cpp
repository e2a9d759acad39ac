#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "frame/nest_fixture.h"

namespace frame_test {
namespace {

// The nest's panels by field, and which of them are shown.
std::map<std::string, engine::Ref<engine::GameObject>> Panels(frame::PanelManager& p) {
  // A panel missing from this table is invisible to the ShownPanels checks, so a new panel needs
  // an entry here.
  return {{"role", p.rolePanel},
          {"childbirth", p.childbirthPanel},
          {"setting", p.settingPanel},
          {"library", p.libraryPanel},
          {"building", p.buildingPanel},
          {"buildingChild", p.buildingChildPanel},
          {"exit", p.exitPanel},
          {"ending", p.endingPanel},
          {"resultCrops", p.resultCropsPanel}};
}
// The map iterates in key order, so expected lists must be alphabetical: buildingChild comes
// before role, and ending before resultCrops. A null panel reference fails the test that called
// this.
std::vector<std::string> ShownPanels(frame::PanelManager& p) {
  std::vector<std::string> shown;
  for (const auto& [name, panel] : Panels(p)) {
    EXPECT_TRUE(panel) << name << " is not in the scene";
    if (NestGame::Shown(panel)) shown.push_back(name);
  }
  return shown;
}
using Names = std::vector<std::string>;

TEST(PanelManager, TheNestOpensWithEveryPanelClosed) {
  NestGame game;
  EXPECT_EQ(ShownPanels(game.panels()), Names{});
}

TEST(PanelManager, AMenuButtonOpensItsPanelClosesTheOthersAndASecondPressClosesIt) {
  // One click and the complete list of panels open after it, not just the one it opened.
  struct Step {
    const char* click;
    Names shown;
  };
  const std::vector<std::vector<Step>> cases = {
      {{"PanelManager.ShowRole", {"role"}}, {"PanelManager.ShowRole", {}}},
      {{"PanelManager.ShowRole", {"role"}}, {"PanelManager.ShowLibraryPanel", {"library"}}},
      {{"PanelManager.ShowChildbirth", {"childbirth"}},
       {"PanelManager.ShowSettingPanel", {"setting"}},
       {"PanelManager.ShowBuildingPanel", {"building"}},
       {"PanelManager.ShowExit", {"exit"}},
       {"PanelManager.ShowExit", {}}},
  };
  for (const auto& steps : cases) {
    // A new game for each case, because a panel left open by the previous one would turn the next
    // opening press into a closing one.
    NestGame game;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.click);
      ASSERT_TRUE(game.Click(step.click));
      EXPECT_EQ(ShownPanels(game.panels()), step.shown);
    }
  }
}

TEST(PanelManager, EveryMenuPanelsCrossClosesIt) {
  NestGame game;
  using Op = void (frame::PanelManager::*)();
  const std::pair<Op, const char*> panels[] = {
      {&frame::PanelManager::ShowRole, "rolePanelClose"},
      {&frame::PanelManager::ShowChildbirth, "childbirthPanelClose"},
      {&frame::PanelManager::ShowSettingPanel, "settingPanelClose"},
      {&frame::PanelManager::ShowLibraryPanel, "libraryPanelClose"},
      {&frame::PanelManager::ShowBuildingPanel, "buildingPanelClose"},
      {&frame::PanelManager::ShowBuildingChildPanel, "buildingChildPanelClose"},
      {&frame::PanelManager::ShowExit, "exitNoButton"}};
  for (auto [open, cross] : panels) {
    SCOPED_TRACE(cross);
    (game.panels().*open)();
    // Without exactly one panel open first, the check after the tap would pass even if the cross
    // did nothing.
    ASSERT_EQ(ShownPanels(game.panels()).size(), 1u);
    engine::GameObject* button = game.runtime.FindByName(cross);
    ASSERT_NE(button, nullptr);
    // Taps the button found in the scene rather than calling the manager, so the cross's own
    // wiring is tested too.
    button->GetComponent<engine::Button>()->Tap();
    EXPECT_EQ(ShownPanels(game.panels()), Names{});
  }
}

TEST(PanelManager, TheBuildingDetailOpensOverTheOthersAndAnyMenuButtonClosesIt) {
  const std::pair<const char*, const char*> menus[] = {
      {"PanelManager.ShowRole", "role"},
      {"PanelManager.ShowChildbirth", "childbirth"},
      {"PanelManager.ShowSettingPanel", "setting"},
      {"PanelManager.ShowLibraryPanel", "library"},
      {"PanelManager.ShowBuildingPanel", "building"},
      {"PanelManager.ShowExit", "exit"}};
  for (auto [menu, opened] : menus) {
    SCOPED_TRACE(menu);
    NestGame game;
    game.panels().ShowRole();
    // Opened second on purpose: role stays open beneath it, so the menu click below has two panels
    // to deal with.
    game.panels().ShowBuildingChildPanel();
    EXPECT_EQ(ShownPanels(game.panels()), (Names{"buildingChild", "role"}));
    ASSERT_TRUE(game.Click(menu));
    // Role was already open, so its button closes it and nothing remains; any other button leaves
    // just its own panel. The std::string makes this a comparison of text instead of pointers.
    EXPECT_EQ(ShownPanels(game.panels()),
              (opened == std::string("role") ? Names{} : Names{opened}));
  }
  NestGame game;
  game.panels().ShowBuildingPanel();
  // Acts on the panel that is already open, so this second call closes it.
  game.panels().ShowRemoveBuildingPanel();
  EXPECT_EQ(ShownPanels(game.panels()), Names{}) << "the same panel as the building button's";
}

TEST(PanelManager, TheBackKeyOpensTheExitQuestionAndClosesItAgain) {
  NestGame game;
  game.panels().ShowRole();
  // Role is open at this point, so the first Escape has to close it as well as open the exit
  // question.
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_EQ(ShownPanels(game.panels()), Names{"exit"});
  game.backend.queued.push_back({engine::InputEvent::Kind::Escape});
  game.Frames(1);
  EXPECT_EQ(ShownPanels(game.panels()), Names{});
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
}

TEST(PanelManager, GameOverAndRaidResultPanelsAreLeftAloneByTheMenu) {
  NestGame game;
  game.panels().ShowResultCropsPanel();  // a raid ended just before the queen fell
  game.panels().ShowEnding();
  ASSERT_TRUE(game.Click("PanelManager.ShowRole"));
  // The role button adds its panel and closes neither of the other two.
  EXPECT_EQ(ShownPanels(game.panels()), (Names{"ending", "resultCrops", "role"}));
  ASSERT_TRUE(game.Click("PanelManager.CloseResultCropsPanel"));
  EXPECT_EQ(ShownPanels(game.panels()), (Names{"ending", "role"}));
  // Checks only that the five label references are set, not what they say.
  for (const auto* label : {&game.panels().resultCropsTitle, &game.panels().resultCropsLoseAntText,
                            &game.panels().resultCropsReturnAntText,
                            &game.panels().resultCropsGetFood, &game.panels().resultCropsGetStar})
    EXPECT_TRUE(*label);
}

// Notes whether the library was shown at each rebuild.
class RebuildNotes : public frame::LibraryList {
 public:
  explicit RebuildNotes(const engine::Ref<engine::GameObject>& panel) : panel(panel) {}
  // Stands in for the real rebuild and records the panel's state at the moment of the call, which
  // reveals the order of rebuilding and opening.
  void SetLibraryItem() override { shownWhenRebuilt.push_back(NestGame::Shown(panel)); }
  engine::Ref<engine::GameObject> panel;
  std::vector<bool> shownWhenRebuilt;
};

TEST(PanelManager, TheLibraryIsRebuiltBeforeItOpens) {
  NestGame game;
  // The test keeps its own shared pointer, typed as RebuildNotes, to read the record after handing
  // the list to the manager.
  auto notes = std::make_shared<RebuildNotes>(game.panels().libraryPanel);
  game.panels().libraryList = notes;
  ASSERT_TRUE(game.Click("PanelManager.ShowLibraryPanel"));
  ASSERT_TRUE(game.Click("PanelManager.ShowLibraryPanel"));
  const std::vector<bool>& shownWhenRebuilt = notes->shownWhenRebuilt;
  // The first press rebuilds while the panel is still closed, giving false. The second rebuilds
  // while it is still open, giving true, and then closes it.
  EXPECT_EQ(shownWhenRebuilt, (std::vector<bool>{false, true}));
  EXPECT_EQ(ShownPanels(game.panels()), Names{});
}

TEST(PanelManager, LeavingForTheTitleAndTheMap) {
  {
    NestGame game;
    ASSERT_TRUE(game.Click("PanelManager.ShowExit"));
    ASSERT_TRUE(game.Click("PanelManager.ExitApplication"));
    game.Frames(1);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
  }
  {
    NestGame game;
    ASSERT_TRUE(game.Click("PanelManager.GoMap"));
    game.Frames(1);
    EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAP);
  }
}

// A raid that is always under way.
class RaidOut : public frame::RaidWatch {
 public:
  bool RaidUnderWay() const override { return true; }
};

TEST(PanelManager, TheMapStaysClosedWhileARaidIsUnderWay) {
  NestGame game;
  game.panels().raidWatch = std::make_shared<RaidOut>();
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  // Gives a wrongly started scene change time to happen and the warning time to appear.
  game.Seconds(0.2);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  EXPECT_TRUE(game.WarningShown());
  EXPECT_EQ(game.WarningText(), "A raid is under way. Wait until the party comes home.");
}

TEST(PanelManager, AfterTheGameOverLeavingGoesToTheTitleAndTheMapStaysClosed) {
  NestGame game;
  game.panels().ShowEnding();
  // The click itself succeeds although the map is refused, so the refusal shows only in the scene
  // name.
  ASSERT_TRUE(game.Click("PanelManager.GoMap"));
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::MAIN);
  ASSERT_TRUE(game.Click("PanelManager.EndingGame"));
  game.Frames(1);
  EXPECT_EQ(game.runtime.SceneName(), engine::SceneType::START);
}

}  // namespace
}  // namespace frame_test
