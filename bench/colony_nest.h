#pragma once
// The busy colony the colony benchmark runs, built headless: the nest's soil grid and colony,
// workers added through the roster beside the founding queen, and a block of 40 x 20 cells below
// the surface marked for digging the way a player's taps mark them. Optionally food items and
// enemies are dropped among them, so that fights and harvests start from contacts.
//
// The colony test builds the same nest at a small size and checks that its end state is the
// one the game has always reached.

#include <cstdio>
#include <memory>
#include <string>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "frame/user_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "nest/food_item.h"
#include "nest/food_manager.h"
#include "quiet_backend.h"
#include "scenes/nest_ants.h"
#include "scenes/nest_food_enemies.h"
#include "scenes/nest_soil.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace bench {

inline constexpr int kColonyBlockLeft = 10, kColonyBlockWidth = 40;
inline constexpr int kColonyBlockTop = 25, kColonyBlockHeight = 20;
inline constexpr double kColonyFrameTime = 1.0 / 60.0;

class ColonyNest {
 public:
  /// Builds the nest with `ants` workers; with `visitors`, also food items and enemies.
  explicit ColonyNest(int ants, bool visitors = false)
      : runtime(backend, nullptr, std::make_unique<engine::ManualWallClock>(0)) {
    // The boot scene's texts open the title, and the nest is loaded from there, as in the game.
    runtime.RegisterScene("setting", [](engine::Runtime& rt) {
      rt.CreateObject("LanguageManager").AddComponent<ui::LanguageManager>().languageFiles =
          ui::LoadLanguageAssets(FORMICARY_ASSET_DIR);
    });
    runtime.RegisterScene("start", [](engine::Runtime&) {});
    runtime.RegisterScene("nest", [visitors](engine::Runtime& rt) {
      rt.CreateObject("UserManager").AddComponent<frame::UserManager>();
      scenes::BuildSoil(rt);
      engine::GameObject& world = rt.CreateObject("world");
      scenes::BuildAnts(rt, world, nullptr, nullptr);
      if (visitors) scenes::BuildFoodAndEnemies(rt, world);
    });
    runtime.LoadSceneNow("setting");
    runtime.Frame(kColonyFrameTime);
    runtime.LoadSceneNow("nest");

    ants::AntManager& roster = ants::AntManager::Require();
    terrain::SoilManager& grid = terrain::SoilManager::Require();
    for (int i = 0; i < ants; ++i) roster.AddAnt(ants::AntTypeS::Worker);
    for (int y = kColonyBlockTop; y < kColonyBlockTop + kColonyBlockHeight; ++y)
      for (int x = kColonyBlockLeft; x < kColonyBlockLeft + kColonyBlockWidth; ++x)
        grid.getSoil(x, y)->SetState(terrain::SoilItem::SoilState::dig);
    if (!visitors) return;
    // On the surface, where the workers walk to the block: food to harvest and enemies to fight.
    using EnemyKind = Assets::GameScript::Items::EnemyType::EnemyType;
    const EnemyKind kinds[3] = {EnemyKind::caelifera, EnemyKind::larva, EnemyKind::spider};
    auto& foods = nest::FoodManager::Require();
    auto& enemies = nest::EnemyManager::Require();
    for (int i = 0; i < 6; ++i) foods.AddFood(12 + 7 * i, 24);
    for (int i = 0; i < 4; ++i) enemies.AddEnemy(kinds[i % 3], 15 + 9 * i, 24, 900 + i, 40);
  }

  /// Runs `frames` frames of 1/60 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) runtime.Frame(kColonyFrameTime);
  }

  /// What the colony has become, exactly: the soil paid, every cell's state and progress, and
  /// every ant's, food item's and enemy's cell, position, hit points and work, in list order.
  std::string EndState() {
    std::string out;
    char line[256];
    const terrain::SoilManager& grid = terrain::SoilManager::Require();
    std::snprintf(line, sizeof line, "soil gained %d\n", frame::UserManager::Require().soilCount());
    out += line;
    std::string worked;
    for (int x = 0; x < terrain::kSoilWidth; ++x) {
      out += "column ";
      for (int y = 0; y < terrain::kSoilHeight; ++y) {
        const terrain::SoilItem* cell = grid.getSoil(x, y);
        out += static_cast<char>('0' + static_cast<int>(cell->state));
        if (cell->workProgress() != 100) {
          std::snprintf(line, sizeof line, "cell %d,%d progress %a\n", x, y,
                        static_cast<double>(cell->workProgress()));
          worked += line;
        }
      }
      out += "\n";
    }
    out += worked;
    for (const auto& entry : ants::AntManager::Require().ants) {
      const ants::AntItem* ant = entry.Get();
      if (!ant) continue;
      const engine::Vec3 p = ant->gameObject().localPosition();
      std::snprintf(line, sizeof line, "ant %d kind %d cell %d,%d at %a,%a hp %a work %d job %d\n",
                    ant->id, static_cast<int>(ant->kind()), ant->X, ant->Y,
                    static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(ant->hp()), ant->working, ant->workSoil());
      out += line;
    }
    if (const auto* foods = nest::FoodManager::Instance())
      for (const auto& entry : foods->foods)
        if (const nest::FoodItem* food = entry.Get()) {
          const engine::Vec3 p = food->gameObject().localPosition();
          std::snprintf(line, sizeof line, "food %d cell %d,%d at %a,%a hp %a\n", food->id, food->X,
                        food->Y, static_cast<double>(p.x), static_cast<double>(p.y),
                        static_cast<double>(food->hp()));
          out += line;
        }
    if (const auto* enemies = nest::EnemyManager::Instance())
      for (const auto& entry : enemies->enemys)
        if (const nest::EnemyItem* enemy = entry.Get()) {
          const engine::Vec3 p = enemy->gameObject().localPosition();
          std::snprintf(line, sizeof line, "enemy %d cell %d,%d at %a,%a hp %a\n", enemy->id,
                        enemy->X, enemy->Y, static_cast<double>(p.x), static_cast<double>(p.y),
                        static_cast<double>(enemy->hp()));
          out += line;
        }
    return out;
  }

  QuietBackend backend;
  engine::Runtime runtime;
};

}  // namespace bench
