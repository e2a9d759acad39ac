// Saving and restoring the roster.

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ants/ant_manager.h"
#include "ants/ant_serial_property.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "frame/load_checks.h"
#include "frame/save_load_manager.h"
#include "terrain/nearest_walkable.h"
#include "terrain/soil_item.h"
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

void AntManager::Awake() {
  if (!CheckInstance()) return;
  frame::SavePart part = frame::PartOf(*this, frame::part::kAnts);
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

  // The colony has exactly one queen.
  bool queenSeen = false;
  std::erase_if(*records, [&](const types::AntSerialProperty& record) {
    if (record.TYPE != types::ToInt(AntTypeS::Quene)) return false;
    if (queenSeen) {
      engine::Log::Warning(
          fmt::format("{}: TYPE: a second queen (id {}) is left out", kAntDataKey, record.ID));
      return true;
    }
    queenSeen = true;
    return false;
  });
  if (!queenSeen) return Refuse(fmt::format("{} holds no queen", kAntDataKey));
  // Ids of live ants are unique and below the counter. A build that let the counter stick at the
  // top of its range gave every later ant that top id: each such ant is kept, with an id of its
  // own. Any other repeated id is damage, and the second ant is left out.
  constexpr std::int32_t kTopId = std::numeric_limits<std::int32_t>::max();
  std::set<std::int32_t> ids;
  std::int32_t stuckAtTop = 0;
  std::int32_t highest = 0;
  std::erase_if(*records, [&](types::AntSerialProperty& record) {
    if (ids.insert(record.ID).second) {
      highest = std::max(highest, record.ID);
      return false;
    }
    if (record.ID == kTopId) {
      record.ID = 0;  // given its own id below
      ++stuckAtTop;
      return false;
    }
    engine::Log::Warning(
        fmt::format("{}: a second ant with id {} is left out", kAntDataKey, record.ID));
    return true;
  });
  std::int32_t count = frame::IdCounterAfterLoad(*storedCount, highest, 1, kAntIdCountKey);
  for (types::AntSerialProperty& record : *records) {
    if (record.ID != 0) continue;
    record.ID = frame::TakeId(count, 1,
                              [&ids] { return std::vector<std::int32_t>(ids.begin(), ids.end()); });
    ids.insert(record.ID);
  }
  if (stuckAtTop > 0)
    engine::Log::Warning(fmt::format("{}: {} more ants with id {} are given ids of their own",
                                     kAntDataKey, stuckAtTop, kTopId));

  if (AntItem* founded = GetAntByID(1)) RemoveAnt(*founded);
  for (const types::AntSerialProperty& record : *records)
    AddAnt(static_cast<AntTypeS>(record.TYPE), record.X, record.Y, record.ID, record.HP,
           record.MOVE_PASSIVLE);
  antIdCount = count;
  discoveryAnts = std::move(*discovered);
  return true;
}

void AntManager::FreeTheQueen() {
  terrain::SoilManager* soil = terrain::SoilManager::Instance();
  if (!soil) return;
  for (const auto& entry : ants) {
    AntItem* ant = entry.Get();
    if (!ant || ant->kind() != AntTypeS::Quene) continue;
    // Only soil holds her fast. On an open cell the load leaves her; one without footing she
    // leaves by herself at her first look for work, as any ant does.
    const terrain::SoilItem* cell = soil->getSoil(ant->X, ant->Y);
    if (!cell || !terrain::SoilItem::IsSolid(cell->state)) return;
    const auto to = terrain::NearestWalkable(soil->map, ant->X, ant->Y);
    if (!to) {
      engine::Log::Warning(
          fmt::format("antData: the queen stands in soil (a \"{}\" cell) at ({}, {}) and no cell "
                      "of the nest can be walked: she stays",
                      terrain::SoilStateName(cell->state), ant->X, ant->Y));
      return;
    }
    engine::Log::Warning(
        fmt::format("antData: the queen stands in soil (a \"{}\" cell) at ({}, {}): she steps "
                    "out to ({}, {})",
                    terrain::SoilStateName(cell->state), ant->X, ant->Y, to->first, to->second));
    ant->X = to->first;
    ant->Y = to->second;
    ant->gameObject().SetLocalPosition(terrain::CellPosition(ant->X, ant->Y));
    return;
  }
}

}  // namespace ants
