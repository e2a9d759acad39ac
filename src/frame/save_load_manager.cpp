/*
 * Decides at the nest's start between continuing and a new game, and writes the nest back as
 * numbered generations. With "StarMode" 1, Start tries the first candidate; one that fails to load
 * is set aside and the scene is loaded again, so the next attempt meets freshly built managers.
 * What such an attempt learned travels through the store under the load trail and the save notice
 * keys. Update watches the colony's day and keeps a day-start copy, which RestoreDayStart can turn
 * into the newest generation. Once gameOver_ is set, Save and the daily snapshot do nothing.
 */
#include "frame/save_load_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "frame/user_manager.h"
#include "map/enemy_crops_manager.h"
#include "nest/building_manager.h"
#include "nest/ctrl_show_wng_msg.h"
#include "nest/day_manager.h"
#include "nest/enemy_manager.h"
#include "nest/food_manager.h"
#include "terrain/nearest_walkable.h"
#include "terrain/soil_manager.h"

namespace frame {
namespace {

/// A part whose manager is T: saves and loads through T's own Save/Load on the store given.
template <class T>
SaveLoadManager::Part PartOf(std::string name) {
  // The manager is looked up at each call and not captured, so the part holds no pointer that
  // could outlive it. When there is none, save leaves its keys in the store as they were.
  return {std::move(name),
          [](engine::KeyValueStore& store) {
            if (T* manager = T::Instance()) manager->Save(store);
          },
          [](const engine::KeyValueStore& store) {
            // A scene without this manager has nothing of it to load.
            T* manager = T::Instance();
            return !manager || manager->Load(store);
          }};
}

/// The same for managers that are looked up without the "is nothing" log line.
template <class T>
SaveLoadManager::Part QuietPartOf(std::string name) {
  return {std::move(name),
          [](engine::KeyValueStore& store) {
            engine::Runtime* runtime = engine::Runtime::Running();
            if (T* manager = runtime ? runtime->FindObjectOfType<T>() : nullptr)
              manager->Save(store);
          },
          [](const engine::KeyValueStore& store) {
            // No running runtime is treated like a scene without the manager: the load counts as
            // done.
            engine::Runtime* runtime = engine::Runtime::Running();
            T* manager = runtime ? runtime->FindObjectOfType<T>() : nullptr;
            return !manager || manager->Load(store);
          }};
}

std::string ClockText(std::int64_t utcMillis) {
  const engine::LocalTime t = engine::ToLocalTime(utcMillis);
  return fmt::format("{:02}:{:02}", t.hour, t.minute);
}

// The newest generation found damaged during this start, across the reloads it asks for.
std::optional<std::int64_t> Trail(const engine::KeyValueStore& store) {
  const auto text = store.GetStringOpt(kLoadTrailKey);
  if (!text) return std::nullopt;
  // from_chars leaves this 0 when the text does not start with a number that fits, so a malformed
  // trail still counts as a trail.
  std::int64_t seq = 0;
  std::from_chars(text->data(), text->data() + text->size(), seq);
  return seq;
}

void RaiseTrail(engine::KeyValueStore& store, std::int64_t seq) {
  // The trail never falls: with 7 stored, damage at 5 leaves 7 and damage at 9 makes it 9. That
  // keeps the newest loss on record over several reloads.
  store.SetString(kLoadTrailKey, std::to_string(std::max(seq, Trail(store).value_or(0))));
}

}  // namespace

// Save, Load and SaveDayStart all walk this list, so what is written in one order is read back in
// the same one.
std::vector<SaveLoadManager::Part> SaveLoadManager::NestParts() {
  // The design's order: resources, ants, soil, enemies (with their colonies), food, buildings,
  // the day. The soil comes before food and enemies, which look at the cells around them.
  return {PartOf<UserManager>("UserManager"), PartOf<ants::AntManager>("AntManager"),
          PartOf<terrain::SoilManager>("SoilManager"), PartOf<nest::EnemyManager>("EnemyManager"),
          // The enemy colonies' keys come right after the nest enemies' own; a nest built
          // without the colonies has none to load.
          PartOf<map::EnemyCropsManager>("EnemyCropsManager"),
          PartOf<nest::FoodManager>("FoodManager"),
          QuietPartOf<nest::BuildingManager>("BuildingManager"),
          QuietPartOf<nest::DayManager>("DayManager")};
}

void SaveLoadManager::Start() {
  engine::KeyValueStore& store = runtime().Store();
  if (store.GetInt("StarMode", 0) == 1) {
    // False means the scene has been asked to load again; the notice, the day and the colonies are
    // then left to the next start.
    if (!LoadNewestGeneration()) return;
  } else {
    ResetSaveData();
    // A new colony's first day starts now.
    WriteDayStartSnapshot();
  }
  TellNotice();
  // Keeps Update from taking a copy in the middle of a continued day: after loading day 12 the
  // next copy is taken when the count turns 13.
  if (const UserManager* user = UserManager::Instance()) snapshotDay_ = user->dayCount();
  if (map::EnemyCropsManager* colonies = map::EnemyCropsManager::Instance()) {
    colonies->StartAddCrops();
    colonies->StartDo();
  }
}

bool SaveLoadManager::LoadNewestGeneration() {
  engine::KeyValueStore& store = runtime().Store();
  std::int64_t damaged = -1;
  std::vector<SaveCandidate> candidates = FindSaveCandidates(store, &damaged);
  // Recorded before anything is loaded, so the finding is not lost if this attempt ends in a
  // reload.
  if (damaged >= 0) RaiseTrail(store, damaged);
  if (candidates.empty()) {
    StartAfresh();
    return false;
  }
  const SaveCandidate& chosen = candidates.front();
  const bool repaired = chosen.source != kSealKey;
  // Load reads the game's own keys, so a generation found anywhere but under the seal key has to
  // be written over them first.
  if (repaired) RestoreGeneration(store, chosen.generation);
  if (!Load()) {
    // Checked and found wanting: set it aside whole and take the next one on a fresh nest.
    engine::Log::Warning(fmt::format("the saved generation {} does not load: it is set aside",
                                     chosen.generation.seq));
    // The trail goes up before the candidate is set aside, and one flush covers both. Without it
    // the next start would load an older generation with no sign that a newer one was lost.
    RaiseTrail(store, chosen.generation.seq);
    SetAsideCandidate(store, chosen);
    store.Flush();
    runtime().LoadScene("main");
    return false;
  }
  FreeTheQueen();
  const auto trail = Trail(store);
  if (trail) {
    // A trail of 9 with generation 8 loaded means a newer save was lost, so the player gets the
    // "older" notice with the day and time of 8. A trail of 8 with generation 8 loaded means the
    // same save was recovered from another copy: nothing was lost, and a log line is enough.
    if (*trail > chosen.generation.seq) {
      engine::Log::Warning(fmt::format("the colony is back as of generation {} (day {}, {})",
                                       chosen.generation.seq, chosen.generation.day,
                                       ClockText(chosen.generation.savedAt)));
      store.SetString(kSaveNoticeKey, fmt::format("older\t{}\t{}", chosen.generation.day,
                                                  ClockText(chosen.generation.savedAt)));
    } else {
      engine::Log::Info(
          fmt::format("the saved generation {} was repaired from its copy", chosen.generation.seq));
    }
    store.DeleteKey(kLoadTrailKey);
  }
  // A store from before generations gets its first seal; a repaired one is written back.
  if (chosen.unsealed) CommitGeneration(store, kNestTag, runtime().wallClock().NowUtcMillis());
  // Loading an intact, sealed generation with no trail has changed nothing in the store, so it
  // skips the flush.
  if (chosen.unsealed || repaired || trail) store.Flush();
  return true;
}

void SaveLoadManager::StartAfresh() {
  engine::KeyValueStore& store = runtime().Store();
  // A trail shows that damaged data was met, as opposed to no data at all. That data has to be
  // copied away here, before ResetSaveData deletes the game's keys.
  if (store.HasKey(kLoadTrailKey)) {
    const std::string kept = KeepUnreadableData(store, runtime().wallClock().NowUtcMillis());
    engine::Log::Error(
        fmt::format("no saved generation can be read: a new game starts; the "
                    "unreadable data is kept in {}",
                    kept));
    store.SetString(kSaveNoticeKey, "unreadable\t" + kept);
    store.DeleteKey(kLoadTrailKey);
  } else {
    // The reload after a game over, or a store that never held a colony.
    engine::Log::Warning("there is no saved nest to load: starting a new game");
  }
  ResetSaveData();
  // Makes the next start take the new-game branch. Left at 1, it would find no candidate again and
  // reload the scene without end.
  store.SetInt("StarMode", 0);
  store.Flush();
  runtime().LoadScene("main");
}

void SaveLoadManager::FreeTheQueen() {
  ants::AntManager* roster = ants::AntManager::Instance();
  terrain::SoilManager* soil = terrain::SoilManager::Instance();
  if (!roster || !soil) return;
  for (const auto& entry : roster->ants) {
    ants::AntItem* ant = entry.Get();
    if (!ant || ant->kind() != ants::AntTypeS::Quene) continue;
    const auto cell = terrain::NearestWalkable(soil->map, ant->X, ant->Y);
    // She stays put when no walkable cell is found or the nearest one is her own. The search ends
    // at the first living queen either way.
    if (!cell || (cell->first == ant->X && cell->second == ant->Y)) return;
    engine::Log::Warning(
        fmt::format("antData: the queen stands in soil at ({}, {}): she steps "
                    "out to ({}, {})",
                    ant->X, ant->Y, cell->first, cell->second));
    // The cell and the object's position change together, so she is drawn where the grid has her.
    ant->X = cell->first;
    ant->Y = cell->second;
    ant->gameObject().SetLocalPosition(terrain::CellPosition(ant->X, ant->Y));
    return;
  }
}

void SaveLoadManager::TellNotice() {
  engine::KeyValueStore& store = runtime().Store();
  const auto notice = store.GetStringOpt(kSaveNoticeKey);
  if (!notice) return;
  // Removed before it is shown, so a later start does not tell the same notice again.
  store.DeleteKey(kSaveNoticeKey);
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = notice->find('\t', from);
    fields.push_back(notice->substr(from, tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  engine::Guarded("save notice", [&] {
    // The field count is checked along with the word: "older\t12\t08:05" splits into three fields
    // and passes 12 and 08:05 to the message, while an "older" with no time shows nothing.
    if (fields[0] == "older" && fields.size() == 3)
      nest::ShowNotice(*this, "SAVE_OLDER_USED", fields[1], fields[2]);
    else if (fields[0] == "unreadable" && fields.size() == 2)
      nest::ShowNotice(*this, "SAVE_UNREADABLE_KEPT", fields[1]);
  });
}

engine::StoreFailure SaveLoadManager::Save() {
  // Answers none although nothing was written, so leaving the nest after a game over is not
  // reported as a failed save.
  if (gameOver_) {
    engine::Log::Info("the colony has lost its queen: the nest is not saved");
    return engine::StoreFailure::none;
  }
  engine::KeyValueStore& store = runtime().Store();
  for (const Part& part : NestParts()) part.save(store);
  // Has to follow the loop, because the generation is made from the values the parts have just
  // written.
  CommitGeneration(store, kNestTag, runtime().wallClock().NowUtcMillis());
  if (store.Flush()) return engine::StoreFailure::none;
  const engine::StoreFailure why = store.LastFailure();
  // A failed flush may have no recorded cause; passing none on would read as success, so it
  // becomes other.
  return why == engine::StoreFailure::none ? engine::StoreFailure::other : why;
}

bool SaveLoadManager::Load() {
  const engine::KeyValueStore& store = runtime().Store();
  for (const Part& part : NestParts()) {
    // Stops at the first part that fails, when the managers before it already hold loaded values.
    // The nest is then a mixture, which is why the caller reloads the scene before trying another
    // generation.
    if (!part.load(store)) {
      engine::Log::Warning("the saved nest has no readable " + part.name + " data");
      return false;
    }
  }
  return true;
}

void SaveLoadManager::ResetSaveData() {
  engine::KeyValueStore& store = runtime().Store();
  for (const char* key : kNestResetKeys) store.DeleteKey(key);
  ForgetGenerations(store);
  store.Flush();
}

void SaveLoadManager::GameOver() {
  // Makes the deletion last: without the flag, the save on leaving the nest would write the dead
  // colony back.
  gameOver_ = true;
  ResetSaveData();
}

engine::StoreFailure SaveLoadManager::SaveDayStart() {
  engine::KeyValueStore& store = runtime().Store();
  // The managers write into a scratch store, so the game's own keys keep the last real save.
  engine::MemoryStore scratch;
  for (const Part& part : NestParts()) part.save(scratch);
  // The number comes from the game's store, since the scratch store starts empty and knows of no
  // earlier generation.
  Generation copy = CaptureGeneration(scratch, NextGenerationSeq(store), kDayStartTag,
                                      runtime().wallClock().NowUtcMillis());
  store.SetString(kDayStartKey, EncodeGeneration(copy));
  if (store.Flush()) return engine::StoreFailure::none;
  const engine::StoreFailure why = store.LastFailure();
  return why == engine::StoreFailure::none ? engine::StoreFailure::other : why;
}

std::optional<Generation> SaveLoadManager::DayStart() const {
  const auto text = runtime().Store().GetStringOpt(kDayStartKey);
  if (!text) return std::nullopt;
  std::string why;
  auto copy = DecodeGeneration(*text, &why);
  if (!copy) engine::Log::Warning(fmt::format("{} is damaged: {}", kDayStartKey, why));
  return copy;
}

bool SaveLoadManager::RestoreDayStart() {
  auto copy = DayStart();
  if (!copy) return false;
  engine::KeyValueStore& store = runtime().Store();
  RestoreGeneration(store, *copy);
  // Restored, it becomes the newest generation, so that a later damage falls back to it.
  CommitGeneration(store, kDayStartTag, copy->savedAt);
  store.SetInt("StarMode", 1);
  store.Flush();
  // Lifts the ban GameOver put on saving, as the colony is being brought back.
  gameOver_ = false;
  runtime().LoadScene("main");
  return true;
}

void SaveLoadManager::ForgetDayStart() {
  runtime().Store().DeleteKey(kDayStartKey);
  runtime().Store().Flush();
}

void SaveLoadManager::Update() {
  const UserManager* user = UserManager::Instance();
  if (!user || user->dayCount() == snapshotDay_ || gameOver_) return;
  // Moved on before the attempt, whatever its result: a copy that fails is not retried at each
  // Update but waits for the next change of day.
  snapshotDay_ = user->dayCount();
  WriteDayStartSnapshot();
}

void SaveLoadManager::WriteDayStartSnapshot() {
  if (gameOver_) return;
  const engine::StoreFailure why = SaveDayStart();
  if (why != engine::StoreFailure::none)
    engine::Log::Warning(fmt::format("saveDayStart: the day-start copy could not be kept ({})",
                                     static_cast<int>(why)));
}

std::string SaveLoadManager::EncodeDataPackString(const engine::DataPackRecord& record) const {
  return engine::EncodeDataPackString(record);
}

std::optional<engine::DataPackRecord> SaveLoadManager::DecodeDataPackString(
    const std::string& text) const {
  return engine::DecodeDataPackString(text);
}

}  // namespace frame
