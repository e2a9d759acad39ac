// Figures in the nest stand on the floor of their cell, as a player expects of an ant on the
// grass: the lowest drawn pixel of every ant kind, every enemy and every food lies on the cell's
// floor, while the thing itself (its contact volume, its touch) stays at the cell's centre.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "ants/ant_item.h"
#include "art/art.h"
#include "frame/nest_fixture.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "nest/food_item.h"
#include "nest/food_manager.h"

namespace {

using Assets::GameScript::Items::AntType::AntTypeS;
using Assets::GameScript::Items::AntType::kAntTypeCount;
using engine::Vec2;

constexpr float kCellHalf = 48;

class FiguresStand : public frame_test::NestGame {
 public:
  // The world height of the lowest drawn pixel of `picture` as this frame's draw list draws it
  // (the view centred on `near`, world units): the picture is told from the others by a tint of
  // its own for the moment.
  std::optional<float> LowestDrawn(engine::SpriteRenderer& picture, Vec2 near) {
    runtime.camera().center = near;
    const float zoom = runtime.camera().zoom;
    const engine::Color tint = picture.color;
    constexpr engine::Color kMarked{1, 2, 3, 255};
    picture.color = kMarked;
    const engine::DrawList list = runtime.BuildDrawList();
    picture.color = tint;
    for (const engine::DrawCommand& command : list.commands) {
      const auto* sprite = std::get_if<engine::DrawSprite>(&command.what);
      if (!sprite || sprite->tint != kMarked) continue;
      EXPECT_EQ(std::fmod(std::abs(sprite->rotation), 360.0f), 0.0f) << "upright";
      const engine::Image& image = runtime.Collection(picture.collection)
                                       ->sprites.at(static_cast<std::size_t>(picture.index));
      int bottomRow = -1;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 96)
            bottomRow = y;
      if (bottomRow < 0) return std::nullopt;
      const float pixel = sprite->rect.height / static_cast<float>(image.height);
      const float canvasBottom = sprite->rect.y - sprite->rect.height / 2 +
                                 static_cast<float>(image.height - 1 - bottomRow) * pixel;
      return near.y + canvasBottom / zoom;
    }
    return std::nullopt;
  }
};

TEST(FiguresStand, EveryAntKindStandsOnItsCellsFloor) {
  FiguresStand game;
  for (int i = 0; i < kAntTypeCount; ++i) {
    const auto kind = static_cast<AntTypeS>(i * 3);
    SCOPED_TRACE(i * 3);
    ants::AntItem* ant =
        kind == AntTypeS::Quene ? game.roster().GetAntByID(1) : game.roster().AddAnt(kind);
    ASSERT_NE(ant, nullptr);
    const engine::Vec3 cell = terrain::CellPosition(ant->X, ant->Y);
    const Vec2 at = ant->gameObject().WorldPosition();
    // The ant itself, and so its contacts and its touch, is at its cell's centre.
    EXPECT_EQ(ant->gameObject().localPosition(), cell);
    const std::optional<float> lowest =
        game.LowestDrawn(*ant->backImg->GetComponent<engine::SpriteRenderer>(), at);
    ASSERT_TRUE(lowest.has_value());
    EXPECT_NEAR(*lowest, at.y - kCellHalf, 1.5f);
    if (kind != AntTypeS::Quene) game.roster().RemoveAnt(*ant);
  }
}

TEST(FiguresStand, EnemiesAndFoodStandOnTheirCellsFloorToo) {
  FiguresStand game;
  auto& enemies = nest::EnemyManager::Require();
  struct Enemy {
    nest::EnemyType type;
    int column;
  };
  for (const Enemy& e : {Enemy{nest::EnemyType::caelifera, 2}, Enemy{nest::EnemyType::larva, 8},
                         Enemy{nest::EnemyType::spider, 14}}) {
    SCOPED_TRACE(static_cast<int>(e.type));
    nest::EnemyItem* enemy = enemies.AddEnemyAt(e.type, e.column);
    ASSERT_NE(enemy, nullptr);
    const Vec2 at = enemy->gameObject().WorldPosition();
    const std::optional<float> lowest =
        game.LowestDrawn(*enemy->backImg->GetComponent<engine::SpriteRenderer>(), at);
    ASSERT_TRUE(lowest.has_value());
    EXPECT_NEAR(*lowest, at.y - kCellHalf, 1.5f);
  }

  // Food dropped on the surface row lands in its cell and lies on the floor.
  auto& food = nest::FoodManager::Require();
  game.Frames(1);
  nest::FoodItem* item = food.AddFood(40, 24);
  ASSERT_NE(item, nullptr);
  game.Frames(240);
  const Vec2 at = item->gameObject().WorldPosition();
  const engine::Vec3 cell = terrain::CellPosition(item->X, item->Y);
  EXPECT_EQ(at, (Vec2{cell.x, cell.y})) << "landed at its cell's centre";
  const std::optional<float> lowest = game.LowestDrawn(*item->picture, at);
  ASSERT_TRUE(lowest.has_value());
  EXPECT_NEAR(*lowest, at.y - kCellHalf, 1.5f);
}

}  // namespace
