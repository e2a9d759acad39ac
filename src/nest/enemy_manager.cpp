#include "nest/enemy_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/id_counter.h"
#include "frame/save_load_manager.h"
#include "nest/item_serial_property.h"
#include "nest/nest_news.h"
#include "nest/nest_targets_link.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace nest {

namespace {

namespace types = Assets::GameScript::Items::EnemyType;

bool Refuse(const std::string& reason) {
  engine::Log::Warning("the nest's enemies are not loaded: " + reason);
  return false;
}

}  // namespace

void EnemyManager::Start() {
  if (NestTargetsLink* link = LinkNestTargets(runtime())) link->enemies = this;
}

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
  if (CheckInstance()) frame::SaveLoadManager::Join(*this, frame::PartOf(*this, "EnemyManager"));
}

void EnemyManager::Save() {
  Save(runtime().Store());
}

bool EnemyManager::Load() {
  return Load(runtime().Store());
}

void EnemyManager::Save(engine::KeyValueStore& store) const {
  std::vector<types::EnemySerialProperty> records;
  records.reserve(enemys.size());
  for (const auto& entry : enemys) {
    const EnemyItem* enemy = entry.Get();
    if (!enemy) continue;
    records.push_back({enemy->id, enemy->X, enemy->Y, enemy->hp(),
                       enemy->enemyType ? types::ToInt(enemy->enemyType->type) : 0});
  }
  store.SetString(kEnemyDataKey, WriteItemSerialList(records));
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
  const auto records = ReadItemSerialList(*data, kEnemyDataKey, types::IsEnemyType, &error);
  if (!records) return Refuse(fmt::format("{} cannot be read: {}", kEnemyDataKey, error));
  const std::optional<std::int32_t> count = NextIdAfterLoad(*storedCount, *records, kEnemyDataKey);
  if (!count) return Refuse(fmt::format("{} leaves no id for new enemies", kEnemyDataKey));

  for (const auto& entry : enemys)
    if (EnemyItem* enemy = entry.Get()) runtime().Destroy(enemy->gameObject());
  enemys.clear();
  for (const types::EnemySerialProperty& record : *records)
    AddEnemy(static_cast<EnemyType>(record.TYPE), record.X, record.Y, record.ID, record.HP);
  enemyIdCount = *count;
  return true;
}

}  // namespace nest
