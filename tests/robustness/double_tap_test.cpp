// Two taps on one button in the same frame (two fingers, or a double click during a slow frame)
// reach the button twice before the scene it asks for is loaded.

#include <gtest/gtest.h>

#include "map/map_fixture.h"

namespace {

using map_test::Ant;
using map_test::AntTypeS;
using map_test::Colony;
using map_test::MapWorld;

// Presses and releases the shown button bound to `binding` once per pointer, all in one frame.
void TapTogether(MapWorld& world, const std::string& binding, int pointers) {
  engine::Button* button = world.runtime->FindButton(binding);
  ASSERT_NE(button, nullptr) << binding;
  const engine::Rect r = button->CanvasRect();
  for (int pointer = 0; pointer < pointers; ++pointer) {
    for (auto kind : {engine::InputEvent::Kind::Press, engine::InputEvent::Kind::Release}) {
      engine::InputEvent e;
      e.kind = kind;
      e.x = r.x;
      e.y = r.y;
      e.pointer = pointer;
      world.backend.queued.push_back(e);
    }
  }
  world.Frames(1);
}

std::vector<int> Ids(const std::vector<map_test::AntSerialProperty>& ants) {
  std::vector<int> ids;
  for (const auto& ant : ants) ids.push_back(ant.ID);
  return ids;
}

TEST(DoubleTaps, SendingARaidTwiceInOneFrameSendsTheChosenAntsOnce) {
  MapWorld world;
  world.StoreNest({Ant(1, AntTypeS::Quene), Ant(3, AntTypeS::Worker), Ant(5, AntTypeS::Worker),
                   Ant(6, AntTypeS::Worker)},
                  {Colony(0, 40, 20)}, 1, MapWorld::kStart);
  world.Load("map");
  world.mapColonies().enemyCropsObjectList[0]->GetComponent<engine::Button>()->Tap();
  world.party().ChangeLibraryItem(AntTypeS::Worker);
  world.party().PutAntExpedition();
  world.menu().ShowAttackConfirm();

  TapTogether(world, "MapAntManager.StartAttack", 2);

  EXPECT_EQ(world.runtime->SceneName(), "main");
  const map::CropsState stored = map::LoadCrops(world.store);
  ASSERT_EQ(stored.enemyCropsList.size(), 1u);
  EXPECT_TRUE(stored.enemyCropsList[0].doAttack);
  EXPECT_EQ(Ids(stored.enemyCropsList[0].attackAnts), std::vector<int>{3});
  auto roster = Assets::GameScript::Items::AntType::ReadAntSerialList(
      world.store.GetString("antData"), "antData");
  ASSERT_TRUE(roster);
  EXPECT_EQ(Ids(*roster), (std::vector<int>{1, 5, 6}));
}

}  // namespace
