#pragma once
// Saving and loading the nest, and the decision at its start between continuing and a new game.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data_pack.h"
#include "frame/singleton_behaviour.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

/// The nest's save manager (one live instance in "main", created last so that its start step
/// runs after every other manager's).
class SaveLoadManager : public SingletonBehaviour<SaveLoadManager> {
 public:
  /// The marker that opens every data pack string.
  std::string FDPSTRING_ID = "a";

  /// "StarMode" 1 loads the saved nest over the defaults, anything else deletes it; then the
  /// enemy-colony timer starts and the raids under way resume.
  void Start() override;

  /// Saves every manager in the save order, then flushes. After a game over nothing is saved.
  void Save();
  /// Loads every manager in the same order. False (and a log line) when a key is missing or
  /// does not decode; the caller then starts a new game instead.
  bool Load();
  /// Deletes the saved nest's nine keys, then flushes.
  void ResetSaveData();
  /// The queen has died: the saved game is deleted and the nest is never saved again.
  void GameOver();
  bool IsGameOver() const { return gameOver_; }

  /// Takes the day-start snapshot when a new day has begun since the last one.
  void Update() override;
  /// Keeps the colony as it stands now as the day's starting point: every key the nest's save
  /// writes is stored under its snapshot key, in one flush; the nest's own saved keys are left
  /// alone. Nothing is kept after a game over.
  void WriteDayStartSnapshot();
  /// Whether a day-start snapshot is kept.
  static bool HasDayStartSnapshot(const engine::KeyValueStore& store);
  /// Puts the day-start snapshot back as the saved nest ("StarMode" 1), in one flush, so that
  /// the next nest start continues from the start of that day. False, changing nothing, when
  /// no snapshot is kept.
  static bool RestoreDayStartSnapshot(engine::KeyValueStore& store);

  std::string EncodeDataPackString(const engine::DataPackRecord& record) const;
  std::optional<engine::DataPackRecord> DecodeDataPackString(const std::string& text) const;

  /// One manager's part of the save: parts of the game that land later add theirs in the
  /// design's order (user, ants, soil, enemies, food, buildings, day).
  struct Part {
    std::string name;
    std::function<void()> save;
    std::function<bool()> load;  // false: missing or undecodable
  };
  /// The parts in save order; each looks its manager up when it runs.
  static std::vector<Part> NestParts();

 private:
  bool gameOver_ = false;
  std::int32_t snapshotDay_ = 0;  // the day the kept snapshot began
};

/// What the day-start snapshot puts before each of the nest's keys.
inline constexpr const char* kDayStartPrefix = "dayStart.";

/// The keys `ResetSaveData` deletes, in its order.
inline constexpr const char* kNestResetKeys[] = {"UserManager",  "antData",      "antIdCount",
                                                 "SoilManagerS", "SoilManagerP", "enemyData",
                                                 "enemyIdCount", "foodData",     "foodIdCount"};

}  // namespace frame
