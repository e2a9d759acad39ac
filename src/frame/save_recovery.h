#pragma once
// The saved game's second line of defence: the newest sealed generation kept in the store's
// backup, outside the store, and the way back from it when the store lost its colony.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/kvstore.h"
#include "frame/save_generations.h"

namespace frame {

/// Writes the generation `seq` (whole, with every game key it holds) into the store's backup. A
/// failed write is logged; the store itself holds the save. Nothing when the store has no
/// backup or no copy of that generation.
void KeepBackup(engine::KeyValueStore& store, std::int64_t seq);
/// The generation the backup holds, when there is one and it is whole.
std::optional<Generation> BackupGeneration(const engine::KeyValueStore& store);
/// Drops the backup: the saved colony is gone (a new colony replaced it, or it was lost).
void ForgetBackup(engine::KeyValueStore& store);

/// Run as the title opens, before it asks whether a colony is saved. When the store was found
/// damaged, or holds no readable generation while its backup does, the backup's generation
/// becomes the store's newest (sealed, with its copy) and "backup", its day and the day's time
/// left (M:SS) are returned, tab-separated. A damaged store with no readable backup returns
/// "damagedFile" and where the damaged file is kept. Empty when there was nothing to do.
std::string RecoverFromBackup(engine::KeyValueStore& store);

/// The time left in the day `generation` was saved in, as M:SS ("?" when it cannot be read).
std::string TimeLeftText(const Generation& generation);

}  // namespace frame
