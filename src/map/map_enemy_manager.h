#pragma once
// The map's part of the enemy colonies: the markers at random places, the colony the player
// touched last, a raid found under way when the map opens, and the map's colony save.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton_behaviour.h"
#include "map/enemy_crops.h"

namespace engine {
class KeyValueStore;
}

namespace map {

/// The enemy colonies as the map shows them (one live instance in the map). The map makes no
/// colonies: their id counter and clock are carried through unchanged.
class MapEnemyManager : public engine::SingletonBehaviour<MapEnemyManager>, public CropsState {
 public:
  /// One marker per colony, in list order.
  std::vector<engine::Ref<engine::GameObject>> enemyCropsObjectList;
  /// The colony the player touched last; -1 before any touch.
  std::int32_t selectEnemyId = -1;
  /// The raid timer of the map.
  engine::Ref<engine::Label> cropsReturnTimeText;
  /// Parent of the markers, and the marker template (it carries an EnemyCropsItem).
  engine::Ref<engine::GameObject> enemyHomes;
  engine::Ref<engine::GameObject> originalEnemyHome;
  /// Where the battle's blows come from (lo, hiExclusive); unset: the runtime's random source.
  std::function<int(int, int)> battleDraw;

  /// Registration; the colonies join the map's save.
  void Awake() override;
  /// Writes the three colony keys (the party of each colony as its text first).
  void Save();
  /// Reads them back; false when the list is damaged in a sealed save (CropsState::LoadFrom).
  bool Load();
  void Save(engine::KeyValueStore& store);
  bool Load(const engine::KeyValueStore& store);

  /// Shows "no colony" when there is none; puts one marker per colony at a random place
  /// (x -350 to 349, y -200 to 449) and restarts a raid found under way.
  void StartDo();
  /// Hides every marker's focus icon (which ends its bobbing).
  void FocusIconRemoveAll();
  /// Removes the first colony with the id; an unknown id does nothing.
  void RemoveCrops(std::int32_t cropsId);
  /// The map's raid routine: every second of real time it shows the elapsed seconds and, past
  /// the distance, settles the raid into the map's result labels. Survivors go back into the
  /// stored roster and the rewards into the stored counters, and the map saves at once, so the
  /// next nest finds them.
  engine::Routine DoAttackCrops(std::int32_t cropsId);

 private:
  void Resolve(std::int32_t cropsId);
};

/// Adds food and stars to the colony counters kept under "UserManager" in the store; false
/// (and a log line) when that record is missing or unreadable.
bool AddStoredRewards(engine::KeyValueStore& store, std::int32_t food, std::int32_t star);

}  // namespace map
