#pragma once
// The nest's enemies: the list of live enemies, their arrival from above, restoring saved
// ones, and saving and loading them.

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "nest/enemy_hunt.h"
#include "nest/enemy_item.h"
#include "nest/i_enemy_type.h"

namespace engine {
class KeyValueStore;
}

namespace nest {

/// The store keys of the nest's enemy list.
inline constexpr const char* kEnemyDataKey = "enemyData";
inline constexpr const char* kEnemyIdCountKey = "enemyIdCount";

/// The enemy list manager (one live instance in the nest).
class EnemyManager : public engine::SingletonBehaviour<EnemyManager> {
 public:
  /// Parent of every enemy's object.
  engine::Ref<engine::GameObject> enemyRoot;
  /// The id the next new enemy receives.
  std::int32_t enemyIdCount = 1;
  /// The enemies in the nest, in order of creation.
  std::vector<engine::Ref<EnemyItem>> enemys;
  /// The template every enemy is copied from; carries an EnemyItem.
  engine::Ref<engine::GameObject> originalEnemy;

  /// A new enemy of the kind drops in from above into a random one of the leftmost 20 columns
  /// (the nearest with an open top cell when that one is closed; with none open it waits above
  /// the grid), with the next id. Returns the enemy, or null.
  EnemyItem* AddEnemy(EnemyType type);
  /// The same with the column already drawn (0 to 19), as an announced wave sends it.
  EnemyItem* AddEnemyAt(EnemyType type, int column);
  /// Puts back a stored enemy of the kind at cell (x, y) with its id and hit points; it falls on
  /// from there and roams. The id counter is left alone. Returns the enemy, or null.
  EnemyItem* AddEnemy(EnemyType type, int x, int y, int enemyIDNum, float hp);
  /// Takes a killed enemy out of the list and destroys its object.
  void RemoveEnemy(EnemyItem& enemyItem);
  /// The first enemy in the list with the id, or null.
  EnemyItem* GetEnemyByID(int id) const;

  /// The day has started over with enemies left: every one of them hunts from now on; one that
  /// could reach no ant at this restart and the one before leaves the nest, unpaid, with a news
  /// line. Returns how many left.
  int DayRestarted();
  /// Takes an enemy out of the nest without paying its stars, with a news line saying so.
  void LeaveNest(EnemyItem& enemyItem);
  /// Where the colony's ants stand, gathered at most once a frame for every enemy's search.
  const AntCells& AntCellsNow();

  /// Registration; the enemies join the nest's save.
  void Awake() override;
  /// Writes "enemyData" (every enemy in list order) and "enemyIdCount" to the runtime's store.
  void Save();
  /// Replaces the list by the stored one. Returns false, changing nothing, when a key is missing
  /// or its text is no JSON list; a stored enemy that cannot be restored (unknown kind, cell
  /// outside the grid, no hit points, a repeated id) is left out with a log line.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);

 private:
  EnemyItem* MakeEnemy(EnemyType type);
  AntCells antCells_;
  std::uint64_t antCellsFrame_ = 0;
  bool antCellsKept_ = false;
};

}  // namespace nest
