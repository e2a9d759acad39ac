// What play can leave in a save loads as it was saved; only what play cannot reach is damage.
// Each case is saved and sealed as the game's own save is, so the checks on load are what
// stands between the value and the game.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>

#include "ants/ant_manager.h"
#include "engine/log.h"
#include "frame/save_generations.h"
#include "frame/save_load_manager.h"
#include "nest/day_manager.h"
#include "support/game_fixture.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using terrain::SoilItem;

bool Logged(const std::string& part) {
  for (const auto& line : engine::Log::Recent())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

ants::AntItem* Queen() {
  for (const auto& entry : ants::AntManager::Require().ants)
    if (ants::AntItem* ant = entry.Get(); ant && ant->kind() == AntTypeS::Quene) return ant;
  return nullptr;
}

// Saves the nest as leaving does, lets `change` alter the store, seals it, and opens the nest
// from it again.
void SaveChangeAndReload(testing_support::GameFixture& game,
                         const std::function<void(engine::KeyValueStore&)>& change) {
  ASSERT_EQ(frame::SaveLoadManager::Require().Save(), engine::StoreFailure::none);
  change(game.store);
  frame::CommitGeneration(game.store, frame::kNestTag, game.runtime.wallClock().NowUtcMillis());
  engine::Log::ClearRecent();
  game.store.SetInt("StarMode", 1);
  game.runtime.LoadSceneNow("main");
  game.Frames(12);
  ASSERT_EQ(game.runtime.SceneName(), "main");
}

TEST(PlayValuesLoad, TheDayClockKeepsWhatExtensionsGave) {
  engine::Log::SetEcho(false);
  struct Case {
    std::int32_t stored;
    std::int32_t loaded;
    const char* clock;
    bool damage;
  };
  // An extension watched at 00:59 leaves 03:59; one advert shows at a time, so 60 + 180 is the
  // most play can leave.
  const Case cases[] = {
      {75, 75, "01:15", false},   {180, 180, "03:00", false}, {239, 239, "03:59", false},
      {240, 240, "04:00", false}, {241, 180, "03:00", true},  {100000, 180, "03:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    testing_support::GameFixture game;
    game.BootInto("main");
    SaveChangeAndReload(game, [&](engine::KeyValueStore& store) {
      store.SetString("DayManager", fmt::format("a,lastDayTime,{},i", c.stored));
    });
    const auto& day = nest::DayManager::Require();
    EXPECT_EQ(day.lastDayTime(), c.loaded);
    EXPECT_EQ(game.LabelText("lastTimeText"), c.clock);
    EXPECT_EQ(Logged("DayManager: lastDayTime"), c.damage);
    // Damage is told to the player as every mended value is; what play left is not.
    EXPECT_EQ(game.WarningShown(), c.damage) << game.WarningText();
    if (c.damage) {
      EXPECT_NE(game.WarningText().find("the day's time left"), std::string::npos);
    }
  }
}

TEST(PlayValuesLoad, TheQueenIsMovedOnlyOutOfSoil) {
  engine::Log::SetEcho(false);
  struct Case {
    const char* name;
    SoilItem::SoilState queenCell;
    bool moved;
  };
  const Case cases[] = {
      // Every cell around her dug: she stands in the open without footing. The load leaves her
      // there; her own next look for work takes her to footing, as it takes any ant.
      {"open cell without footing", SoilItem::SoilState::diged, false},
      {"a cell marked to fill", SoilItem::SoilState::fill, false},
      {"soil", SoilItem::SoilState::filled, true},
      {"soil marked to dig", SoilItem::SoilState::dig, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameFixture game;
    game.BootInto("main");
    auto& soil = terrain::SoilManager::Require();
    constexpr int kX = 30, kY = 40;  // deep in the soil, far from any tunnel
    for (int x = kX - 2; x <= kX + 2; ++x)
      for (int y = kY - 2; y <= kY + 2; ++y)
        soil.getSoil(x, y)->SetState(SoilItem::SoilState::diged);
    soil.getSoil(kX, kY)->SetState(c.queenCell);
    ASSERT_FALSE(soil.map[kX][kY]) << "her cell is one no ant can walk";
    ants::AntItem* queen = Queen();
    ASSERT_NE(queen, nullptr);
    queen->X = kX;
    queen->Y = kY;
    SaveChangeAndReload(game, [](engine::KeyValueStore&) {});

    queen = Queen();
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(Logged("the queen stands in soil"), c.moved);
    if (!c.moved) {
      // Not by the load (it says nothing of her), but by her own look for work since.
      EXPECT_TRUE(terrain::SoilManager::Require().map[queen->X][queen->Y])
          << "she steps to footing at her next look: " << queen->X << "," << queen->Y;
      continue;
    }
    EXPECT_TRUE(queen->X != kX || queen->Y != kY) << queen->X << "," << queen->Y;
    if (c.moved) {
      EXPECT_TRUE(terrain::SoilManager::Require().map[queen->X][queen->Y]);
      EXPECT_TRUE(Logged(
          fmt::format("(a \"{}\" cell) at ({}, {})", terrain::SoilStateName(c.queenCell), kX, kY)));
    }
  }
}

}  // namespace
