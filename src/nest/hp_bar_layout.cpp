#include "nest/hp_bar_layout.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace nest {

namespace {

constexpr float kBarGap = 3;
constexpr float kBucket = 96;  // one cell: a bar (68 wide) meets only bars of its own and the
                               // neighbouring columns of buckets

bool Overlap(engine::Vec2 a, engine::Vec2 b) {
  return std::abs(a.x - b.x) < kBarBox.x && std::abs(a.y - b.y) < kBarBox.y;
}

}  // namespace

std::vector<float> StackBars(const std::vector<BarSlot>& bars) {
  std::vector<float> offsets;
  offsets.reserve(bars.size());
  std::unordered_map<std::int64_t, std::vector<engine::Vec2>> placed;
  const float step = kBarBox.y + kBarGap;
  for (const BarSlot& bar : bars) {
    const auto column = static_cast<std::int64_t>(std::floor(bar.owner.x / kBucket));
    float offset = bar.baseOffset;
    for (;;) {
      const engine::Vec2 at{bar.owner.x, bar.owner.y + offset};
      bool free = true;
      for (std::int64_t c = column - 1; c <= column + 1 && free; ++c)
        if (const auto it = placed.find(c); it != placed.end())
          for (const engine::Vec2 other : it->second)
            if (Overlap(at, other)) {
              free = false;
              break;
            }
      if (free) {
        placed[column].push_back(at);
        break;
      }
      offset += bar.away * step;
    }
    offsets.push_back(offset);
  }
  return offsets;
}

void HpBarLayout::Update() {
  slots_.clear();
  backs_.clear();
  // Enemies first: their bars keep the place over the figure, ants give way below.
  if (const EnemyManager* enemies = EnemyManager::Instance())
    for (const auto& entry : enemies->enemys)
      if (const EnemyItem* enemy = entry.Get())
        if (engine::GameObject* back = enemy->hpBackImg.Get(); back && back->activeSelf()) {
          slots_.push_back({enemy->gameObject().WorldPosition(), kEnemyBarOffset, 1});
          backs_.push_back(back);
        }
  if (ants::AntManager* roster = ants::AntManager::Instance())
    for (const ants::AntItem* ant : roster->HurtAnts()) {
      slots_.push_back({ant->gameObject().WorldPosition(), kAntBarOffset, -1});
      backs_.push_back(ant->hpBackImg.Get());
    }
  // Food is no fighter, but the ants that eat it stand on it: its bar gives way below theirs.
  if (const FoodManager* food = FoodManager::Instance())
    for (const auto& entry : food->foods)
      if (const FoodItem* item = entry.Get())
        if (engine::GameObject* back = item->hpBackImg.Get(); back && back->activeSelf()) {
          slots_.push_back({item->gameObject().WorldPosition(), kFoodBarOffset, -1});
          backs_.push_back(back);
        }
  if (slots_.empty()) return;
  const std::vector<float> offsets = StackBars(slots_);
  for (std::size_t i = 0; i < backs_.size(); ++i) {
    const engine::Vec3 p = backs_[i]->localPosition();
    if (p.y != offsets[i]) backs_[i]->SetLocalPosition({p.x, offsets[i], p.z});
  }
}

}  // namespace nest
