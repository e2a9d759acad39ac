#pragma once
// One enemy colony of the expedition map, its stored JSON form, the three store keys the nest
// and the map share, and the wall-clock arithmetic colonies and raids are timed by.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ants/ant_serial_property.h"
#include "engine/json_fwd.h"

namespace engine {
class KeyValueStore;
}

namespace map {

using Assets::GameScript::Items::AntType::AntSerialProperty;

/// The store keys of the colony list, in the order they are written.
inline constexpr const char* kEnemyCropsDataKey = "enemyCropsData";
inline constexpr const char* kEnemyCropsIdCountKey = "enemyCropsIdCount";
inline constexpr const char* kEnemyCropsLastAddTimeKey = "enemyCropsLastCropsAddTime";

/// Wall-clock seconds between two colonies, and the most colonies at once.
inline constexpr int kCropsInterval = 300;
inline constexpr int kMaxCrops = 10;
/// How far ahead of the device a stored clock may lie and still be one that play wrote (the
/// device's clock set back): a year. Further ahead it is damage.
inline constexpr std::int64_t kFarAheadMillis = 366LL * 24 * 60 * 60 * 1000;

/// One enemy colony (a plain record; the list that holds it owns it).
struct EnemyCrops {
  /// A raid on this colony is under way.
  bool doAttack = false;
  /// Unique within one game, given in creation order from 0.
  std::int32_t cropsId = 0;
  /// The strength a party must reach.
  std::int32_t attack = 0;
  /// The raid's travel time in seconds.
  std::int32_t distance = 0;
  /// Food and stars a successful raid brings home.
  std::int32_t food = 0;
  std::int32_t star = 0;
  /// When the raid under way started, in milliseconds since 1970 UTC.
  std::int64_t attackTime = 0;
  /// The party as JSON text, filled just before saving.
  std::string attackAntsS = "[]";
  /// The raid party.
  std::vector<AntSerialProperty> attackAnts;
};

/// The colony as a JSON object: "doAttack", "cropsId", "attack", "distance", "food", "star",
/// "attackTime" (UTC text), "attackAntsS", in this order. `attackAntsS` is written as it stands.
engine::Json ToJson(const EnemyCrops& crops);
/// Reads one colony (member names without regard to letter case) and decodes its party from
/// "attackAntsS". None, with the reason in *error, when a member is missing or of the wrong kind.
std::optional<EnemyCrops> ReadEnemyCrops(const engine::Json& value, std::string* error = nullptr);

/// The moment a new game's colony timer starts from: local 1970-01-01 00:00:00.
std::int64_t LongAgo();

/// What the three keys hold: the colonies as the nest and the map each keep them.
struct CropsState {
  /// The colonies, oldest first.
  std::vector<EnemyCrops> enemyCropsList;
  /// The id the next colony receives; 0 in a new game.
  std::int32_t enemyCropsIdCount = 0;
  /// When the colony timer last fired (milliseconds since 1970 UTC); long ago in a new game.
  std::int64_t lastCropsAddTime = LongAgo();

  /// The first colony with the id, or null.
  EnemyCrops* FindCrops(std::int32_t cropsId);
  /// Whether any colony has a raid under way.
  bool IsDoEneyCrops() const;
  /// The ids of the colonies with a raid under way, in list order.
  std::vector<std::int32_t> RaidsUnderWay() const;
  /// Takes the first colony with the id out of the list; false for an unknown id.
  bool EraseCrops(std::int32_t cropsId);
  /// Writes the three keys (SaveCrops).
  void SaveTo(engine::KeyValueStore& store);
  /// Reads the three keys over this state (LoadCrops), brought within the game's bounds at
  /// `nowMillis` (CheckCrops). A list that is missing, empty, of the wrong kind or unreadable
  /// starts the colonies empty in a store from before saves were sealed (with a log line); in
  /// a sealed one it is damage: false, and this state is left as it was.
  bool LoadFrom(const engine::KeyValueStore& store, std::int64_t nowMillis);
};

/// `lastCropsAddTime` as the store keeps it: local time, "YYYY-MM-DD HH:MM:SS", the same on
/// every device whatever its regional settings.
std::string FormatLocalTime(std::int64_t utcMillis);
/// Reads that form back; none for any other text.
std::optional<std::int64_t> ParseLocalTime(std::string_view text);

/// Writes the three keys, filling each colony's `attackAntsS` from its party first.
void SaveCrops(engine::KeyValueStore& store, std::vector<EnemyCrops>& list, std::int32_t idCount,
               std::int64_t lastCropsAddTime);
/// Reads the three keys. A missing, empty, mistyped or unreadable list is an empty one, a
/// missing counter 0, a missing or unreadable time "long ago"; what cannot be read is logged,
/// except that what is wrong with the list goes into *damage instead when it is given.
CropsState LoadCrops(const engine::KeyValueStore& store, std::string* damage = nullptr);
/// Brings what was read within the game's bounds, each change in one log line naming the key
/// and field: at most kMaxCrops colonies (the newest), no raid clock and no colony clock more than
/// kFarAheadMillis after `nowMillis`, and an id counter above every colony's id. A clock ahead
/// of the device by less is kept: the device's clock was set back, and the raid or the next
/// colony waits for it as the running game does.
void CheckCrops(CropsState& state, std::int64_t nowMillis);

/// Whole seconds from `fromMillis` to `nowMillis`, rounded down (also when negative), clamped
/// to the 32-bit range.
std::int32_t ElapsedSeconds(std::int64_t fromMillis, std::int64_t nowMillis);

}  // namespace map
