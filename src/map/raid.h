#pragma once
// The battle that settles a raid once its party has arrived, shared by the nest and the map.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/components.h"
#include "map/enemy_crops.h"

namespace engine {
class Random;
}

namespace map {

/// Most damage one blow of the colony deals (a blow is a draw from 0 to this, inclusive).
inline constexpr int kMaxBlow = 149;

/// What a settled raid brings home; copied out of the colony, which may be removed after.
struct RaidResult {
  bool success = false;
  /// Ants the party set out with, ants lost and ants back.
  std::int32_t sent = 0;
  std::int32_t lost = 0;
  std::int32_t returned = 0;
  std::int32_t food = 0;
  std::int32_t star = 0;
  /// The surviving records, in party order, with the hit points the battle left them.
  std::vector<AntSerialProperty> survivors;
};

/// The party's strength: the sum over its ants of their kind's attack power + move speed.
float PartyStrength(const std::vector<AntSerialProperty>& party);

/// Settles the raid on `crops`: a party weaker than the colony is lost; otherwise blows of 0 to
/// 149 fall on the party's first ant until the budget of twice the colony's attack is spent
/// (a win, checked before the party's end) or no ant is left (a loss). The party's hit points
/// are lowered in place; a lost raid clears `doAttack` and empties the party.
/// `draw(lo, hiExclusive)` gives each blow (the game passes the runtime's random source).
RaidResult FightRaid(EnemyCrops& crops, const std::function<int(int, int)>& draw);
/// The same, with the blows from `draw` when it is set and otherwise from `random`.
RaidResult FightRaid(EnemyCrops& crops, const std::function<int(int, int)>& draw,
                     engine::Random& random);

/// The five result labels (any may be missing): the title by the outcome, then the lost and
/// returned ants, the food and the stars, each through its language pattern.
void WriteRaidResult(const RaidResult& result, engine::Label* title, engine::Label* lost,
                     engine::Label* returned, engine::Label* food, engine::Label* star);

}  // namespace map
