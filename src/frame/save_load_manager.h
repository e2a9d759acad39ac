#pragma once
// Saving and loading the nest, and the decision at its start between continuing and a new game.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/singleton_behaviour.h"
#include "frame/save_generations.h"
#include "frame/save_parts.h"

namespace frame {

/// The nest's save manager (one live instance in "main", created last so that its start step
/// runs after every other manager's).
class SaveLoadManager : public engine::SingletonBehaviour<SaveLoadManager> {
 public:
  /// The marker that opens every data pack string.
  std::string FDPSTRING_ID = "a";

  /// "StarMode" 1 loads the newest saved generation that is whole and validates over the
  /// defaults (a damaged one is set aside and the nest reloaded for the next; the player is told
  /// when an older save is used), anything else deletes the saved nest; then the enemy-colony
  /// timer starts and the raids under way resume.
  void Start() override;

  /// Saves every manager in the save order as a new sealed generation, then flushes, and keeps
  /// the generation in the store's backup too when `keepBackup` (the ways out of the nest, a
  /// day start). Returns why the flush failed (none when it succeeded, and on a read-only store,
  /// whose player was told at the start that nothing is saved). After a game over nothing is
  /// saved.
  engine::StoreFailure Save(bool keepBackup = true);
  /// How much real time of play passes between two automatic saves of the nest.
  static constexpr float kAutosaveSeconds = 60;
  /// Loads every manager in the same order from the game's keys. False (and a log line naming
  /// the key) when a key is missing, does not decode or fails its checks.
  bool Load();
  /// Deletes the saved nest's nine keys and its generations (not the day-start copy), then
  /// flushes.
  void ResetSaveData();

  /// Keeps the nest as it stands now as the day-start copy, checksummed like every
  /// generation; the game's keys themselves are not touched. Flushes; returns why that failed.
  engine::StoreFailure SaveDayStart();
  /// The day-start copy when one is kept and whole.
  std::optional<Generation> DayStart() const;
  /// Brings the nest back to the day-start copy: its values become the game's newest
  /// generation, "StarMode" 1, and the nest is reloaded. False when no whole copy is kept.
  bool RestoreDayStart();
  /// Drops the day-start copy (a new colony has nothing to retry). Flushes.
  void ForgetDayStart();
  /// The queen has died: the saved game is deleted and the nest is never saved again.
  void GameOver();

  /// When a new day has begun since the last look: takes the day-start snapshot and saves the
  /// nest (with its backup). Otherwise saves it after every kAutosaveSeconds of real time in
  /// which the nest played (game time ran), so a game killed without warning loses at most
  /// that much. Never after a game over.
  void Update() override;
  /// Keeps the colony as it stands now as the day's starting point (SaveDayStart; a failure
  /// is logged). Nothing is kept after a game over.
  void WriteDayStartSnapshot();

  std::string EncodeDataPackString(const engine::DataPackRecord& record) const;
  std::optional<engine::DataPackRecord> DecodeDataPackString(const std::string& text) const;

  /// Adds a manager's part to the save of the nest `manager` lives in (the manager's wake-up
  /// calls this). Returns that save manager; null when the scene has none or refused the part.
  static SaveLoadManager* Join(engine::Component& manager, SavePart part);
  /// The parts that have joined, in the nest's save order (kNestSaveOrder).
  const SaveParts& parts() const { return parts_; }
  /// The colony's day (none once its keeper is gone), wired by the colony's resources when they
  /// wake: a new day is what takes the day-start snapshot.
  std::function<std::optional<std::int32_t>()> colonyDay;

 private:
  /// Loads the newest usable generation; false when the nest has been asked to reload.
  bool LoadNewestGeneration();
  /// No generation can be read: a new game, the unreadable data kept beside the store.
  void StartAfresh();
  /// Shows what a previous start left for the player.
  void TellNotice();
  /// Saves on its own; a failure is told as a failed way out is.
  void Autosave(bool keepBackup);

  SaveParts parts_{kNestSaveOrder};
  bool gameOver_ = false;
  std::int32_t snapshotDay_ = 0;  // the day the kept snapshot began
  float playedSinceSave_ = 0;     // real seconds of play since the last automatic save
};

/// The store keys that carry a load's findings across the reloads it asks for.
inline constexpr const char* kLoadTrailKey = "saveLoadTrail";
inline constexpr const char* kSaveNoticeKey = "saveNotice";

/// The keys `ResetSaveData` deletes, in its order.
inline constexpr const char* kNestResetKeys[] = {"UserManager",  "antData",      "antIdCount",
                                                 "SoilManagerS", "SoilManagerP", "enemyData",
                                                 "enemyIdCount", "foodData",     "foodIdCount"};

}  // namespace frame
