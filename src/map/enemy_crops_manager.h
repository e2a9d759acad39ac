#pragma once
// The nest's part of the enemy colonies: the colony timer, making and removing colonies, the
// raids under way and their outcome, and the colonies' share of the nest's save.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton_behaviour.h"
#include "map/enemy_crops.h"
#include "map/raid.h"

namespace engine {
class KeyValueStore;
}

namespace map {

/// The enemy colonies as the nest keeps them (one live instance in the nest).
class EnemyCropsManager : public engine::SingletonBehaviour<EnemyCropsManager>, public CropsState {
 public:
  /// The number of colonies, the countdown to the next one, the time left of a raid.
  engine::Ref<engine::Label> cropCountText;
  engine::Ref<engine::Label> cropCreateText;
  engine::Ref<engine::Label> cropsReturnTimeText;
  /// Where the battle's blows come from (lo, hiExclusive); unset: the runtime's random source.
  std::function<int(int, int)> battleDraw;

  /// Registers the manager, lets the nest's way to the map see a raid under way and joins the
  /// nest's save (the colony timer and the raids start once the nest has started).
  void Awake() override;

  /// Seconds since the timer last fired, never above 300.
  std::int32_t cropCreateTime() const { return _cropCreateTime; }
  /// Stores min(value, 300) and shows the countdown 300 - stored as "mm:ss".
  void SetCropCreateTime(std::int32_t value);

  /// Starts the colony timer: every second of game time it measures the wall-clock seconds
  /// since the last firing; at 300 it fires again and, with fewer than 10 colonies, adds one.
  void StartAddCrops();
  /// Makes one colony from the next id, two draws (distance, then k) and the day count.
  void AddCrops();
  /// Removes the first colony with the id and refreshes the count; an unknown id does nothing.
  void RemoveCrops(std::int32_t cropsId);
  /// Shows the raid timer and starts a raid routine for every colony under attack, in order.
  void StartDo();
  /// The raid routine for one colony: every second of real time it shows the seconds left and,
  /// once more than the colony's distance has passed since the attack, settles the raid.
  engine::Routine DoAttackCrops(std::int32_t cropsId);

  /// Writes the three colony keys to the runtime's store.
  void Save();
  /// Reads them back and refreshes the count; false when the list is damaged in a sealed save
  /// (CropsState::LoadFrom).
  bool Load();
  void Save(engine::KeyValueStore& store);
  bool Load(const engine::KeyValueStore& store);

 private:
  engine::Routine ColonyTimer();
  void ShowCount();
  void Resolve(std::int32_t cropsId);
  std::int32_t _cropCreateTime = 0;
};

/// Shows the countdown of `secondsSince` (at most 300) as minutes and seconds, "04:05".
std::string CountdownText(std::int32_t secondsSince);

}  // namespace map
