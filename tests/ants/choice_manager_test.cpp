// The selection panel: its slots, combining the two selected ants, creating a kind from the
// library's ingredients, and breeding workers and soldiers for food.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "choice_fixture.h"

namespace {

using ants_test::AntItem;
using ants_test::AntTypeS;
using ants_test::PanelNest;
using art::ant_sprite::kBlank;
using Assets::GameScript::Items::AntType::ToInt;
using Ints = std::vector<int>;

// Each test gets its own PanelNest with one queen, id 1, so the first ant a test adds has id 2.
// Slots lists the first slot, the second slot and the result icon; a sprite index equals the kind
// number, so 3 is a worker and 6 a soldier.
class ChoicePanelTest : public ::testing::Test {
 protected:
  PanelNest nest;
  AntItem& Queen() { return *nest.roster().GetAntByID(1); }
};

TEST_F(ChoicePanelTest, SlotsFollowTheSelectionAndItsCancelling) {
  AntItem& worker = nest.Add(AntTypeS::Worker);
  AntItem& soldier = nest.Add(AntTypeS::Soldier);
  EXPECT_EQ(nest.Slots(), (Ints{kBlank, kBlank, kBlank}));
  nest.Select(worker);
  EXPECT_EQ(nest.Slots(), (Ints{3, kBlank, kBlank}));
  nest.Select(soldier);
  EXPECT_EQ(nest.Slots(), (Ints{3, 6, kBlank}));  // no recipe: blank result

  // Cancelling the first moves the second up.
  nest.choice().ChancelOne();
  // The slots mirror the selection list: with the worker gone, the soldier is the first selected
  // ant and so fills the first slot.
  EXPECT_EQ(nest.Slots(), (Ints{6, kBlank, kBlank}));
  EXPECT_EQ(nest.Chosen(), (Ints{soldier.id}));
  // The ant carries its own selected flag, which must be cleared together with its place in the
  // list.
  EXPECT_FALSE(worker.choiceFlag());
  // Cancelling a second that is not there changes no slot.
  nest.choice().ChancelTwo();
  EXPECT_EQ(nest.Slots(), (Ints{6, kBlank, kBlank}));
  EXPECT_EQ(nest.Chosen(), (Ints{soldier.id}));

  // The soldier already holds the first slot, so the worker now enters the second and ChancelTwo
  // removes the worker.
  nest.Select(worker);
  nest.choice().ChancelTwo();
  EXPECT_EQ(nest.Slots(), (Ints{6, kBlank, kBlank}));
  EXPECT_EQ(nest.Chosen(), (Ints{soldier.id}));
  EXPECT_FALSE(worker.choiceFlag());

  // A selected ant that leaves the colony leaves its slot; the slots are also buttons.
  nest.Select(worker);
  // Before this the slots show 6 and 3. Removing the soldier from the roster also takes it out of
  // the selection, so the worker moves up.
  nest.roster().RemoveAnt(soldier);
  EXPECT_EQ(nest.Slots(), (Ints{3, kBlank, kBlank}));
  nest.runtime.FindButton("ChoiceManager.ChancelOne")->Tap();
  EXPECT_EQ(nest.Slots(), (Ints{kBlank, kBlank, kBlank}));
  EXPECT_TRUE(nest.Chosen().empty());
}

TEST_F(ChoicePanelTest, TwoWorkersCombineIntoAVeteranWorkerAtTheCentre) {
  AntItem& one = nest.Add(AntTypeS::Worker);
  AntItem& two = nest.Add(AntTypeS::Worker);
  nest.Select(one);
  nest.Select(two);
  EXPECT_EQ(nest.Slots(), (Ints{3, 3, ToInt(AntTypeS::WorkerUp)}));
  // Opened before combining, so that the counts checked below can only be right if the library
  // refreshes while it is open.
  nest.OpenLibrary();
  nest.runtime.FindButton("ChoiceManager.CombinationAnt")->Tap();

  // Both workers, 2 and 3, are used up, and the new ant takes the next id, 4.
  EXPECT_EQ(nest.Ids(), (Ints{1, 4}));
  AntItem& made = *nest.roster().GetAntByID(4);
  EXPECT_EQ(made.kind(), AntTypeS::WorkerUp);
  EXPECT_EQ(made.X, 30);
  EXPECT_EQ(made.Y, 24);
  EXPECT_TRUE(nest.Chosen().empty());
  EXPECT_FALSE(made.choiceFlag());
  EXPECT_EQ(nest.Slots(), (Ints{kBlank, kBlank, kBlank}));
  // The open library was rebuilt with the new counts.
  EXPECT_EQ(nest.Entry(AntTypeS::Worker).count(), 0);
  EXPECT_EQ(nest.Entry(AntTypeS::WorkerUp).count(), 1);
  // One entry for each of the 29 kinds: a rebuild must replace the old entries, not add to them.
  EXPECT_EQ(nest.Entries().size(), 29u);
}

TEST_F(ChoicePanelTest, APairWithoutRecipeAndASingleAntCombineNothing) {
  AntItem& worker = nest.Add(AntTypeS::Worker);
  AntItem& soldier = nest.Add(AntTypeS::Soldier);
  nest.Select(worker);
  // -1 means that the present selection gives no result; a single ant is enough to get it.
  EXPECT_EQ(nest.choice().passibleCombination(), -1);
  nest.choice().CombinationAnt();
  nest.Select(soldier);
  nest.choice().CombinationAnt();
  EXPECT_EQ(nest.Ids(), (Ints{1, 2, 3}));
  EXPECT_EQ(nest.Chosen(), (Ints{2, 3}));
  // Combining without a recipe does nothing and stays silent, unlike creating from the library,
  // which shows a warning.
  EXPECT_EQ(nest.Warning(), "");

  // A result shown for a pair is blanked when the pair is broken up.
  AntItem& second = nest.Add(AntTypeS::Worker);
  nest.choice().ChancelTwo();
  // Once the soldier is cancelled, this makes a pair of two workers, which does have a recipe.
  nest.Select(second);
  EXPECT_EQ(nest.Slots()[2], ToInt(AntTypeS::WorkerUp));
  nest.choice().ChancelTwo();
  EXPECT_EQ(nest.choice().passibleCombination(), -1);
  EXPECT_EQ(nest.Slots(), (Ints{3, kBlank, kBlank}));
}

TEST_F(ChoicePanelTest, ANewKindIsDiscoveredOnceWithTheDiscoveryPanel) {
  auto& roster = nest.roster();
  // Two white ants combine into an aphid, kind 24. The pair is used up by combining, so each run
  // needs a new one.
  const auto whites = [&] {
    AntItem& a = nest.Add(AntTypeS::White);
    AntItem& b = nest.Add(AntTypeS::White);
    nest.Select(a);
    nest.Select(b);
  };
  whites();
  // Adding and selecting ants may already have recorded events; clearing them lets the check below
  // look at the first event of the combination itself.
  nest.events->calls.clear();
  nest.choice().CombinationAnt();
  EXPECT_EQ(std::count(roster.discoveryAnts.begin(), roster.discoveryAnts.end(), AntTypeS::Aphid),
            1);
  EXPECT_EQ(nest.events->calls.front(), "ShowDiscoveryAntPanel 24");
  auto& library = nest.library();
  EXPECT_TRUE(nest.discoveryPanel->activeSelf());
  EXPECT_EQ(library.discoveryExplanationIcon->index, 24);
  EXPECT_EQ(library.discoveryText->text, "Aphid Ant");
  // The text key is the kind number followed by _EXPLANATION.
  EXPECT_EQ(library.discoveryExplanationText->text, nest.Text("24_EXPLANATION"));
  // Closed here so that the last check can tell whether the second aphid opens the panel again.
  nest.runtime.FindButton("LibraryManager.CloseDiscoveryAntPanel")->Tap();
  EXPECT_FALSE(nest.discoveryPanel->activeSelf());

  whites();
  nest.choice().CombinationAnt();
  // Two aphids are alive, yet the kind stays listed once among the discoveries and the panel
  // remains closed.
  EXPECT_EQ(roster.GetAntCountByType(AntTypeS::Aphid), 2);
  EXPECT_EQ(std::count(roster.discoveryAnts.begin(), roster.discoveryAnts.end(), AntTypeS::Aphid),
            1);
  EXPECT_FALSE(nest.discoveryPanel->activeSelf());
}

TEST_F(ChoicePanelTest, CreatingRubberWithoutFruitIsRefusedAndKeepsTheHoney) {
  AntItem& honey = nest.Add(AntTypeS::Honey);
  // Rubber is made from a fruit ant and a honey ant, and only the honey is there.
  nest.choice().CombinationForDiscoveryCreate(AntTypeS::Rubber);
  EXPECT_EQ(nest.Warning(), nest.Text("NO_ANT_FOR_DISCOVERY_CREATE"));
  EXPECT_EQ(nest.Ids(), (Ints{1, honey.id}));
  // The queen has 1 and the honey 2, so a counter of 3 shows that the refused attempt used up no
  // id.
  EXPECT_EQ(nest.roster().antIdCount, 3);
  // A kind without recipe is refused the same way.
  nest.choice().CombinationForDiscoveryCreate(AntTypeS::Worker);
  // Warning closes the popup after reading it, so this text comes from the second refusal and not
  // from the first.
  EXPECT_EQ(nest.Warning(), nest.Text("NO_ANT_FOR_DISCOVERY_CREATE"));
  EXPECT_EQ(nest.Ids(), (Ints{1, honey.id}));
}

TEST_F(ChoicePanelTest, CreationTakesTheFirstSuitableAntsEvenSelectedOrPinned) {
  AntItem& fruit = nest.Add(AntTypeS::Fruit);    // id 2
  AntItem& honey = nest.Add(AntTypeS::Honey);    // id 3
  nest.Add(AntTypeS::Honey);                     // id 4, a second honey that stays
  AntItem& worker = nest.Add(AntTypeS::Worker);  // id 5
  // Neither a cleared movePassivle nor being selected keeps an ant from being used as an
  // ingredient.
  fruit.SetMovePassivle(false);
  nest.Select(honey);
  nest.Select(worker);
  EXPECT_EQ(nest.Slots(), (Ints{27, 3, kBlank}));

  nest.choice().CombinationForDiscoveryCreate(AntTypeS::Rubber);
  EXPECT_EQ(nest.Warning(), "");
  // Fruit 2 and honey 3 are taken, as the first of their kinds in the roster. Honey 4 and worker 5
  // stay, and the rubber ant becomes 6.
  EXPECT_EQ(nest.Ids(), (Ints{1, 4, 5, 6}));
  EXPECT_EQ(nest.roster().GetAntByID(6)->kind(), AntTypeS::Rubber);
  // The selected honey left the selection; the worker moved up into the first slot.
  EXPECT_EQ(nest.Chosen(), (Ints{5}));
  EXPECT_EQ(nest.Slots(), (Ints{3, kBlank, kBlank}));
  // The list of gathered ingredients must be empty again, or the next creation would start with
  // ants that are already gone.
  EXPECT_TRUE(nest.choice().antForDiscoveryCreate.empty());
}

TEST_F(ChoicePanelTest, CreatingADoubleRecipeNeedsTwoAntsOfItsKind) {
  AntItem& rubber = nest.Add(AntTypeS::Rubber);
  // Steel needs two rubber ants, and the single one present must not be counted twice.
  nest.choice().CombinationForDiscoveryCreate(AntTypeS::Steel);
  EXPECT_EQ(nest.Warning(), nest.Text("NO_ANT_FOR_DISCOVERY_CREATE"));
  EXPECT_EQ(nest.Ids(), (Ints{1, rubber.id}));
  nest.Add(AntTypeS::Rubber);
  nest.choice().CombinationForDiscoveryCreate(AntTypeS::Steel);
  // The rubber ants were 2 and 3. The steel ant gets 4, so the earlier refusal cost no id.
  EXPECT_EQ(nest.Ids(), (Ints{1, 4}));
  EXPECT_EQ(nest.roster().GetAntByID(4)->kind(), AntTypeS::Steel);
}

// --- breeding ----------------------------------------------------------------------------------

TEST_F(ChoicePanelTest, BreedingCostsFiftyOrSixtyFoodAndIsRefusedWithLess) {
  struct Case {
    const char* button;
    int food;
    AntTypeS kind;
    bool bred;
  };
  // The cases sit on both sides of each price: 50 food buys a worker and 49 does not; 60 buys a
  // soldier and 59 does not. With 1000 food, 940 must remain.
  const Case cases[] = {{"ChildbirthBtn.CreateWorker", 50, AntTypeS::Worker, true},
                        {"ChildbirthBtn.CreateWorker", 49, AntTypeS::Worker, false},
                        {"ChildbirthBtn.CreateSolider", 60, AntTypeS::Soldier, true},
                        {"ChildbirthBtn.CreateSolider", 59, AntTypeS::Soldier, false},
                        {"ChildbirthBtn.CreateSolider", 1000, AntTypeS::Soldier, true}};
  // The breeding panel starts hidden, so it is opened before its buttons are tapped.
  frame::PanelManager::Require().ShowChildbirth();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.food));
    nest.user().SetFoodCount(c.food);
    const std::vector<int> before = nest.Ids();
    // Ants bred in earlier cases stay in the colony, so each case is measured against the count
    // just before its tap.
    const int count = nest.roster().GetAntCountByType(c.kind);
    ASSERT_NE(nest.runtime.FindButton(c.button), nullptr);
    nest.runtime.FindButton(c.button)->Tap();
    const int price = c.kind == AntTypeS::Worker ? 50 : 60;
    EXPECT_EQ(nest.user().foodCount(), c.bred ? c.food - price : c.food);
    EXPECT_EQ(nest.roster().GetAntCountByType(c.kind), count + (c.bred ? 1 : 0));
    EXPECT_EQ(nest.Ids().size(), before.size() + (c.bred ? 1 : 0));
    // Warning runs seven frames so the popup has time to appear, then closes it, which keeps one
    // case's refusal out of the next.
    EXPECT_EQ(nest.Warning(), c.bred ? "" : nest.Text("NO_HAVE_FOOD"));
  }
  // The price labels of the panel show the prices.
  EXPECT_EQ(nest.roster().workerPayText->text, "Food 50");
  // This label belongs to the breeding panel; the fixture hands it to the roster when the nest is
  // built.
  EXPECT_EQ(nest.roster().soldierPayText->text, "Food 60");
}

}  // namespace
