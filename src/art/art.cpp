#include "art/art.h"

#include <map>
#include <string>
#include <utility>

namespace art {

namespace {

constexpr float kCellHalf = 48;

// Rows of fully clear pixels under the picture's lowest drawn one, as a share of its height;
// -1 when it paints nothing.
float ClearBelow(const engine::Image& image) {
  if (image.width <= 0 || image.height <= 0) return -1;
  for (int y = image.height - 1; y >= 0; --y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 96)
        return static_cast<float>(image.height - 1 - y) / static_cast<float>(image.height);
  return -1;
}

}  // namespace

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

float StandDrop(const char* collection, int index, float size) {
  // Shared as the collections are; the game and its tests run their frames on one thread.
  static std::map<std::pair<std::string, int>, float> measured;
  const auto key = std::make_pair(std::string(collection), index);
  auto found = measured.find(key);
  if (found == measured.end()) {
    float clear = -1;
    for (const engine::SpriteCollection& painted : PaintedCollections())
      if (painted.name == collection && index >= 0 &&
          static_cast<std::size_t>(index) < painted.sprites.size())
        clear = ClearBelow(painted.sprites[static_cast<std::size_t>(index)]);
    found = measured.emplace(key, clear).first;
  }
  if (found->second < 0) return 0;
  return kCellHalf - size / 2 + found->second * size;
}

}  // namespace art
