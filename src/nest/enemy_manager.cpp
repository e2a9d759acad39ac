#include "nest/enemy_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ants/ant_manager.h"
#include "engine/json.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "frame/save_load_manager.h"
#include "nest/item_serial_property.h"
#include "nest/nest_news.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace nest {

namespace {

namespace types = Assets::GameScript::Items::EnemyType;

// Beside the five members every stored enemy has: a hunting enemy (one left in the nest when its
// day started over) keeps how many restarts in a row it could reach no ant. A roaming enemy,
// and every enemy of an older save, has no such member.
constexpr const char* kHuntMember = "HUNT";

// The hunt a stored enemy comes back with: none for a roaming one, else its count of restarts
// in a row without a way to the colony (0 up to the last count before it leaves).
std::optional<int> ReadHunt(const engine::Json& element, std::int32_t id) {
  const engine::Json* member = engine::FindMember(element, kHuntMember);
  if (!member) return std::nullopt;
  const std::optional<std::int32_t> count = engine::GetInt32(element, kHuntMember);
  constexpr int kMost = kEnemyRestartsBeforeLeaving - 1;
  if (count && *count >= 0 && *count <= kMost) return *count;
  engine::Log::Warning(
      fmt::format("{}: enemy {} has {} {}, not a count from 0 to {}: it hunts "
                  "with {}",
                  kEnemyDataKey, id, kHuntMember, engine::WriteJson(*member), kMost,
                  count && *count > kMost ? kMost : 0));
  return count && *count > kMost ? kMost : 0;
}

bool Refuse(const std::string& reason) {
  engine::Log::Warning("the nest's enemies are not loaded: " + reason);
  return false;
}

}  // namespace

EnemyItem* EnemyManager::MakeEnemy(EnemyType type) {
  const engine::GameObject* original = originalEnemy.Get();
  if (!original) {
    engine::Log::Error("the nest has no enemy template: no enemy is made");
    return nullptr;
  }
  engine::GameObject& object = runtime().Instantiate(*original, enemyRoot.Get());
  auto* enemy = object.GetComponent<EnemyItem>();
  if (!enemy) {
    engine::Log::Error("the enemy template carries no enemy item");
    runtime().Destroy(object);
    return nullptr;
  }
  enemy->enemyType = types::MakeEnemyType(type);
  return enemy;
}

EnemyItem* EnemyManager::AddEnemy(EnemyType type) {
  return AddEnemyAt(type, runtime().random().RandomInt(0, kEnemyEntryColumns));
}

EnemyItem* EnemyManager::AddEnemyAt(EnemyType type, int drawnColumn) {
  EnemyItem* enemy = MakeEnemy(type);
  if (!enemy) return nullptr;
  enemy->X = std::clamp(drawnColumn, 0, kEnemyEntryColumns - 1);
  enemy->Y = 0;
  // A column whose top cell is closed lets nothing fall in: the enemy takes the nearest open
  // one, or waits above the grid until one opens, so that it never stays out of reach for good.
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  const int column = grid ? EnemyEntryColumn(*grid, enemy->X) : -1;
  if (column >= 0) enemy->X = column;
  enemy->gameObject().SetLocalPosition(EnemyEntryPosition(enemy->X));
  if (column >= 0)
    enemy->InitEnemy();
  else
    enemy->AwaitEntry();
  enemy->id = frame::TakeId(enemyIdCount, 1, [this] { return frame::IdsOf(enemys); });
  enemys.emplace_back(enemy);
  return enemy;
}

EnemyItem* EnemyManager::AddEnemy(EnemyType type, int x, int y, int enemyIDNum, float hp) {
  EnemyItem* enemy = MakeEnemy(type);
  if (!enemy) return nullptr;
  enemy->X = x;
  enemy->Y = y;
  // Saved on soil (it waited above a closed grid, or its cell was filled in): it waits above the
  // grid again and drops in when an entry opens, as a new enemy does. Its cell stays as saved
  // until then, so a save while it waits stores it the same way.
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  const terrain::SoilItem* cell = grid ? grid->getSoil(x, y) : nullptr;
  if (cell && terrain::SoilItem::IsOpen(cell->state)) {
    enemy->gameObject().SetLocalPosition(terrain::CellPosition(x, y));
    enemy->InitEnemy();
  } else {
    enemy->gameObject().SetLocalPosition(
        EnemyEntryPosition(std::clamp(x, 0, kEnemyEntryColumns - 1)));
    enemy->AwaitEntry();
  }
  enemy->SetHp(hp);
  enemy->id = enemyIDNum;
  enemys.emplace_back(enemy);
  return enemy;
}

void EnemyManager::RemoveEnemy(EnemyItem& enemyItem) {
  const auto it = std::find_if(
      enemys.begin(), enemys.end(),
      [&enemyItem](const engine::Ref<EnemyItem>& entry) { return entry == &enemyItem; });
  if (it != enemys.end()) enemys.erase(it);
  runtime().Destroy(enemyItem.gameObject());
}

EnemyItem* EnemyManager::GetEnemyByID(int id) const {
  for (const auto& entry : enemys)
    if (EnemyItem* enemy = entry.Get(); enemy && enemy->id == id) return enemy;
  return nullptr;
}

int EnemyManager::DayRestarted() {
  std::vector<engine::Ref<EnemyItem>> leaving;
  for (const auto& entry : enemys) {
    EnemyItem* enemy = entry.Get();
    if (!enemy) continue;
    enemy->StartHunting();
    enemy->unreachableRestarts = enemy->CanReachColony() ? 0 : enemy->unreachableRestarts + 1;
    if (enemy->unreachableRestarts >= kEnemyRestartsBeforeLeaving) leaving.push_back(entry);
  }
  for (const auto& entry : leaving)
    if (EnemyItem* enemy = entry.Get()) LeaveNest(*enemy);
  return static_cast<int>(leaving.size());
}

void EnemyManager::LeaveNest(EnemyItem& enemyItem) {
  engine::Log::Info(
      fmt::format("enemy {} found no way to the colony and left the nest", enemyItem.id));
  if (NestNews* news = NestNews::Live())
    if (const ui::LanguageManager* language = ui::LanguageManager::Instance())
      news->Post(language->GetText("ENEMY_LEFT_NEST"));
  RemoveEnemy(enemyItem);
}

const AntCells& EnemyManager::AntCellsNow() {
  const std::uint64_t frame = runtime().FrameCount();
  if (!antCellsKept_ || antCellsFrame_ != frame) {
    const ants::AntManager* roster = ants::AntManager::Instance();
    antCells_ = roster ? CollectAntCells(*roster) : AntCells{};
    antCellsFrame_ = frame;
    antCellsKept_ = true;
  }
  return antCells_;
}

void EnemyManager::Awake() {
  if (CheckInstance())
    frame::SaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kEnemies));
}

void EnemyManager::Save() {
  Save(runtime().Store());
}

bool EnemyManager::Load() {
  return Load(runtime().Store());
}

void EnemyManager::Save(engine::KeyValueStore& store) const {
  engine::Json list = engine::Json::array();
  for (const auto& entry : enemys) {
    const EnemyItem* enemy = entry.Get();
    if (!enemy) continue;
    engine::Json record = ToJson({enemy->id, enemy->X, enemy->Y, enemy->hp(),
                                  enemy->enemyType ? types::ToInt(enemy->enemyType->type) : 0});
    if (enemy->hunting()) record[kHuntMember] = enemy->unreachableRestarts;
    list.push_back(std::move(record));
  }
  store.SetString(kEnemyDataKey, engine::WriteJson(list));
  store.SetInt(kEnemyIdCountKey, enemyIdCount);
}

bool EnemyManager::Load(const engine::KeyValueStore& store) {
  // Everything is read and checked before the list is touched, so a refused load leaves the
  // new game's empty nest behind.
  const std::optional<std::string> data = store.GetStringOpt(kEnemyDataKey);
  const std::optional<std::int32_t> storedCount = store.GetInt(kEnemyIdCountKey);
  if (!data) return Refuse(fmt::format("{} is missing", kEnemyDataKey));
  if (!storedCount) return Refuse(fmt::format("{} is missing", kEnemyIdCountKey));
  std::string error;
  std::vector<std::optional<int>> hunts;
  const auto records = ReadItemSerialList(
      *data, kEnemyDataKey, types::IsEnemyType, &error, [&hunts](const engine::Json& element) {
        hunts.push_back(ReadHunt(element, engine::GetInt32(element, "ID").value_or(0)));
      });
  if (!records) return Refuse(fmt::format("{} cannot be read: {}", kEnemyDataKey, error));
  const std::optional<std::int32_t> count = NextIdAfterLoad(*storedCount, *records, kEnemyDataKey);
  if (!count) return Refuse(fmt::format("{} leaves no id for new enemies", kEnemyDataKey));

  for (const auto& entry : enemys)
    if (EnemyItem* enemy = entry.Get()) runtime().Destroy(enemy->gameObject());
  enemys.clear();
  for (std::size_t i = 0; i < records->size(); ++i) {
    const types::EnemySerialProperty& record = (*records)[i];
    EnemyItem* enemy =
        AddEnemy(static_cast<EnemyType>(record.TYPE), record.X, record.Y, record.ID, record.HP);
    if (enemy && i < hunts.size() && hunts[i]) {
      enemy->StartHunting();
      enemy->unreachableRestarts = *hunts[i];
    }
  }
  enemyIdCount = *count;
  return true;
}

}  // namespace nest
