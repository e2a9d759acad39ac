#include "nest/hp_bar_layout.h"

#include <algorithm>
#include <cmath>

#include "ants/ant_manager.h"
#include "engine/runtime.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"

namespace nest {

namespace {

constexpr float kBarGap = 3;
// Placed bars are kept in buckets one cell wide (a bar, 68 wide, meets only bars of its own and
// the neighbouring columns of buckets) and 32 high (a bar, 25 high, meets only its own and the
// neighbouring rows), so a crowd's stack is searched near each try, not along its whole column.
constexpr float kBucketWide = 96;
constexpr float kBucketHigh = 32;

bool Overlap(engine::Vec2 a, engine::Vec2 b) {
  return std::abs(a.x - b.x) < kBarBox.x && std::abs(a.y - b.y) < kBarBox.y;
}

// A bucket's key: the column in the high half, the row in the low (unsigned, so that no place
// overflows into another's key or into undefined behaviour).
std::uint64_t Bucket(std::int64_t column, std::int64_t row) {
  return static_cast<std::uint64_t>(column) << 32 ^ static_cast<std::uint32_t>(row);
}

// A bucket key spread over the table's slots (Fibonacci hashing: the key times 2^64 over the
// golden ratio, its high bits).
std::size_t Spread(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

}  // namespace

void BarStacker::Restart(std::size_t bars) {
  // At most one bucket per bar: a table of at least twice as many slots stays half empty.
  std::size_t size = 64;
  while (size < 2 * bars) size *= 2;
  if (table_.size() < size || ++call_ == 0) {
    table_.assign(std::max(size, table_.size()), Slot{});
    call_ = 1;
  }
  placed_.clear();
}

std::int32_t BarStacker::Newest(std::uint64_t key) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = Spread(key, mask);; i = (i + 1) & mask) {
    const Slot& slot = table_[i];
    if (slot.call != call_) return -1;
    if (slot.key == key) return slot.newest;
  }
}

void BarStacker::Insert(std::uint64_t key, engine::Vec2 at) {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = Spread(key, mask);
  while (table_[i].call == call_ && table_[i].key != key) i = (i + 1) & mask;
  Slot& slot = table_[i];
  const std::int32_t before = slot.call == call_ ? slot.newest : -1;
  slot = {key, static_cast<std::int32_t>(placed_.size()), call_};
  placed_.push_back({at, before});
}

const std::vector<float>& BarStacker::Stack(const std::vector<BarSlot>& bars) {
  if (bars == bars_ && offsets_.size() == bars.size()) return offsets_;
  bars_ = bars;
  offsets_.clear();
  offsets_.reserve(bars.size());
  Restart(bars.size());
  const float step = kBarBox.y + kBarGap;
  for (const BarSlot& bar : bars) {
    const auto column = static_cast<std::int64_t>(std::floor(bar.owner.x / kBucketWide));
    float offset = bar.baseOffset;
    for (;;) {
      const engine::Vec2 at{bar.owner.x, bar.owner.y + offset};
      const auto row = static_cast<std::int64_t>(std::floor(at.y / kBucketHigh));
      bool free = true;
      for (std::int64_t c = column - 1; c <= column + 1 && free; ++c)
        for (std::int64_t r = row - 1; r <= row + 1 && free; ++r)
          for (std::int32_t k = Newest(Bucket(c, r)); k >= 0 && free;
               k = placed_[static_cast<std::size_t>(k)].next)
            free = !Overlap(at, placed_[static_cast<std::size_t>(k)].at);
      if (free) {
        Insert(Bucket(column, row), at);
        break;
      }
      offset += bar.away * step;
    }
    offsets_.push_back(offset);
  }
  return offsets_;
}

std::vector<float> StackBars(const std::vector<BarSlot>& bars) {
  BarStacker stacker;
  return stacker.Stack(bars);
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
  const std::vector<float>& offsets = stacker_.Stack(slots_);
  for (std::size_t i = 0; i < backs_.size(); ++i) {
    const engine::Vec3 p = backs_[i]->localPosition();
    if (p.y != offsets[i]) backs_[i]->SetLocalPosition({p.x, offsets[i], p.z});
  }
}

}  // namespace nest
