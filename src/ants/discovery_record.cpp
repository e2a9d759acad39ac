/*
 * Keeps two stored lists of kinds, one for those found by combining and one for those granted, and
 * reports their sizes. A kind stands in one list at most: combining takes it out of the granted
 * list, and a grant is turned down once it is in the combined one. Each change reads a whole list,
 * edits it and writes it back.
 */
#include "ants/discovery_record.h"

#include <algorithm>
#include <vector>

#include "ants/ant_serial_property.h"

namespace ants {
namespace {

namespace items = Assets::GameScript::Items::AntType;

// A damaged list reads as empty: the record starts again rather than stopping the game.
std::vector<AntTypeS> ReadKinds(const engine::KeyValueStore& store, const char* key) {
  const std::string* text = store.FindString(key);
  if (!text) return {};
  return items::ReadAntTypeList(*text, key).value_or(std::vector<AntTypeS>{});
}

bool Has(const std::vector<AntTypeS>& kinds, AntTypeS type) {
  return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

}  // namespace

bool RecordCombinedDiscovery(engine::KeyValueStore& store, AntTypeS type) {
  std::vector<AntTypeS> combined = ReadKinds(store, kCombinedKindsKey);
  if (Has(combined, type)) return false;
  combined.push_back(type);
  store.SetString(kCombinedKindsKey, items::WriteAntTypeList(combined));
  std::vector<AntTypeS> granted = ReadKinds(store, kGrantedKindsKey);
  // A kind granted earlier and now combined moves the counts from 0 and 1 to 1 and 0, so the
  // function returns true though the total stays the same.
  if (Has(granted, type)) {
    std::erase(granted, type);
    store.SetString(kGrantedKindsKey, items::WriteAntTypeList(granted));
  }
  return true;
}

bool RecordGrantedDiscovery(engine::KeyValueStore& store, AntTypeS type) {
  if (Has(ReadKinds(store, kCombinedKindsKey), type)) return false;
  std::vector<AntTypeS> granted = ReadKinds(store, kGrantedKindsKey);
  if (Has(granted, type)) return false;
  granted.push_back(type);
  store.SetString(kGrantedKindsKey, items::WriteAntTypeList(granted));
  return true;
}

DiscoveryCounts DiscoveredKindCounts(const engine::KeyValueStore& store) {
  return {static_cast<int>(ReadKinds(store, kCombinedKindsKey).size()),
          static_cast<int>(ReadKinds(store, kGrantedKindsKey).size())};
}

}  // namespace ants
