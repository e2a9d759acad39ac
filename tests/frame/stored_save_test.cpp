// A whole game's saves write exactly what they always have: every key, every value byte for
// byte, in the same order, with the flushes in the same places. A colony with something in
// every manager is started, saved, snapshotted at a new day, continued, taken to the map and
// home again, and each store write is compared with the record. A part saved out of order,
// twice or not at all shows up here as the first write that went differently.
//
// To record again after a deliberate change of what the game stores: FORMICARY_RECORD_SAVE=1.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/map_save_load_manager.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_manager.h"
#include "ui/how_to_play.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::BuildingType::BuildingTypeS;
using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;
using State = terrain::SoilItem::SoilState;

std::string RecordPath() {
  return std::string(FORMICARY_SOURCE_DIR) + "/tests/frame/stored_save.txt";
}

// 64-bit FNV-1a: long values are recorded by their length and this, not whole.
std::uint64_t Fnv(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Shown(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

/// A store that writes down every change made to it, in order.
class RecordingStore final : public engine::KeyValueStore {
 public:
  std::vector<std::string> writes;

  bool Flush() override {
    writes.push_back("flush");
    return true;
  }

 protected:
  const engine::StoreValue* Find(const std::string& key) const override {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  void Put(const std::string& key, engine::StoreValue value) override {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      writes.push_back("int " + key + " " + std::to_string(*number));
    } else {
      const std::string& text = std::get<std::string>(value);
      if (text.size() <= 160)
        writes.push_back("text " + key + " " + Shown(text));
      else
        writes.push_back(fmt::format("text {} {} bytes fnv {:016x} {}...", key, text.size(),
                                     Fnv(text), Shown(text.substr(0, 60))));
    }
    values_[key] = std::move(value);
  }
  void Erase(const std::string& key) override {
    writes.push_back("delete " + key);
    values_.erase(key);
  }
  std::vector<std::pair<std::string, engine::StoreValue>> All() const override {
    return {values_.begin(), values_.end()};
  }

 private:
  std::map<std::string, engine::StoreValue> values_;
};

// Something in every manager that saves: marked and dug cells with progress, bred ants, food,
// enemies, every building kind, the day's clock and colonies with a raid under way.
void FillTheColony(engine::Runtime& runtime) {
  frame::UserManager& user = frame::UserManager::Require();
  user.SetFoodCount(640);
  user.SetStarCount(77);
  user.SetSoilCount(12);
  user.SetFoodLevel(3);
  auto& grid = terrain::SoilManager::Require();
  for (int x = 10; x < 20; ++x)
    for (int y = 24; y < 30; ++y) {
      terrain::SoilItem* cell = grid.getSoil(x, y);
      cell->SetState(y < 25 ? ((x + y) % 2 ? State::fill : State::diged)
                            : ((x + y) % 3 ? State::dig : State::diged));
      cell->SetWorkProgress(static_cast<float>((x * 7 + y) % 100) + 0.5f);
    }
  auto& roster = ants::AntManager::Require();
  for (int i = 0; i < 12; ++i)
    roster.AddAnt(i % 2 ? AntTypeS::Worker : AntTypeS::Soldier, 2 + i, 24, 10 + i,
                  12.5f + static_cast<float>(i), i % 3 != 0);
  auto& foods = nest::FoodManager::Require();
  for (int i = 0; i < 4; ++i) foods.AddFood(3 * i + 30, 24);
  auto& enemies = nest::EnemyManager::Require();
  const EnemyKind kinds[3] = {EnemyKind::caelifera, EnemyKind::larva, EnemyKind::spider};
  for (int i = 0; i < 3; ++i) enemies.AddEnemy(kinds[i], 5 * i + 40, 24, 300 + i, 30.5f);
  auto& buildings = nest::BuildingManager::Require();
  const BuildingTypeS building[3] = {BuildingTypeS::aphidnest, BuildingTypeS::trap,
                                     BuildingTypeS::sting};
  for (int i = 0; i < 3; ++i) buildings.AddBuilding(building[i], 20 + 5 * i, 30, 400 + i);
  nest::DayManager::Require().SetLastDayTime(97);
  auto& colonies = map::EnemyCropsManager::Require();
  colonies.enemyCropsList.clear();
  for (int i = 0; i < 3; ++i) {
    map::EnemyCrops crops;
    crops.cropsId = i;
    crops.attack = 50 + 10 * i;
    crops.distance = 600 + 60 * i;
    crops.food = 100 + i;
    crops.star = 1 + i;
    if (i == 1) {  // the raid under way: sent a minute ago, with its party
      crops.doAttack = true;
      crops.attackTime = runtime.wallClock().NowUtcMillis() - 60'000;
      for (int k = 0; k < 3; ++k) crops.attackAnts.push_back({900 + k, 30, 24, 40, k % 2, true});
    }
    colonies.enemyCropsList.push_back(crops);
  }
  colonies.enemyCropsIdCount = 3;
}

std::string PlayAndRecord() {
  testing_support::GameFixture game;
  RecordingStore store;
  game.runtime.SetStore(&store);
  store.SetInt(ui::kHowToPlayKey, 1);
  store.SetInt("StarMode", 0);
  game.Boot();
  std::vector<std::string> log;
  auto take = [&](const std::string& step) {
    log.push_back("## " + step);
    log.insert(log.end(), store.writes.begin(), store.writes.end());
    store.writes.clear();
  };
  take("before the nest");
  game.runtime.LoadSceneNow("main");
  game.Frames(2);
  take("a new colony starts");
  FillTheColony(game.runtime);
  game.Frames(1);
  take("the colony is filled");
  frame::SaveLoadManager::Require().Save();
  take("the nest is saved");
  frame::UserManager::Require().SetDayCount(2);
  game.Frames(1);
  take("a new day's snapshot");
  store.SetInt("StarMode", 1);
  store.writes.clear();
  game.runtime.LoadSceneNow("main");
  game.Frames(2);
  take("the colony is continued");
  frame::SaveLoadManager::Require().Save();
  take("the continued nest is saved");
  game.runtime.LoadSceneNow("map");
  game.Frames(2);
  take("the map opens");
  frame::MapSaveLoadManager::Require().Save();
  take("the map is saved");
  store.SetInt("StarMode", 1);
  store.writes.clear();
  game.runtime.LoadSceneNow("main");
  game.Frames(2);
  take("home from the map");
  frame::SaveLoadManager::Require().SaveDayStart();
  take("the day-start copy is kept again");
  std::string out;
  for (const std::string& line : log) out += line + "\n";
  return out;
}

TEST(StoredSave, AWholeGameWritesTheRecordedKeysValuesAndFlushesInOrder) {
  engine::Log::SetEcho(false);
  const std::string writes = PlayAndRecord();
  if (std::getenv("FORMICARY_RECORD_SAVE")) {
    std::ofstream(RecordPath(), std::ios::binary) << writes;
    GTEST_SKIP() << "recorded " << RecordPath();
  }
  std::ifstream in(RecordPath(), std::ios::binary);
  ASSERT_TRUE(in) << "no record " << RecordPath();
  std::stringstream recorded;
  recorded << in.rdbuf();
  // Line by line, so that a failure names the first write that went differently.
  std::istringstream want(recorded.str()), got(writes);
  std::string a, b;
  int lineNo = 1;
  for (; std::getline(want, a); ++lineNo) {
    ASSERT_TRUE(std::getline(got, b)) << "the writes end early at line " << lineNo;
    ASSERT_EQ(a, b) << "first difference at line " << lineNo;
  }
  EXPECT_FALSE(std::getline(got, b)) << "more writes than the record: " << b;
}

}  // namespace
