// The nest's frame, found through the drawing index, is the very frame a visit of every cell,
// ant, item, bar and banner would draw: the same commands in the same order, while the ants
// stroll and fight, cells are marked and dug and a wave is announced, at every view a player
// can take, from the nearest zoom to the whole nest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/nest_fixture.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "terrain/nest_bounds.h"
#include "terrain/soil_manager.h"

namespace {

using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;
using frame_test::NestGame;
using frame_test::State;

TEST(NestDrawing, TheIndexedFrameIsTheFrameOfEveryDrawable) {
  NestGame game;
  // A crowd where the nest opens, some hurt (their bars shown), food and every enemy kind.
  auto& roster = game.roster();
  for (int i = 0; i < 120; ++i)
    roster.AddAnt(ants::AntTypeS::Worker, 27 + i % 7, 15 + (i / 7) % 13, 1000 + i, 100, false);
  for (std::size_t i = 0; i < roster.ants.size(); i += 4)
    if (ants::AntItem* ant = roster.ants[i].Get()) ant->SetHp(60);
  for (int i = 0; i < 12; ++i) nest::FoodManager::Require().AddFood(25 + i, 20 + i % 4);
  const EnemyKind kinds[3] = {EnemyKind::caelifera, EnemyKind::larva, EnemyKind::spider};
  for (int i = 0; i < 6; ++i)
    nest::EnemyManager::Require().AddEnemy(kinds[i % 3], 28 + i, 22 + i % 3, 2000 + i, 100);
  // Cells marked to dig next to the crowd, so that ants walk off to them and dig them out.
  for (int x = 26; x < 35; ++x) game.Cell(x, 25).SetState(State::dig);
  game.Frames(2);

  const engine::Vec3 first = terrain::CellPosition(0, 0);
  const engine::Vec3 last =
      terrain::CellPosition(terrain::kSoilWidth - 1, terrain::kSoilHeight - 1);
  const engine::Camera views[] = {
      {{terrain::kNestCameraX, terrain::kNestCameraY}, terrain::kNestCameraZoom},
      {{terrain::kNestCameraX, terrain::kNestCameraY}, terrain::kNestCameraMinZoom},
      {{(first.x + last.x) / 2, (first.y + last.y) / 2}, terrain::kNestCameraMinZoom},
      {{first.x, first.y}, terrain::kNestCameraMaxZoom},
      {{last.x, last.y}, terrain::kNestCameraMaxZoom},
      {{first.x - 2000, 0}, 0.5f},
      {{(first.x + last.x) / 2, (first.y + last.y) / 2 - 200}, 0.1f},
  };
  auto expectSame = [&](const std::string& when) {
    const engine::Camera kept = game.runtime.camera();
    for (const engine::Camera& view : views) {
      game.runtime.camera() = view;
      const engine::DrawList indexed = game.runtime.BuildDrawList();
      const engine::DrawList all = game.runtime.BuildDrawListVisitingAll();
      EXPECT_FALSE(all.commands.empty());
      EXPECT_TRUE(indexed == all) << when << ": view at " << view.center.x << ", " << view.center.y
                                  << " zoom " << view.zoom << ": " << indexed.commands.size()
                                  << " commands against " << all.commands.size();
    }
    game.runtime.camera() = kept;
  };
  expectSame("as the crowd arrives");
  if (nest::DayManager* day = nest::DayManager::Instance()) day->SetLastDayTime(10);
  for (int second = 0; second < 12; ++second) {
    game.Frames(60);
    expectSame("after " + std::to_string(second + 1) + " s");
  }
  int dug = 0;
  for (int x = 26; x < 35; ++x) dug += game.Cell(x, 25).state == State::diged ? 1 : 0;
  EXPECT_GT(dug, 0) << "the ants were to dig some marked cells while the frames were compared";
}

}  // namespace
