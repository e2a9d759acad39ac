#pragma once
// Generations of the saved game: every save seals the game's keys with a checksum and keeps a
// whole copy of them beside the keys, so that a damaged save falls back to an older one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kvstore.h"

namespace frame {

/// Every key of one saved game (the nest's and the map's), in save order. Settings and
/// "StarMode" are not part of a generation.
inline constexpr const char* kGameKeys[] = {"UserManager",
                                            "antData",
                                            "antIdCount",
                                            "DiscoveryDate",
                                            "SoilManagerS",
                                            "SoilManagerP",
                                            "enemyData",
                                            "enemyIdCount",
                                            "enemyCropsData",
                                            "enemyCropsIdCount",
                                            "enemyCropsLastCropsAddTime",
                                            "foodData",
                                            "foodIdCount",
                                            "buildingData",
                                            "buildingIdCount",
                                            "DayManager"};

/// The checksum and the description of the generation the game's keys hold now.
inline constexpr const char* kSealKey = "saveSeal";
/// Whole copies of the last generations, used in turn.
inline constexpr const char* kGenerationKeys[] = {"saveGeneration1", "saveGeneration2",
                                                  "saveGeneration3"};
/// The copy taken when the current day began (for retrying the day).
inline constexpr const char* kDayStartKey = "saveDayStart";
/// Damaged generations, kept for a look rather than deleted, the newest first.
inline constexpr const char* kSetAsideKeys[] = {"saveSetAside1", "saveSetAside2", "saveSetAside3"};

/// What a generation was written by.
inline constexpr const char* kNestTag = "nest";
inline constexpr const char* kMapTag = "map";
inline constexpr const char* kDayStartTag = "dayStart";

/// One generation: its description and the value of every game key (none: the key was absent).
struct Generation {
  std::int64_t seq = 0;
  std::string tag;
  /// The colony's day when it was written (0 when the counters could not be read).
  std::int32_t day = 0;
  /// When it was written, in milliseconds since 1970 UTC.
  std::int64_t savedAt = 0;
  std::vector<std::pair<std::string, std::optional<engine::StoreValue>>> values;
};

/// The game's keys as the store holds them now, described by the other fields.
Generation CaptureGeneration(const engine::KeyValueStore& store, std::int64_t seq, std::string tag,
                             std::int64_t savedAt);
/// The day counter inside a stored "UserManager" text; 0 when it cannot be read.
std::int32_t StoredDay(const engine::KeyValueStore& store);

/// The stored text of a generation: a header line with its checksum, then its entries.
std::string EncodeGeneration(const Generation& generation);
/// A generation read back; none, with the reason in *why, when the text is not one or its
/// checksum does not hold.
std::optional<Generation> DecodeGeneration(std::string_view text, std::string* why = nullptr);

/// Writes a new generation of the game's keys as they stand: the seal over the keys and a copy
/// in the next slot. Does not flush; the caller's flush writes both with the keys themselves.
Generation CommitGeneration(engine::KeyValueStore& store, std::string tag, std::int64_t now);
/// The next free sequence number (one above every generation the store holds).
std::int64_t NextGenerationSeq(const engine::KeyValueStore& store);

/// Flushes a save: why it failed, or none when it was written. A read-only store gives none
/// too: its player was told as the game started that nothing can be saved, and plays on with
/// the save in memory (so the map still finds what the nest left).
engine::StoreFailure FlushSave(engine::KeyValueStore& store);

/// Where a candidate from the store's backup was found.
inline constexpr const char* kBackupSource = "backup";

/// A generation that may be loaded, and where it was found.
struct SaveCandidate {
  Generation generation;
  /// The key it came from: kSealKey for the game's keys themselves, a copy's key, or
  /// kBackupSource.
  std::string source;
  /// The game's keys carried no seal at all (a store written before generations existed).
  bool unsealed = false;
};

/// Every generation that can be read, the newest first (a copy of the generation the keys hold
/// is left out). A damaged one is set aside on the way, with a log line naming it, and
/// *newestDamaged raised to its sequence number (it is left alone when nothing was damaged).
std::vector<SaveCandidate> FindSaveCandidates(engine::KeyValueStore& store,
                                              std::int64_t* newestDamaged = nullptr);
/// Whether the nest's load would find a colony to bring back: a whole copy, a seal that holds
/// over the game's keys, or, in a store from before saves were sealed, a stored roster. Reads
/// only; the title asks this before Continue and before a new colony replaces a saved one.
bool HasReadableGeneration(const engine::KeyValueStore& store);
/// Makes `generation` the one the game's keys hold: writes its values and seals them.
void RestoreGeneration(engine::KeyValueStore& store, const Generation& generation);
/// Keeps `text` (a damaged generation) in the newest set-aside slot, the older ones moving down.
void SetAside(engine::KeyValueStore& store, std::string text);
/// Sets the candidate aside whole and removes it from where it was found, so that it is not
/// taken again.
void SetAsideCandidate(engine::KeyValueStore& store, const SaveCandidate& candidate);
/// Deletes the seal and the copies (the day-start copy stays): a new game or a lost colony.
void ForgetGenerations(engine::KeyValueStore& store);

/// Writes every game key and set-aside text the store holds into a file beside the store;
/// returns its path, or, for a store without a folder, keeps them under "saveUnreadable" and
/// returns that key's name. Empty when there was nothing to keep.
std::string KeepUnreadableData(engine::KeyValueStore& store, std::int64_t now);

}  // namespace frame
