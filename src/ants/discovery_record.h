#pragma once
// How the player found each kind: by combining two ants, or granted outright by the library.
// The colony's discovery list does not say; this record does, from the day it was first kept
// (kinds found before count for neither). It is the player's, kept apart from the colony:
// a new game keeps it, and a kind counts once however many colonies find it.

#include "ants/ant_type.h"
#include "engine/kvstore.h"

namespace ants {

using Assets::GameScript::Items::AntType::AntTypeS;

/// The kinds ever discovered by combining, as a JSON array of kind values.
inline constexpr const char* kCombinedKindsKey = "CombinedKinds";
/// The kinds ever granted by the library (and never found by combining), likewise.
inline constexpr const char* kGrantedKindsKey = "GrantedKinds";

/// The two counts of the record.
struct DiscoveryCounts {
  int byCombining = 0;
  int granted = 0;
};

/// Notes that a colony has just discovered `type` by combining two of its ants. A kind found
/// by combining leaves the granted list. Returns whether the record grew.
bool RecordCombinedDiscovery(engine::KeyValueStore& store, AntTypeS type);
/// Notes that the library has just granted `type`, a kind the colony had not discovered; a kind
/// already found by combining stays counted there. Returns whether the record grew.
bool RecordGrantedDiscovery(engine::KeyValueStore& store, AntTypeS type);
/// How many distinct kinds the player has discovered by combining, and how many were granted.
DiscoveryCounts DiscoveredKindCounts(const engine::KeyValueStore& store);

}  // namespace ants
