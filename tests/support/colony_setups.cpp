/*
 * Replaces the enemy colony list with two fixed entries, timing the raid by the runtime's wall
 * clock.
 */
#include "support/colony_setups.h"

#include "map/enemy_crops_manager.h"

namespace testing_support {

void TwoColoniesAndARaid(engine::Runtime& runtime) {
  auto& colonies = map::EnemyCropsManager::Require();
  colonies.enemyCropsList.clear();
  for (int i = 0; i < 2; ++i) {
    map::EnemyCrops crops;
    crops.cropsId = i;
    crops.attack = 40 + i;
    crops.distance = 600;
    crops.food = 50;
    crops.star = 3;
    if (i == 1) {
      crops.doAttack = true;
      crops.attackTime = runtime.wallClock().NowUtcMillis() - 1000;
      crops.attackAnts.push_back({77, 30, 24, 100.0f, 6, true});
    }
    // The raid has to be filled in before this push, which copies the colony.
    colonies.enemyCropsList.push_back(crops);
  }
  colonies.enemyCropsIdCount = 2;
}

}  // namespace testing_support
