#pragma once
// Keeps the hit-point bars of the nest apart: an enemy's bar stands over its figure and an
// ant's under it, and bars that would still lie on one another (a crowd in one cell) are
// stacked outwards, so every fighter's bar reads.

#include <cstdint>
#include <vector>

#include "engine/components.h"
#include "engine/math.h"

namespace nest {

/// One shown bar: the point its owner stands on (world units), the bar's offset from that point
/// when nothing is in the way, and which way it gives way (+1 up, -1 down).
struct BarSlot {
  engine::Vec2 owner;
  float baseOffset = 0;
  float away = -1;
  friend bool operator==(const BarSlot&, const BarSlot&) = default;
};

/// The bars' size with their background, in world units.
inline constexpr engine::Vec2 kBarBox{68, 25};
/// How far an ant's bar stands below its owner, and an enemy's above.
inline constexpr float kAntBarOffset = -42;
inline constexpr float kEnemyBarOffset = 46;
inline constexpr float kFoodBarOffset = -40;

/// The offset of every bar from its owner, in the order given: each takes the first place from
/// its base offset outwards, in steps of a bar's height and a gap, where it touches no bar
/// placed before it.
std::vector<float> StackBars(const std::vector<BarSlot>& bars);

/// StackBars with its working space kept from one call to the next (it runs every frame): the
/// same bars as last time keep last time's offsets without a search.
class BarStacker {
 public:
  /// The offsets of StackBars, valid until the next call.
  const std::vector<float>& Stack(const std::vector<BarSlot>& bars);

 private:
  // A placed bar, chained to the one placed before it in the same bucket (-1 ends the chain).
  struct Placed {
    engine::Vec2 at;
    std::int32_t next;
  };
  // A bucket of the call's table (open addressing); a slot of an earlier call reads as empty.
  struct Slot {
    std::uint64_t key = 0;
    std::int32_t newest = -1;
    std::uint32_t call = 0;
  };
  // The newest bar placed in a bucket, or -1.
  std::int32_t Newest(std::uint64_t key) const;
  void Insert(std::uint64_t key, engine::Vec2 at);
  void Restart(std::size_t bars);

  std::vector<Slot> table_;
  std::vector<Placed> placed_;
  std::uint32_t call_ = 0;
  std::vector<BarSlot> bars_;  // the bars offsets_ was stacked for
  std::vector<float> offsets_;
};

/// Lays out the shown bars of every enemy, ant and food item each frame (one per nest).
class HpBarLayout : public engine::Component {
 public:
  void Update() override;

 private:
  std::vector<BarSlot> slots_;
  std::vector<engine::GameObject*> backs_;
  BarStacker stacker_;
};

}  // namespace nest
