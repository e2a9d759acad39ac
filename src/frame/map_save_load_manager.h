#pragma once
// Saving and loading the expedition map, with its automatic save every minute of game time.

#include <optional>
#include <string>

#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/singleton_behaviour.h"
#include "frame/save_load_manager.h"
#include "frame/save_parts.h"

namespace frame {

/// The map scene's save manager (one live instance in "map", created last).
class MapSaveLoadManager : public engine::SingletonBehaviour<MapSaveLoadManager> {
 public:
  /// Game time since the last automatic save.
  float times = 0;
  std::string FDPSTRING_ID = "a";

  /// Sends a map opened without the texts to "setting", then loads the map's state and starts
  /// the raids' markers.
  void Start() override;
  /// Adds the frame's game time; past 60 seconds, saves and starts counting again.
  void Update() override;

  /// Saves the map's managers as a new sealed generation of the whole game, then flushes, and
  /// keeps it in the store's backup too when `keepBackup` (the way home; not the automatic
  /// save); returns why the flush failed (none when it succeeded or the store is read-only). A
  /// failed automatic save is told.
  engine::StoreFailure Save(bool keepBackup = true);
  /// Loads the map's managers; false when a key is missing or does not decode.
  bool Load();

  std::string EncodeDataPackString(const engine::DataPackRecord& record) const;
  std::optional<engine::DataPackRecord> DecodeDataPackString(const std::string& text) const;

  /// Adds a manager's part to the save of the map `manager` lives in (the manager's wake-up
  /// calls this). Returns that save manager; null when the scene has none or refused the part.
  static MapSaveLoadManager* Join(engine::Component& manager, SavePart part);
  /// The parts that have joined, in the map's save order (kMapSaveOrder).
  const SaveParts& parts() const { return parts_; }

 private:
  SaveParts parts_{kMapSaveOrder};
};

}  // namespace frame
