/*
 * Opens a small nest scene over the fixture's store and checks what the save manager writes,
 * loads, refuses and deletes. StarMode steers each opening: 0 starts a new colony, 1 continues the
 * saved one. A typical test opens the nest, changes it through its managers, saves, then opens it
 * again, so that what it reads back has passed through the store. The last tests leave the small
 * nest for the real scenes and check the save made when the window closes.
 */
#include "frame/save_load_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/save_hooks.h"
#include "frame/user_manager.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_soil.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using terrain::SoilItem;

/// A nest of the managers that save so far, with the save manager made last.
class SaveStoreTest : public ::testing::Test {
 protected:
  // The scene has its own name beside the game's "main", so a test can tell from SceneName()
  // whether a load stayed in the nest or fell back to a new game.
  SaveStoreTest() {
    engine::Log::SetEcho(false);
    game.runtime.RegisterScene("nest-test", [](engine::Runtime& rt) {
      engine::GameObject& world = rt.CreateObject("World");
      scenes::BuildSoil(rt);
      scenes::BuildAnts(rt, world, nullptr, nullptr);
      rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
      rt.CreateObject("SaveLoadManager").AddComponent<frame::SaveLoadManager>();
    });
    game.Boot();
  }
  void OpenNest() {
    game.runtime.LoadSceneNow("nest-test");
    game.Frames(2);
  }
  // These look the manager up on each call, so after a second OpenNest() they reach the new nest's
  // managers; a reference kept from before would not.
  static frame::UserManager& User() { return frame::UserManager::Require(); }
  static ants::AntManager& Ants() { return ants::AntManager::Require(); }
  static terrain::SoilManager& Soil() { return terrain::SoilManager::Require(); }

  testing_support::GameFixture game;
};

TEST_F(SaveStoreTest, NewGameDeletesTheNineNestKeysAndKeepsTheRest) {
  // Every key gets a value first, so that its absence afterwards proves a deletion and not just
  // that it was never written.
  for (const char* key : frame::kNestResetKeys) game.store.SetString(key, "old");
  game.store.SetString("DayManager", "a,lastDayTime,12,f");
  game.store.SetString("buildingData", "[]");
  game.store.SetInt("StarMode", 0);
  OpenNest();
  for (const char* key : frame::kNestResetKeys) EXPECT_FALSE(game.store.HasKey(key)) << key;
  EXPECT_TRUE(game.store.HasKey("DayManager"));
  EXPECT_TRUE(game.store.HasKey("buildingData"));
  EXPECT_EQ(User().foodCount(), 1000);
  EXPECT_EQ(Ants().ants.size(), 1u);
}

TEST_F(SaveStoreTest, ContinuingFindsTheColonyExactlyAsItWasSaved) {
  game.store.SetInt("StarMode", 0);
  OpenNest();
  User().SetFoodCount(640);
  User().SetStarCount(7);
  User().SetSoilCount(3);
  Soil().getSoil(12, 30)->SetState(SoilItem::SoilState::dig);
  // 37.5, like the 12.5 hp below, has an exact binary form, so a difference after loading would
  // come from the save and not from rounding.
  Soil().getSoil(12, 30)->SetWorkProgress(37.5f);
  Soil().getSoil(5, 20)->SetState(SoilItem::SoilState::fill);
  ants::AntItem* worker = Ants().AddAnt(AntTypeS::Worker);
  worker->SetHp(12.5f);
  frame::SaveLoadManager::Require().Save();

  game.store.SetInt("StarMode", 1);
  OpenNest();
  EXPECT_EQ(User().foodCount(), 640);
  EXPECT_EQ(User().starCount(), 7);
  EXPECT_EQ(User().soilCount(), 3);
  EXPECT_EQ(Soil().getSoil(12, 30)->state, SoilItem::SoilState::dig);
  EXPECT_FLOAT_EQ(Soil().getSoil(12, 30)->workProgress(), 37.5f);
  EXPECT_EQ(Soil().getSoil(5, 20)->state, SoilItem::SoilState::fill);
  ASSERT_EQ(Ants().ants.size(), 2u);
  // The queen of the new colony has ID 1 and the added worker took the next one, so finding 2
  // shows that IDs survive the load.
  ants::AntItem* restored = Ants().GetAntByID(2);
  ASSERT_NE(restored, nullptr);
  EXPECT_FLOAT_EQ(restored->hp(), 12.5f);
  // Still 1: a load that had given up would have set it to 0 and begun a new colony.
  EXPECT_EQ(game.store.GetInt("StarMode", -1), 1);
}

TEST_F(SaveStoreTest, AnUnreadableSaveStartsANewGameInsteadOfHalfLoading) {
  // The cases fail at different depths: a key is absent, the text has "b" where the encoder writes
  // "a", the JSON is cut short, and the last one decodes well but names cell 4271, which the grid
  // does not have.
  const struct {
    const char* name;
    void (*damage)(engine::KeyValueStore&);
  } cases[] = {
      {"missing keys after a game over", [](engine::KeyValueStore& s) { s.DeleteKey("antData"); }},
      {"undecodable counters",
       [](engine::KeyValueStore& s) { s.SetString("UserManager", "b,foodCount,1,i"); }},
      {"ants that are not JSON", [](engine::KeyValueStore& s) { s.SetString("antData", "[{"); }},
      {"a cell id outside the grid",
       [](engine::KeyValueStore& s) { s.SetString("SoilManagerS", "a,4271,0,i"); }},
  };
  for (const auto& c : cases) {
    // Each round begins with a new colony and a good save, so the damage of the round before
    // cannot cause this one's result.
    game.store.SetInt("StarMode", 0);
    OpenNest();
    User().SetFoodCount(555);
    frame::SaveLoadManager::Require().Save();
    c.damage(game.store);
    // A store without whole copies to fall back on (they have their own tests).
    frame::ForgetGenerations(game.store);
    game.store.SetInt("StarMode", 1);
    game.runtime.LoadSceneNow("nest-test");
    // The fallback is a scene change asked for during the load, so it needs frames to happen.
    game.Frames(3);
    // The nest asks for a fresh "main" with the saved game gone.
    EXPECT_EQ(game.runtime.SceneName(), "main") << c.name;
    // With 0 stored, the reload starts a new colony instead of trying the same broken save again.
    EXPECT_EQ(game.store.GetInt("StarMode", -1), 0) << c.name;
    EXPECT_FALSE(game.store.HasKey("UserManager")) << c.name;
    EXPECT_FALSE(game.store.HasKey("antData")) << c.name;
  }
}

TEST_F(SaveStoreTest, AfterTheQueenDiesTheNestIsNeverSavedAgain) {
  game.store.SetInt("StarMode", 0);
  OpenNest();
  frame::SaveLoadManager::Require().Save();
  ASSERT_TRUE(game.store.HasKey("antData"));
  frame::SaveLoadManager::Require().GameOver();
  EXPECT_FALSE(game.store.HasKey("antData"));
  // This save must write nothing, or a dead colony could be continued. RestoreDayStart() is what
  // lets saving resume.
  frame::SaveLoadManager::Require().Save();
  EXPECT_FALSE(game.store.HasKey("antData"));
  EXPECT_FALSE(game.store.HasKey("UserManager"));
}

// The test nest has no enemies, food, buildings or day clock: its save says so when it starts,
// saves and loads the rest, and leaves the missing parts' keys alone.
TEST_F(SaveStoreTest, ANestWithoutSomePartsSaysSoAndKeepsTheRest) {
  game.store.SetInt("StarMode", 0);
  // The warning is logged while the nest opens, so older lines are cleared before that.
  engine::Log::ClearRecent();
  OpenNest();
  const auto lines = engine::Log::Recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
    return line.level == engine::LogLevel::Warning &&
           line.text ==
               "the nest's save has no part for EnemyManager, EnemyCropsManager, FoodManager, "
               "BuildingManager, DayManager";
  }));
  User().SetFoodCount(321);
  // Written after the nest has opened, so that starting the new game cannot delete it; the save
  // has no food part and must leave the text as it is.
  game.store.SetString("foodData", "kept");
  frame::SaveLoadManager::Require().Save();
  // rfind with position 0 matches only at the start of the text, so this also fixes foodCount as
  // the first field.
  EXPECT_EQ(game.store.GetString("UserManager").rfind("a,foodCount,321,i", 0), 0u);
  EXPECT_TRUE(game.store.HasKey("antData"));
  EXPECT_TRUE(game.store.HasKey("SoilManagerS"));
  EXPECT_EQ(game.store.GetString("foodData"), "kept");

  game.store.SetInt("StarMode", 1);
  OpenNest();
  EXPECT_EQ(game.runtime.SceneName(), "nest-test") << "the nest loads without them";
  EXPECT_EQ(User().foodCount(), 321);
}

TEST_F(SaveStoreTest, CodecOperationsAreTheDataPackString) {
  game.store.SetInt("StarMode", 0);
  OpenNest();
  const auto& saver = frame::SaveLoadManager::Require();
  engine::DataPackRecord record;
  record.Add("x", 5);
  record.Add("y", 0.5f);
  // After the leading "a" each field is name, value and type letter: 5 becomes "x,5,i" and 0.5f
  // becomes "y,0.5,f".
  EXPECT_EQ(saver.EncodeDataPackString(record), "a,x,5,i,y,0.5,f");
  EXPECT_EQ(saver.DecodeDataPackString("a,x,5,i,y,0.5,f"), record);
  // Empty text gives no record at all, not an empty one.
  EXPECT_FALSE(saver.DecodeDataPackString(""));
}

}  // namespace

namespace {

TEST_F(SaveStoreTest, ClosingTheWindowInTheNestSavesItAsLeavingDoes) {
  game.store.SetInt("StarMode", 0);
  game.BootInto("main");
  ASSERT_EQ(game.runtime.SceneName(), "main");
  // Opening a new colony has not saved it yet, so the keys found at the end can only come from the
  // closing save.
  ASSERT_FALSE(game.store.HasKey("antData"));
  game.backend.queued.push_back({engine::InputEvent::Kind::Quit, 0, 0, 0});
  game.Frames(1);
  ASSERT_TRUE(game.runtime.ClosedByPlatform());
  frame::SaveOnClose(game.runtime);
  EXPECT_TRUE(game.store.HasKey("antData"));
  EXPECT_TRUE(game.store.HasKey("UserManager"));
}

TEST_F(SaveStoreTest, ClosingOnTheTitleKeepsNothing) {
  game.runtime.LoadSceneNow("start");
  frame::SaveOnClose(game.runtime);
  EXPECT_FALSE(game.store.HasKey("antData"));
}

}  // namespace
