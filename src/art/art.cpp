#include "art/art.h"

namespace art {

const std::vector<engine::SpriteCollection>& PaintedCollections() {
  // Tests and benchmarks make many runtimes: they share these, and so each painted picture.
  static const std::vector<engine::SpriteCollection> collections = [] {
    std::vector<engine::SpriteCollection> all;
    all.push_back(PaintCells());
    all.push_back(PaintUi());
    all.push_back(PaintAnts());
    all.push_back(PaintFoodItems());
    all.push_back(PaintEnemies());
    all.push_back(PaintBuildings());
    all.push_back(PaintExpeditionMap());
    return all;
  }();
  return collections;
}

void PaintAll(engine::Runtime& runtime) {
  for (const engine::SpriteCollection& collection : PaintedCollections())
    if (runtime.CollectionIndex(collection.name) < 0) runtime.AddCollection(collection);
}

}  // namespace art
