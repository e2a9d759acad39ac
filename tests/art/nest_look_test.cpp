// The nest reads as a cross-section of earth: open air above the surface, grass along it,
// tunnels shaped by the soil around them, a few stones and roots, and a sky that follows the
// day clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "engine/components.h"
#include "engine/scene_type.h"
#include "nest/day_manager.h"
#include "nest/nest_sky.h"
#include "support/game_fixture.h"
#include "terrain/soil_fixture.h"
#include "terrain/soil_manager.h"

namespace {

using terrain_test::SoilNest;
using terrain_test::State;
namespace cell_sprite = art::cell_sprite;

// The piece over a cell, or -1 when there is none.
int Piece(terrain::SoilItem& cell) {
  const engine::SpriteRenderer* piece = cell.edge.Get();
  return piece && piece->enabled ? piece->index : -1;
}

TEST(NestLook, AirAboveTheSurfaceGrassAlongItAndAFewStonesAndRootsBelow) {
  SoilNest nest;
  for (int x = 0; x < terrain::kSoilWidth; ++x) {
    for (int y = 0; y < 25; ++y) {
      terrain::SoilItem& air = nest.Cell(x, y);
      EXPECT_FALSE(air.sprite->enabled) << "the tunnel picture would hide the sky";
      EXPECT_EQ(air.sprite->index, terrain::SoilItem::kSpriteDiged) << "the state's picture kept";
      EXPECT_EQ(Piece(air), cell_sprite::kSky);
    }
    const int surface = Piece(nest.Cell(x, 25));
    EXPECT_TRUE(surface == cell_sprite::kGrass || surface == cell_sprite::kGrassFlower) << x;
  }
  int stones = 0, roots = 0, soil = 0;
  for (int x = 0; x < terrain::kSoilWidth; ++x)
    for (int y = 26; y < terrain::kSoilHeight; ++y) {
      ++soil;
      const int piece = Piece(nest.Cell(x, y));
      stones += piece == cell_sprite::kStone || piece == cell_sprite::kPebbles;
      roots += piece == cell_sprite::kRoot;
      if (piece == cell_sprite::kRoot) {
        EXPECT_LT(y, 33) << "roots stay near the surface";
      }
    }
  // A few: enough to be seen in any view, never a pattern that hides the soil.
  EXPECT_GT(stones, soil / 50);
  EXPECT_LT(stones, soil / 8);
  EXPECT_GT(roots, 10);
  EXPECT_LT(roots, 61 * 7 / 4);
}

TEST(NestLook, TunnelsTakeTheirWallsAndRoundedCornersFromTheirNeighbours) {
  SoilNest nest;
  nest.Cell(30, 40).SetState(State::diged);
  EXPECT_EQ(Piece(nest.Cell(30, 40)), cell_sprite::kTunnelEdges + 15) << "soil on every side";
  EXPECT_TRUE(nest.Cell(30, 40).sprite->enabled) << "a tunnel shows its own picture";
  nest.Cell(31, 40).SetState(State::diged);
  // Sides: 1 above, 2 right, 4 below, 8 left.
  EXPECT_EQ(Piece(nest.Cell(30, 40)), cell_sprite::kTunnelEdges + (1 | 4 | 8));
  EXPECT_EQ(Piece(nest.Cell(31, 40)), cell_sprite::kTunnelEdges + (1 | 2 | 4));
  // A shaft from the surface: no wall towards the open air.
  nest.Cell(10, 25).SetState(State::diged);
  EXPECT_EQ(Piece(nest.Cell(10, 25)), cell_sprite::kTunnelEdges + (2 | 4 | 8));
  // A room open all round takes no piece.
  for (int x = 19; x <= 21; ++x)
    for (int y = 49; y <= 51; ++y) nest.Cell(x, y).SetState(State::diged);
  EXPECT_EQ(Piece(nest.Cell(20, 50)), -1);
  // Marks show their own pictures alone, and filling puts the soil back.
  nest.Cell(31, 40).SetState(State::fill);
  EXPECT_EQ(Piece(nest.Cell(31, 40)), -1);
  nest.Cell(31, 40).SetState(State::filled);
  EXPECT_EQ(Piece(nest.Cell(30, 40)), cell_sprite::kTunnelEdges + 15);
  // Soil laid in the air above the surface takes the grass, and the cell under it loses it.
  nest.Cell(12, 24).SetState(State::filled);
  const int top = Piece(nest.Cell(12, 24));
  EXPECT_TRUE(top == cell_sprite::kGrass || top == cell_sprite::kGrassFlower);
  EXPECT_NE(Piece(nest.Cell(12, 25)), cell_sprite::kGrass);
  EXPECT_NE(Piece(nest.Cell(12, 25)), cell_sprite::kGrassFlower);
}

TEST(NestLook, AGridLoadedFromASaveTakesTheSameLook) {
  SoilNest nest;
  nest.Cell(30, 40).SetState(State::diged);
  nest.Cell(30, 41).SetState(State::diged);
  nest.grid().Save(nest.store);
  nest.Cell(30, 40).SetState(State::filled);
  nest.Cell(30, 41).SetState(State::filled);
  ASSERT_TRUE(nest.grid().Load(nest.store));
  EXPECT_EQ(Piece(nest.Cell(30, 40)), cell_sprite::kTunnelEdges + (1 | 2 | 8));
  EXPECT_EQ(Piece(nest.Cell(30, 41)), cell_sprite::kTunnelEdges + (2 | 4 | 8));
}

float Brightness(engine::Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST(NestSky, DayUntilTheLastMinuteThenDuskThenNightAsTheWaveNears) {
  const engine::Color day = nest::SkyColorAt(180);
  EXPECT_EQ(nest::SkyColorAt(60), day);
  EXPECT_EQ(nest::SkyColorAt(300), day) << "an extended day is day";
  EXPECT_GT(day.b, day.r) << "a blue day";
  const engine::Color dusk = nest::SkyColorAt(35);
  EXPECT_GT(dusk.r, dusk.b) << "a red dusk";
  float last = Brightness(day) + 1;
  for (int left = 60; left >= 0; left -= 5) {
    SCOPED_TRACE(left);
    const float now = Brightness(nest::SkyColorAt(left));
    EXPECT_LT(now, last + 0.01f) << "it only darkens towards the wave";
    last = now;
  }
  EXPECT_LT(Brightness(nest::SkyColorAt(0)), Brightness(day) / 3) << "night";
}

TEST(NestSky, TheNestsSkyFollowsItsDayClock) {
  testing_support::GameFixture game;
  game.BootInto(engine::SceneType::MAIN);
  game.Frames(2);
  auto* day = nest::DayManager::Instance();
  auto* grid = terrain::SoilManager::Instance();
  ASSERT_TRUE(day && grid);
  auto skyOf = [&](int row) { return grid->getSoil(5, row)->edge->color; };
  EXPECT_EQ(grid->skyColor, nest::SkyColorAt(180));
  EXPECT_EQ(skyOf(3), terrain::SkyTint(nest::SkyColorAt(180), 3));
  EXPECT_GT(Brightness(skyOf(24)), Brightness(skyOf(0))) << "paler towards the horizon";
  day->SetLastDayTime(8);
  game.Frames(1);
  EXPECT_EQ(grid->skyColor, nest::SkyColorAt(8));
  EXPECT_EQ(skyOf(3), terrain::SkyTint(nest::SkyColorAt(8), 3));
  auto* above = game.runtime.FindByName("skyAbove");
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(above->GetComponent<engine::FillRect>()->color, nest::SkyColorAt(8));
  EXPECT_TRUE(game.runtime.FindByName("moon")->GetComponent<engine::SpriteRenderer>()->enabled);
  EXPECT_FALSE(game.runtime.FindByName("sun")->GetComponent<engine::SpriteRenderer>()->enabled);
  day->SetLastDayTime(180);
  game.Frames(1);
  EXPECT_EQ(grid->skyColor, nest::SkyColorAt(180));
  EXPECT_FALSE(game.runtime.FindByName("moon")->GetComponent<engine::SpriteRenderer>()->enabled);
}

}  // namespace
