/*
 * Copies a generation from the store out to its backup and brings it back when the store has none
 * it can read. KeepBackup passes on the encoded text as it is stored, and BackupGeneration decodes
 * it on the way back. RecoverFromBackup tries the store first and the backup second, then writes
 * the decoded generation into the store and flushes it.
 */
#include "frame/save_recovery.h"

#include <fmt/format.h>

#include "engine/data_pack.h"
#include "engine/log.h"

namespace frame {

void KeepBackup(engine::KeyValueStore& store, std::int64_t seq) {
  engine::SaveBackup* backup = store.Backup();
  if (!backup || store.ReadOnly()) return;
  // Copies take turns in the slots of kGenerationKeys by sequence number: with three slots,
  // generation 7 would lie in slot 1, as 7 % 3 is 1.
  const std::string* copy =
      store.FindString(kGenerationKeys[static_cast<std::size_t>(seq) % std::size(kGenerationKeys)]);
  if (!copy) return;
  if (!backup->Write(*copy))
    engine::Log::Warning(fmt::format("the backup of generation {} could not be written to {}", seq,
                                     backup->Where()));
}

std::optional<Generation> BackupGeneration(const engine::KeyValueStore& store) {
  const engine::SaveBackup* backup = store.Backup();
  if (!backup) return std::nullopt;
  const auto text = backup->Read();
  if (!text) return std::nullopt;
  std::string why;
  auto generation = DecodeGeneration(*text, &why);
  if (!generation)
    engine::Log::Warning(fmt::format("the backup {} cannot be read: {}", backup->Where(), why));
  return generation;
}

void ForgetBackup(engine::KeyValueStore& store) {
  if (engine::SaveBackup* backup = store.Backup(); backup && !store.ReadOnly()) backup->Remove();
}

std::string TimeLeftText(const Generation& generation) {
  for (const auto& [key, value] : generation.values) {
    if (key != "DayManager" || !value) continue;
    const auto* text = std::get_if<std::string>(&*value);
    const auto record = text ? engine::DecodeDataPackString(*text) : std::nullopt;
    const auto seconds = record ? record->GetInt("lastDayTime") : std::nullopt;
    // 125 seconds give "2:05": 125 / 60 is 2, and the remainder 5 is padded to two digits. A
    // negative time falls through to "?".
    if (seconds && *seconds >= 0) return fmt::format("{}:{:02}", *seconds / 60, *seconds % 60);
  }
  return "?";
}

std::string RecoverFromBackup(engine::KeyValueStore& store) {
  const std::string damagedAt = store.DamageKeptAt();
  // Cleared ahead of every return, so a later call does not report the same damage again.
  store.SetDamageKeptAt({});
  if (HasReadableGeneration(store)) return {};
  const auto generation = BackupGeneration(store);
  if (!generation) {
    if (damagedAt.empty()) return {};
    engine::Log::Error(fmt::format(
        "the store was damaged and no backup of it can be read: the damaged file is kept as {}",
        damagedAt));
    return "damagedFile\t" + damagedAt;
  }
  RestoreGeneration(store, *generation);
  // The slot follows the same rule as in KeepBackup, which can then find this copy by its seq.
  store.SetString(
      kGenerationKeys[static_cast<std::size_t>(generation->seq) % std::size(kGenerationKeys)],
      EncodeGeneration(*generation));
  store.Flush();
  const std::string timeLeft = TimeLeftText(*generation);
  engine::Log::Warning(fmt::format(
      "the store {}: the colony is back from the backup {} (generation {}, day {}, {} left)",
      damagedAt.empty() ? "held no saved colony" : "was damaged and is kept as " + damagedAt,
      store.Backup()->Where(), generation->seq, generation->day, timeLeft));
  return fmt::format("backup\t{}\t{}", generation->day, timeLeft);
}

}  // namespace frame
