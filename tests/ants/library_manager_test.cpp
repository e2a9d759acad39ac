// The ant library: the grid of the 29 kinds, the detail view and its three actions, the
// scrolling window and the automation's tap on an entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ants/library_scroll_view.h"
#include "app/runner/game_hooks.h"
#include "app/runner/script_runner.h"
#include "choice_fixture.h"

namespace {

using ants_test::AntItem;
using ants_test::AntTypeS;
using ants_test::ControlStatus;
using ants_test::PanelNest;
using Assets::GameScript::Items::AntType::kAntTypeCount;
using Assets::GameScript::Items::AntType::ToInt;
using Ints = std::vector<int>;

class LibraryTest : public ::testing::Test {
 protected:
  PanelNest nest;
  ants::LibraryManager& library() { return nest.library(); }
  bool Shown(const engine::Ref<engine::GameObject>& button) { return button->activeSelf(); }
  // Which of the choose, create and grant buttons are shown.
  std::vector<bool> Actions() {
    return {Shown(library().choiceLibraryBtn), Shown(library().createLibraryBtn),
            Shown(library().buyLibraryBtn)};
  }
  ants::LibraryScrollView& View() {
    return *nest.libraryPanel->GetComponentInChildren<ants::LibraryScrollView>();
  }
  void Input(engine::InputEvent::Kind kind, engine::Vec2 at) {
    nest.runtime.HandleInput({kind, at.x, at.y, 0});
  }
};

TEST_F(LibraryTest, ANewColonysLibraryShowsTwentyNineKindsAndTheQueen) {
  nest.OpenLibrary();
  EXPECT_TRUE(nest.libraryPanel->activeSelf());
  const std::vector<ants::LibraryItem*> entries = nest.Entries();
  ASSERT_EQ(entries.size(), 29u);
  for (int i = 0; i < kAntTypeCount; ++i) {
    SCOPED_TRACE(i);
    const ants::LibraryItem& entry = *entries[i];
    EXPECT_EQ(entry.antType, i * 3);
    EXPECT_EQ(entry.count(), i == 0 ? 1 : 0);
    EXPECT_EQ(entry.countText->text, i == 0 ? "1" : "0");
    EXPECT_EQ(entry.gameObject().parent(), library().libraryContent.Get());
    const auto* picture = entry.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->index, i * 3);
    // The seven founding kinds in colour, the others as silhouettes.
    EXPECT_EQ(picture->color == (engine::Color{255, 255, 255, 255}), i < 7);
  }
  const engine::Vec3 first = entries.front()->gameObject().localPosition();
  EXPECT_FLOAT_EQ(first.x, -520);
  EXPECT_FLOAT_EQ(first.y, 240.35f);
  const engine::Vec3 last = entries.back()->gameObject().localPosition();
  EXPECT_FLOAT_EQ(last.x, -331);
  EXPECT_FLOAT_EQ(last.y, -1262.65f);
  EXPECT_FLOAT_EQ(last.z, -11);
  EXPECT_EQ(library().discoveredCountText->text, "Discovered 7 / 29");

  // The detail view shows the queen, a discovered kind.
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Quene);
  EXPECT_EQ(library().libraryExplanationIcon->index, 0);
  EXPECT_EQ(library().libraryNameText->text, "Queen Ant");
  EXPECT_EQ(library().libraryExplanationText->text, nest.Text("0_EXPLANATION"));
  EXPECT_EQ(library().moveAbilityText->text, "Speed 0.5");
  EXPECT_EQ(Actions(), (std::vector<bool>{true, true, false}));

  // Opening it again rebuilds the grid from scratch.
  nest.Add(AntTypeS::Worker);
  nest.OpenLibrary();  // closes
  nest.OpenLibrary();
  nest.Frames(1);
  EXPECT_EQ(nest.Entries().size(), 29u);
  EXPECT_EQ(nest.Entry(AntTypeS::Worker).count(), 1);
  int live = 0;
  for (const auto* child : library().libraryContent->children())
    live += child->IsAlive() && child->GetComponent<ants::LibraryItem>() != nullptr;
  EXPECT_EQ(live, 29);
}

TEST_F(LibraryTest, TheLibraryOpensOnTheChosenKindsPageWithItsActionsWithinReach) {
  // A new colony's library opens on the queen's page; its choose and create buttons take a
  // press where they are drawn, without a tap on a grid entry first.
  nest.OpenLibrary();
  ASSERT_TRUE(library().libraryDetailView->activeInHierarchy());
  EXPECT_EQ(library().libraryNameText->text, "Queen Ant");
  // No recipe makes the queen: her create button stands greyed and takes no press.
  const auto reached = [&](const char* binding) {
    engine::Button* button = nest.runtime.FindButton(binding);
    EXPECT_NE(button, nullptr) << binding;
    if (!button) return false;
    const engine::Rect r = button->CanvasRect();
    return nest.runtime.HitTest({r.x, r.y}) == button;
  };
  EXPECT_TRUE(reached("LibraryManager.ChoiceLibraryAnt"));
  EXPECT_FALSE(reached("LibraryManager.CreateLibraryAnt"));

  // Back to the grid, a look at an undiscovered kind, and the library closed: it opens again on
  // that kind's page, refreshed (granted meanwhile, it now offers choose and create).
  ASSERT_EQ(scenes::TapLibraryEntry(nest.runtime, AntTypeS::Crocodile), "");
  nest.OpenLibrary();  // closes
  nest.roster().AddAnt(AntTypeS::Crocodile);
  nest.OpenLibrary();
  EXPECT_TRUE(library().libraryDetailView->activeInHierarchy());
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Crocodile);
  EXPECT_EQ(library().libraryNameText->text, "Crocodile Ant");
  EXPECT_EQ(Actions(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(library().libraryExplanationText->text, nest.Text("57_EXPLANATION"));
  library().CloseDiscoveryAntPanel();
  EXPECT_TRUE(reached("LibraryManager.ChoiceLibraryAnt"));
  EXPECT_TRUE(reached("LibraryManager.CreateLibraryAnt"));
}

// Create stays on every discovered kind's page, but only a kind some recipe makes can be
// created: for the others it is greyed and a tap does nothing (no warning of missing ants).
TEST_F(LibraryTest, CreateIsGreyedWhereNoRecipeMakesTheKind) {
  struct Case {
    AntTypeS kind;
    bool made;
  };
  const Case cases[] = {{AntTypeS::Quene, false},    {AntTypeS::Worker, false},
                        {AntTypeS::Soldier, false},  {AntTypeS::WorkerUp, true},
                        {AntTypeS::SoldierUp, true}, {AntTypeS::Ninja, true}};
  nest.OpenLibrary();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.kind));
    library().ChangeLibraryItem(c.kind);
    engine::GameObject& create = *library().createLibraryBtn.Get();
    ASSERT_TRUE(create.activeInHierarchy()) << "still shown";
    auto* button = create.GetComponent<engine::Button>();
    const engine::Rect r = button->CanvasRect();
    EXPECT_EQ(nest.runtime.HitTest({r.x, r.y}) == button, c.made);
    const auto* face = create.GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(face->color == (engine::Color{255, 255, 255, 255}), c.made) << "greyed when not";
    const int before = static_cast<int>(nest.roster().ants.size());
    nest.runtime.HandleInput({engine::InputEvent::Kind::Press, r.x, r.y, 0});
    nest.runtime.HandleInput({engine::InputEvent::Kind::Release, r.x, r.y, 0});
    EXPECT_EQ(static_cast<int>(nest.roster().ants.size()), before);
    // A kind that can be made lacks its ingredients here and says so; the others say nothing.
    EXPECT_EQ(nest.Warning(), c.made ? nest.Text("NO_ANT_FOR_DISCOVERY_CREATE") : "");
  }
}

TEST_F(LibraryTest, TheDetailViewShowsFiguresAndTheStateOfDiscovery) {
  struct Case {
    AntTypeS kind;
    const char* name;
    const char* move;
    const char* attack;
    const char* work;
    bool discovered;
  };
  for (const Case& c :
       {Case{AntTypeS::Aphid, "Aphid Ant", "Speed 0.5", "Attack 0.5", "Work 0.5", false},
        Case{AntTypeS::Ninja, "Ninja Ant", "Speed 4", "Attack 6", "Work 4", true},
        Case{AntTypeS::Angel, "Angel Ant", "Speed 20", "Attack 20", "Work 20", false}}) {
    SCOPED_TRACE(c.name);
    library().ChangeLibraryItem(c.kind);
    EXPECT_EQ(library().librayChoiceAnt, c.kind);
    EXPECT_EQ(library().libraryExplanationIcon->index, ToInt(c.kind));
    EXPECT_EQ(library().libraryNameText->text, c.name);
    EXPECT_EQ(library().moveAbilityText->text, c.move);
    EXPECT_EQ(library().attackAbilityText->text, c.attack);
    EXPECT_EQ(library().workingAbilityText->text, c.work);
    EXPECT_EQ(library().libraryExplanationText->text,
              c.discovered ? nest.Text((std::to_string(ToInt(c.kind)) + "_EXPLANATION").c_str())
                           : nest.Text("DISABLE_ANT_EXPLANATION"));
    EXPECT_EQ(Actions(), (std::vector<bool>{c.discovered, c.discovered, !c.discovered}));
  }
}

TEST_F(LibraryTest, GrantingAKindAddsOneAntDiscoversItAndSwitchesTheDetailView) {
  nest.OpenLibrary();
  ASSERT_EQ(scenes::TapLibraryEntry(nest.runtime, AntTypeS::Crocodile), "");
  EXPECT_EQ(Actions(), (std::vector<bool>{false, false, true}));
  nest.runtime.FindButton("LibraryManager.BuyLibraryAnt")->Tap();

  const std::vector<AntItem*> made = nest.roster().GetAntByType(AntTypeS::Crocodile);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->X, 30);
  EXPECT_EQ(made[0]->Y, 24);
  EXPECT_TRUE(nest.roster().haveDiscovery(AntTypeS::Crocodile));
  EXPECT_TRUE(nest.discoveryPanel->activeSelf());
  EXPECT_EQ(library().discoveryText->text, "Crocodile Ant");
  EXPECT_EQ(Actions(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(library().libraryExplanationText->text, nest.Text("57_EXPLANATION"));
  EXPECT_EQ(nest.Entry(AntTypeS::Crocodile).count(), 1);
  EXPECT_EQ(
      nest.Entry(AntTypeS::Crocodile).gameObject().GetComponent<engine::SpriteRenderer>()->color,
      (engine::Color{255, 255, 255, 255}));
  EXPECT_EQ(library().discoveredCountText->text, "Discovered 8 / 29");
}

TEST_F(LibraryTest, ChoosingSelectsTheFirstUnselectedAntOfTheKind) {
  auto& roster = nest.roster();
  const auto choose = [&](AntTypeS kind) {
    library().ChangeLibraryItem(kind);
    nest.user().ChangeStatus(ControlStatus::dig);
    nest.selectionPanel->SetActive(false);
    library().ChoiceLibraryAnt();
    // The choose button always switches to the selection mode and shows the selection panel.
    EXPECT_EQ(nest.user().status, ControlStatus::focus);
    EXPECT_TRUE(nest.selectionPanel->activeSelf());
    return nest.Warning();
  };
  // No ant of the kind.
  EXPECT_EQ(choose(AntTypeS::Worker), nest.Text("NO_TYPE_ANT"));
  EXPECT_TRUE(nest.Chosen().empty());
  // The first one that is not selected yet, in roster order.
  AntItem& w1 = nest.Add(AntTypeS::Worker);
  AntItem& w2 = nest.Add(AntTypeS::Worker);
  EXPECT_EQ(choose(AntTypeS::Worker), "");
  EXPECT_EQ(nest.Chosen(), (Ints{w1.id}));
  EXPECT_EQ(choose(AntTypeS::Worker), "");
  EXPECT_EQ(nest.Chosen(), (Ints{w1.id, w2.id}));
  EXPECT_EQ(nest.Slots()[2], ToInt(AntTypeS::WorkerUp));
  // Every worker is selected.
  EXPECT_EQ(choose(AntTypeS::Worker), nest.Text("ALL_ANT_CHOICE"));
  // Two selected already and a soldier free: nothing is selected, and no warning.
  AntItem& soldier = nest.Add(AntTypeS::Soldier);
  EXPECT_EQ(choose(AntTypeS::Soldier), "");
  EXPECT_EQ(nest.Chosen(), (Ints{w1.id, w2.id}));
  EXPECT_FALSE(soldier.choiceFlag());
  // Leaving the selection mode empties the selection, as every cell-work mode does.
  ants::StatusBtn::Require().Dig();
  EXPECT_TRUE(roster.choiceAnt.empty());
}

TEST_F(LibraryTest, CreatingFromTheDetailViewUsesTheRecipe) {
  nest.OpenLibrary();
  nest.Add(AntTypeS::Soldier);
  nest.Add(AntTypeS::Soldier);
  ASSERT_EQ(scenes::TapLibraryEntry(nest.runtime, AntTypeS::SoldierUp), "");
  nest.runtime.FindButton("LibraryManager.CreateLibraryAnt")->Tap();
  // The two soldiers used up are named over the library, as the selection panel's combine
  // names them in the news.
  EXPECT_EQ(nest.Warning(), "Soldier Ant + Soldier Ant = Veteran Soldier");
  EXPECT_EQ(nest.Ids(), (Ints{1, 4}));
  EXPECT_EQ(nest.roster().GetAntByID(4)->kind(), AntTypeS::SoldierUp);
  EXPECT_EQ(nest.Entry(AntTypeS::SoldierUp).count(), 1);
  EXPECT_EQ(nest.Entry(AntTypeS::Soldier).count(), 0);
  nest.runtime.FindButton("LibraryManager.CreateLibraryAnt")->Tap();
  EXPECT_EQ(nest.Warning(), nest.Text("NO_ANT_FOR_DISCOVERY_CREATE"));
  library().CloseLibrary();
  EXPECT_FALSE(nest.libraryPanel->activeSelf());
}

TEST_F(LibraryTest, TheGridScrollsUnderTheFingerAndOnlyAStillPressTapsAnEntry) {
  nest.OpenLibrary();
  nest.runtime.FindButton("LibraryManager.CloseLibraryDetail")->Tap();  // from the page to the grid
  nest.Frames(1);
  ants::LibraryScrollView& view = View();
  const engine::Rect window = view.ViewRect();
  auto entryAt = [&](AntTypeS kind) { return nest.Entry(kind).gameObject().WorldPosition(); };
  auto touchOf = [&](AntTypeS kind) {
    return nest.Entry(kind).gameObject().GetComponent<engine::TouchItem>();
  };
  // The first three rows are in the window; the fourth (honey) and the rest are clipped and
  // take no touches.
  const engine::Vec2 worker = entryAt(AntTypeS::Worker);
  EXPECT_TRUE(view.Shows(worker));
  EXPECT_TRUE(view.Shows(entryAt(AntTypeS::Army)));
  EXPECT_FALSE(view.Shows(entryAt(AntTypeS::Honey)));
  auto* honeyTouch = nest.Entry(AntTypeS::Honey).gameObject().GetComponent<engine::TouchItem>();
  EXPECT_FALSE(honeyTouch->enabled);
  const auto* picture =
      nest.Entry(AntTypeS::Honey).gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(picture->clip.has_value());
  EXPECT_FLOAT_EQ(picture->clip->height, window.height);

  // A still press on an entry shows its kind in the detail view over the grid; the back
  // button returns to the grid.
  Input(engine::InputEvent::Kind::Press, worker);
  Input(engine::InputEvent::Kind::Release, worker);
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Worker);
  EXPECT_TRUE(library().libraryDetailView->activeSelf());
  EXPECT_NE(nest.runtime.HitTest(worker), touchOf(AntTypeS::Worker));
  nest.runtime.FindButton("LibraryManager.CloseLibraryDetail")->Tap();
  EXPECT_FALSE(library().libraryDetailView->activeSelf());

  // A drag that starts on an entry scrolls the grid by the finger's way and taps nothing.
  Input(engine::InputEvent::Kind::Press, worker);
  Input(engine::InputEvent::Kind::Move, {worker.x, worker.y + 100});
  Input(engine::InputEvent::Kind::Move, {worker.x, worker.y + 167});
  Input(engine::InputEvent::Kind::Release, {worker.x, worker.y + 167});
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Worker);
  EXPECT_FLOAT_EQ(view.offset(), 167);
  EXPECT_FLOAT_EQ(entryAt(AntTypeS::Worker).y, worker.y + 167);
  nest.Frames(1);
  EXPECT_TRUE(view.Shows(entryAt(AntTypeS::Honey)));
  EXPECT_TRUE(honeyTouch->enabled);

  // The grid stops at its ends: its last row at the bottom, its first at the top.
  const engine::Vec2 between{window.x + 94, window.y};  // between two columns
  Input(engine::InputEvent::Kind::Press, between);
  Input(engine::InputEvent::Kind::Move, {between.x, between.y + 5000});
  Input(engine::InputEvent::Kind::Release, {between.x, between.y + 5000});
  EXPECT_FLOAT_EQ(view.offset(), 167 * 7);
  EXPECT_TRUE(view.Shows(entryAt(AntTypeS::Angel)));
  Input(engine::InputEvent::Kind::Press, between);
  Input(engine::InputEvent::Kind::Move, {between.x, between.y - 5000});
  Input(engine::InputEvent::Kind::Release, {between.x, between.y - 5000});
  EXPECT_FLOAT_EQ(view.offset(), 0);
}

TEST_F(LibraryTest, TapLibraryScrollsTheEntryIntoViewAndTapsIt) {
  app::ScriptRunner runner(
      nest.runtime,
      [this] {
        nest.Frames(1);
        return true;
      },
      60);
  app::AddAntCommands(runner, nest.runtime);
  EXPECT_EQ(runner.RunText("tap-library 84\n", "t"), 1);  // the library is closed
  nest.OpenLibrary();
  ASSERT_EQ(runner.RunText("tap-library 84\nframes 1\n", "t"), 0);
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Angel);
  EXPECT_TRUE(View().Shows(nest.Entry(AntTypeS::Angel).gameObject().WorldPosition()));
  EXPECT_TRUE(library().libraryDetailView->activeSelf());
  // From a kind's page it goes back to the grid first, as the page's back button does.
  ASSERT_EQ(runner.RunText("tap-library 3\n", "t"), 0);
  EXPECT_EQ(library().librayChoiceAnt, AntTypeS::Worker);
  EXPECT_FLOAT_EQ(View().offset(), 0);
  EXPECT_EQ(runner.RunText("tap-library 4\n", "t"), 1);
  EXPECT_EQ(runner.RunText("tap-library angel\n", "t"), 1);
}

}  // namespace
