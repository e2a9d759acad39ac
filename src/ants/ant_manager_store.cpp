// Saving and restoring the roster.

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "ants/ant_manager.h"
#include "ants/ant_serial_property.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/load_checks.h"
#include "frame/save_load_manager.h"
#include "terrain/nearest_walkable.h"
#include "terrain/soil_manager.h"

namespace ants {

namespace {

namespace types = Assets::GameScript::Items::AntType;

constexpr const char* kAntDataKey = "antData";
constexpr const char* kAntIdCountKey = "antIdCount";
constexpr const char* kDiscoveryKey = "DiscoveryDate";

// Always returns false, so a failing check in Load can log its reason and leave in one return
// statement.
bool Refuse(const std::string& reason) {
  engine::Log::Warning("the colony is not loaded: " + reason);
  return false;
}

}  // namespace

// A roster that fails CheckInstance stops here and never joins the save, so a duplicate cannot
// write over the live roster's keys. The loaded callback holds a Ref and tests it, because it runs
// later and the roster may be gone by then.
void AntManager::Awake() {
  if (!CheckInstance()) return;
  frame::SavePart part = frame::PartOf(*this, "AntManager");
  part.loaded = [self = engine::Ref<AntManager>(this)] {
    if (AntManager* roster = self.Get()) roster->FreeTheQueen();
  };
  frame::SaveLoadManager::Join(*this, std::move(part));
}

void AntManager::Save() {
  Save(runtime().Store());
}

bool AntManager::Load() {
  return Load(runtime().Store());
}

// Entries whose object is gone are skipped, so the stored list can be shorter than `ants`. Records
// keep roster order, and Load adds them back in that order.
void AntManager::Save(engine::KeyValueStore& store) const {
  std::vector<types::AntSerialProperty> records;
  records.reserve(ants.size());
  for (const auto& entry : ants) {
    const AntItem* ant = entry.Get();
    if (!ant) continue;
    records.push_back(
        {ant->id, ant->X, ant->Y, ant->hp(), types::ToInt(ant->kind()), ant->movePassivle()});
  }
  store.SetString(kAntDataKey, types::WriteAntSerialList(records));
  store.SetInt(kAntIdCountKey, antIdCount);
  store.SetString(kDiscoveryKey, types::WriteAntTypeList(discoveryAnts));
}

bool AntManager::Load(const engine::KeyValueStore& store) {
  // Everything is read and checked before the founded colony is touched, so a load that is
  // refused leaves a whole new game behind.
  const std::optional<std::string> antData = store.GetStringOpt(kAntDataKey);
  const std::optional<std::int32_t> storedCount = store.GetInt(kAntIdCountKey);
  const std::optional<std::string> discovery = store.GetStringOpt(kDiscoveryKey);
  if (!antData) return Refuse(fmt::format("{} is missing", kAntDataKey));
  if (!storedCount) return Refuse(fmt::format("{} is missing", kAntIdCountKey));
  if (!discovery) return Refuse(fmt::format("{} is missing", kDiscoveryKey));
  std::string error;
  auto records = types::ReadAntSerialList(*antData, kAntDataKey, &error);
  if (!records) return Refuse(fmt::format("{} cannot be read: {}", kAntDataKey, error));
  auto discovered = types::ReadAntTypeList(*discovery, kDiscoveryKey, &error);
  if (!discovered) return Refuse(fmt::format("{} cannot be read: {}", kDiscoveryKey, error));

  // Ids of live ants are unique and below the counter; the colony has exactly one queen.
  std::set<std::int32_t> ids;
  std::int32_t highest = 0;
  bool queenSeen = false;
  // The first record with an id wins, and so does the first queen. Stored as queen 1, worker 4,
  // soldier 4, queen 9, the list shrinks to queen 1 and worker 4.
  std::erase_if(*records, [&](const types::AntSerialProperty& record) {
    if (!ids.insert(record.ID).second) {
      engine::Log::Warning(
          fmt::format("{}: a second ant with id {} is left out", kAntDataKey, record.ID));
      return true;
    }
    if (record.TYPE == types::ToInt(AntTypeS::Quene)) {
      if (queenSeen) {
        engine::Log::Warning(
            fmt::format("{}: TYPE: a second queen (id {}) is left out", kAntDataKey, record.ID));
        return true;
      }
      queenSeen = true;
    }
    // Reached only by records that stay, so the ids of dropped ones do not raise the counter: in
    // the example above `highest` is 4, not 9.
    highest = std::max(highest, record.ID);
    return false;
  });
  if (!queenSeen) return Refuse(fmt::format("{} holds no queen", kAntDataKey));
  const std::int32_t count = frame::IdCounterAfterLoad(*storedCount, highest, 1, kAntIdCountKey);

  // The founding queen has id 1, and a stored ant may well use the same id. She has to go before
  // the loop adds the stored ants, or two ants would share the id and GetAntByID would return the
  // older one.
  if (AntItem* founded = GetAntByID(1)) RemoveAnt(*founded);
  for (const types::AntSerialProperty& record : *records)
    AddAnt(static_cast<AntTypeS>(record.TYPE), record.X, record.Y, record.ID, record.HP,
           record.MOVE_PASSIVLE);
  // The AddAnt used above neither counts ids nor discovers kinds, so both are set directly from
  // what was stored.
  antIdCount = count;
  discoveryAnts = std::move(*discovered);
  return true;
}

// Moves the first queen found and then stops, since a colony has just one. Nothing happens without
// a soil manager, without a walkable cell, or when the nearest walkable cell is the one she is on.
void AntManager::FreeTheQueen() {
  terrain::SoilManager* soil = terrain::SoilManager::Instance();
  if (!soil) return;
  for (const auto& entry : ants) {
    AntItem* ant = entry.Get();
    if (!ant || ant->kind() != AntTypeS::Quene) continue;
    const auto cell = terrain::NearestWalkable(soil->map, ant->X, ant->Y);
    if (!cell || (cell->first == ant->X && cell->second == ant->Y)) return;
    engine::Log::Warning(
        fmt::format("antData: the queen stands in soil at ({}, {}): she steps "
                    "out to ({}, {})",
                    ant->X, ant->Y, cell->first, cell->second));
    // The cell and the object's position are changed together; with only one of them set, the
    // queen would be drawn in one place and counted in another.
    ant->X = cell->first;
    ant->Y = cell->second;
    ant->gameObject().SetLocalPosition(terrain::CellPosition(ant->X, ant->Y));
    return;
  }
}

}  // namespace ants
