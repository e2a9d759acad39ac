/*
 * Checks how a raiding party is put together on the map and what sending it leaves in the store.
 * The stored roster becomes one library entry for each kind of ant; a test picks a kind and a step
 * size, then puts ants in or takes them out, which changes the entry's count and the party's
 * strength. A tap on a colony's marker sets the target, and has to come before the panel or the
 * attack that uses it. StartAttack moves the chosen ants from the roster into the target colony's
 * record and asks for a scene load. The last tests compare party and target in the panel and in
 * the attack question.
 */
#include <gtest/gtest.h>

#include "art/art.h"
#include "art/palette.h"
#include "map/enemy_crops_item.h"
#include "map/map_fixture.h"
#include "map/map_library_item.h"
#include "map/map_menu_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace map_test {
namespace {

// A plain copy of what an entry shows, so that a test can compare order, place and label without
// holding on to scene objects.
struct Entry {
  int type;
  engine::Vec3 at;
  std::string label;
};

std::vector<Entry> Entries(map::MapAntManager& party) {
  std::vector<Entry> out;
  for (const auto& entry : party.libraryItems) {
    auto* item = entry->GetComponent<map::MapLibraryItem>();
    out.push_back({item->antType, entry->localPosition(), item->countText->text});
  }
  return out;
}

// Returns null when the roster has no ant of that kind. The tests use the result unchecked, so the
// kind they ask for must be in the stored nest.
map::MapLibraryItem* EntryOf(map::MapAntManager& party, AntTypeS type) {
  for (const auto& entry : party.libraryItems)
    if (auto* item = entry->GetComponent<map::MapLibraryItem>())
      if (item->antType == static_cast<int>(type)) return item;
  return nullptr;
}

TEST(ExpeditionParty, EntriesFollowKindOrderAtTheirPlacesWithTheirCounts) {
  MapWorld world;
  world.StoreNest({Ant(2, AntTypeS::Soldier), Ant(3, AntTypeS::Worker), Ant(4, AntTypeS::Worker),
                   Ant(5, AntTypeS::Worker)},
                  {Colony(0, 40, 20)}, 1, MapWorld::kStart);
  world.Load("map");
  auto& party = world.party();
  const auto entries = Entries(party);
  ASSERT_EQ(entries.size(), 2u);
  // The soldier is stored first, yet the worker's entry leads: entries go by kind number, 3 before
  // 6, not by roster order.
  EXPECT_EQ(entries[0].type, 3);
  EXPECT_EQ(entries[0].at.x, -520);
  EXPECT_FLOAT_EQ(entries[0].at.y, 240.35f);
  EXPECT_EQ(entries[0].at.z, -11);
  EXPECT_EQ(entries[0].label, "0/3");
  EXPECT_EQ(entries[1].type, 6);
  // Places are 189 apart: -520, -331, -142. A kind missing from the roster leaves no gap.
  EXPECT_EQ(entries[1].at.x, -331);
  EXPECT_EQ(entries[1].label, "0/1");
  // The choice starts on the queen even though this roster has none, so a test that wants another
  // kind has to choose it first.
  EXPECT_EQ(party.librayChoiceAnt, AntTypeS::Quene);
  EXPECT_EQ(world.Text("libraryNameText"), "Queen Ant");
  EXPECT_EQ(world.Text("attackDamageText"), "Party strength: 0");
  EXPECT_EQ(party.addAntCount, 1);

  std::vector<AntSerialProperty> withQueen{Ant(1, AntTypeS::Quene), Ant(2, AntTypeS::Soldier)};
  for (int id = 10; id < 14; ++id) withQueen.push_back(Ant(id, AntTypeS::Ninja));
  world.StoreNest(withQueen, {Colony(0, 40, 20)}, 1, MapWorld::kStart);
  world.Load("map");
  const auto second = Entries(world.party());
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].type, 0);
  // Kinds 0, 6 and 18 fill the three places in a row, and the four ninjas share one entry.
  EXPECT_EQ(second[2].type, 18);
  EXPECT_EQ(second[2].at.x, -142);
  EXPECT_EQ(second[2].label, "0/4");
}

TEST(ExpeditionParty, StepsAreClampedToTheRosterAndTheQueenIsRefused) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(3, AntTypeS::Worker), Ant(4, AntTypeS::Worker),
                   Ant(5, AntTypeS::Worker)},
                  {Colony(0, 40, 20)}, 1, MapWorld::kStart);
  world.Load("map");
  auto& party = world.party();
  // The queen is still the starting choice here, so this put is refused with a popup and changes
  // neither count nor strength.
  party.PutAntExpedition();
  world.Frames(10);
  auto* popup = world.runtime->FindWithTag(ui::kWarningTag)->GetComponent<ui::CtrlShowWngMsg>();
  EXPECT_TRUE(popup->aMsgBox->activeInHierarchy());
  EXPECT_EQ(popup->aTxt->text, "The queen cannot join a raid.");
  EXPECT_EQ(EntryOf(party, AntTypeS::Quene)->choiceCount(), 0);
  EXPECT_EQ(party.totalDamage(), 0);

  EntryOf(party, AntTypeS::Worker)->gameObject().GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(party.librayChoiceAnt, AntTypeS::Worker);
  EXPECT_EQ(world.Text("moveAbilityText"), "Speed 1");
  party.RemoveAntExpedition();  // nothing chosen yet
  EXPECT_EQ(EntryOf(party, AntTypeS::Worker)->choiceCount(), 0);
  EXPECT_EQ(party.totalDamage(), 0);

  // The second step button stands for five ants, more than the three workers there are, so the put
  // below stops at 3/3.
  party.TwoCount();
  EXPECT_EQ(party.addAntCount, 5);
  EXPECT_EQ(party.TwoCountBack->index, art::ui_sprite::kButtonMarked);
  EXPECT_EQ(party.OneCountBack->index, art::ui_sprite::kButtonPlain);
  EXPECT_EQ(party.ThreeCountBack->index, art::ui_sprite::kButtonPlain);
  party.PutAntExpedition();
  EXPECT_EQ(EntryOf(party, AntTypeS::Worker)->choiceCount(), 3);
  EXPECT_EQ(EntryOf(party, AntTypeS::Worker)->countText->text, "3/3");
  // A worker counts for 1.5, so three give 4.5. The strength follows the ants really added, not
  // the step of five.
  EXPECT_FLOAT_EQ(party.totalDamage(), 3 * (1 + 0.5f));
  EXPECT_EQ(world.Text("attackDamageText"), "Party strength: 4.5");

  // Back to steps of one: 3 - 1 = 2 workers, with a strength of 2 * 1.5 = 3.
  party.OneCount();
  party.RemoveAntExpedition();
  EXPECT_EQ(EntryOf(party, AntTypeS::Worker)->countText->text, "2/3");
  EXPECT_FLOAT_EQ(party.totalDamage(), 3.0f);
  // The third step takes out the two workers left and stops at zero, for the count and for the
  // strength.
  party.ThreeCount();
  party.RemoveAntExpedition();
  EXPECT_EQ(EntryOf(party, AntTypeS::Worker)->choiceCount(), 0);
  EXPECT_FLOAT_EQ(party.totalDamage(), 0);
}

TEST(ExpeditionParty, TheAttackTakesExactlyTheChosenAntsAndGoesHome) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(3, AntTypeS::Worker), Ant(4, AntTypeS::Soldier),
                   Ant(5, AntTypeS::Worker), Ant(6, AntTypeS::Worker)},
                  {Colony(0, 40, 20), Colony(1, 50, 30)}, 2, MapWorld::kStart);
  world.Load("map");
  // The target is the second colony, so the checks below can tell whether the raid was written to
  // the tapped colony or merely to the first one.
  world.mapColonies().enemyCropsObjectList[1]->GetComponent<engine::Button>()->Tap();
  auto& party = world.party();
  party.ChangeLibraryItem(AntTypeS::Worker);
  // Two puts at the starting step of one take the first two workers of the roster, ids 3 and 5.
  // Worker 6 stays at home.
  party.PutAntExpedition();
  party.PutAntExpedition();
  party.ChangeLibraryItem(AntTypeS::Soldier);
  party.PutAntExpedition();
  // Cleared first, so that the 1 found after the attack must have been written by StartAttack. The
  // nest loads the stored colonies and roster when StarMode is 1; without it the raid would not be
  // picked up.
  world.store.SetInt("StarMode", 0);
  party.StartAttack();
  EXPECT_TRUE(world.runtime->LoadPending());
  EXPECT_EQ(world.store.GetInt("StarMode", 0), 1);
  const map::CropsState stored = map::LoadCrops(world.store);
  ASSERT_EQ(stored.enemyCropsList.size(), 2u);
  EXPECT_FALSE(stored.enemyCropsList[0].doAttack);
  const EnemyCrops& target = stored.enemyCropsList[1];
  EXPECT_TRUE(target.doAttack);
  // Compared in whole seconds, because the frames run before the attack may move the clock by some
  // milliseconds.
  EXPECT_EQ(target.attackTime / 1000, MapWorld::kStart / 1000);
  std::vector<int> ids;
  for (const auto& ant : target.attackAnts) ids.push_back(ant.ID);
  // The party is grouped by kind, workers before the soldier, and within a kind it keeps roster
  // order.
  EXPECT_EQ(ids, (std::vector<int>{3, 5, 4}));
  auto roster = Assets::GameScript::Items::AntType::ReadAntSerialList(
      world.store.GetString("antData"), "antData");
  ASSERT_TRUE(roster);
  ids.clear();
  for (const auto& ant : *roster) ids.push_back(ant.ID);
  // The ants sent are gone from the stored roster. An ant is in the roster or in a party, never in
  // both, or it would be doubled when the party comes home.
  EXPECT_EQ(ids, (std::vector<int>{1, 6}));
}

TEST(ExpeditionParty, AnEmptyPartyCanBeSent) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(3, AntTypeS::Worker)}, {Colony(0, 40, 20)}, 1,
                  MapWorld::kStart);
  world.Load("map");
  world.mapColonies().enemyCropsObjectList[0]->GetComponent<engine::Button>()->Tap();
  // No kind was chosen and no ant put in. The raid is stored all the same, with an empty party,
  // and the worker stays in the roster.
  world.party().StartAttack();
  const map::CropsState stored = map::LoadCrops(world.store);
  ASSERT_EQ(stored.enemyCropsList.size(), 1u);
  EXPECT_TRUE(stored.enemyCropsList[0].doAttack);
  EXPECT_TRUE(stored.enemyCropsList[0].attackAnts.empty());
  EXPECT_EQ(world.store.GetString("antData").find("\"ID\":3") != std::string::npos, true);
  EXPECT_TRUE(world.runtime->LoadPending());
}

// The map of a colony of a queen and ten soldiers, with two enemy colonies: 0 of strength 40
// and 1 of strength 3.
void OpenMapWithTenSoldiers(MapWorld& world) {
  // The soldiers have ids 2 to 11, after the queen's 1.
  std::vector<AntSerialProperty> ants{Ant(1, AntTypeS::Quene)};
  for (int id = 2; id < 12; ++id) ants.push_back(Ant(id, AntTypeS::Soldier));
  world.StoreNest(ants, {Colony(0, 40, 20), Colony(1, 3, 20)}, 1, MapWorld::kStart);
  world.Load("map");
}

// The party sees what it is up against: the colony's strength beside its own, marked while it
// falls short, and the attack question warns a weaker party that it will be lost.
TEST(ExpeditionParty, ThePartyPanelWeighsThePartyAgainstItsTarget) {
  MapWorld world;
  OpenMapWithTenSoldiers(world);
  auto& menu = *map::MapMenuManager::Instance();
  auto& party = world.party();
  // The tap comes first because ShowAnts fills the panel from the colony selected at that moment.
  auto touch = [&](std::size_t marker) {
    world.mapColonies().enemyCropsObjectList[marker]->GetComponent<engine::Button>()->Tap();
    menu.ShowAnts();
  };
  touch(0);
  EXPECT_EQ(world.Text("targetDamageText"), "Enemy strength: 40");
  EXPECT_EQ(menu.attackDamageText->color, art::palette::kWarningInk) << "0 against 40";
  menu.ShowAttackConfirm();
  world.Frames(2);  // the question stays as it was asked once its panel has started
  // An empty party gets a question of its own, although with strength 0 against 40 it is also the
  // weaker side.
  EXPECT_EQ(world.Text("attackConfirmPanelTitle"),
            "This party is empty: no ant will go, and the attack will fail. Send it anyway?");
  menu.CloseAttackConfirm();

  // The other colony is weaker than a party of soldiers: the plain question, the plain ink.
  touch(1);
  EXPECT_EQ(world.Text("targetDamageText"), "Enemy strength: 3");
  party.ChangeLibraryItem(AntTypeS::Soldier);
  party.ThreeCount();
  party.PutAntExpedition();
  // One soldier is worth 2, less than the colony's 3, so the third step has to bring at least two
  // soldiers. This stops the test here if it does not, before the ink is compared.
  ASSERT_GE(party.totalDamage(), 3.0f);
  EXPECT_EQ(menu.attackDamageText->color, art::palette::kInk);
  menu.ShowAttackConfirm();
  EXPECT_EQ(world.Text("attackConfirmPanelTitle"), "Send this party to attack?");
  EXPECT_EQ(menu.attackQuestionText->color, art::palette::kInk);
  // Taking the soldiers out again brings the warning back.
  party.RemoveAntExpedition();
  // The ink follows the party at once: taking ants out is enough, without touching the marker or
  // opening the panel again.
  EXPECT_EQ(menu.attackDamageText->color, art::palette::kWarningInk);
}

// Sending a party that will be lost (weaker than its target, or empty) is never the inviting
// answer: "No" then wears the main look and "Yes" the quiet one; a party that can win keeps
// "Yes" as the main answer.
TEST(ExpeditionParty, TheQuestionsMainAnswerKeepsAPartyThatWouldBeLost) {
  // The question is searched for as a part of the text, so a case may give just its beginning.
  struct Case {
    const char* what;
    std::size_t marker;
    int soldiers;  // chosen for the party
    const char* question;
    bool yesIsMain;
  };
  // With 2 for a soldier, one makes 2 against 40 and ten make 20 against 3. The empty party is set
  // against the weak colony, to show that it is warned whatever the target.
  const Case cases[] = {
      {"empty party", 1, 0,
       "This party is empty: no ant will go, and the attack will fail. Send it anyway?", false},
      {"one soldier against 40", 0, 1, "This party (2) is weaker than the colony (40)", false},
      {"ten soldiers against 3", 1, 10, "Send this party to attack?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no target or chosen ants carry over from the case before.
    MapWorld world;
    OpenMapWithTenSoldiers(world);
    auto& menu = *map::MapMenuManager::Instance();
    auto& party = world.party();
    world.mapColonies().enemyCropsObjectList[c.marker]->GetComponent<engine::Button>()->Tap();
    menu.ShowAnts();
    party.ChangeLibraryItem(AntTypeS::Soldier);
    // The step is left at its starting value of one, so the number of puts is the number of
    // soldiers. Zero turns leave the party empty.
    for (int i = 0; i < c.soldiers; ++i) party.PutAntExpedition();
    menu.ShowAttackConfirm();
    world.Frames(2);
    EXPECT_NE(world.Text("attackConfirmPanelTitle").find(c.question), std::string::npos)
        << world.Text("attackConfirmPanelTitle");
    // A look is recognised by the index of its background sprite, which is what the two answer
    // buttons hold.
    const int main = ui::MainLook().background, quiet = ui::QuietLook().background;
    // The two answers swap looks together, so exactly one of them has the main look, whichever way
    // the question goes.
    EXPECT_EQ(menu.attackYesBack->index, c.yesIsMain ? main : quiet);
    EXPECT_EQ(menu.attackNoBack->index, c.yesIsMain ? quiet : main);
    EXPECT_EQ(menu.attackQuestionText->color,
              c.yesIsMain ? art::palette::kInk : art::palette::kWarningInk);
    // Asked again with another party, the looks follow the party, not the last question.
    menu.CloseAttackConfirm();
  }
}

}  // namespace
}  // namespace map_test
