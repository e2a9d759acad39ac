#include "frame/save_load_manager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>

#include "engine/json_record.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "frame/load_checks.h"
#include "frame/save_hooks.h"
#include "frame/save_recovery.h"

namespace frame {
namespace {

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

SaveLoadManager* SaveLoadManager::Join(engine::Component& manager, SavePart part) {
  SaveLoadManager* saver = manager.runtime().FindObjectOfType<SaveLoadManager>();
  return saver && saver->parts_.Add(std::move(part)) ? saver : nullptr;
}

void SaveLoadManager::Start() {
  parts_.ReportMissing("the nest's save");
  engine::KeyValueStore& store = runtime().Store();
  if (store.GetInt("StarMode", 0) == 1) {
    if (!LoadNewestGeneration()) return;
  } else {
    ResetSaveData();
    // A new colony's first day starts now.
    WriteDayStartSnapshot();
  }
  TellNotice();
  if (const auto day = colonyDay ? colonyDay() : std::nullopt) snapshotDay_ = *day;
  // The enemy-colony timer starts and the raids under way resume.
  for (const SavePart& part : parts_.InOrder())
    if (part.started) part.started();
}

bool SaveLoadManager::LoadNewestGeneration() {
  engine::KeyValueStore& store = runtime().Store();
  std::int64_t damaged = -1;
  std::vector<SaveCandidate> candidates = FindSaveCandidates(store, &damaged);
  if (damaged >= 0) RaiseTrail(store, damaged);
  // The last line of defence: the copy kept outside the store.
  if (candidates.empty())
    if (auto kept = BackupGeneration(store))
      candidates.push_back({std::move(*kept), kBackupSource});
  if (candidates.empty()) {
    StartAfresh();
    return false;
  }
  const SaveCandidate& chosen = candidates.front();
  const bool repaired = chosen.source != kSealKey;
  if (repaired) RestoreGeneration(store, chosen.generation);
  // What an earlier load left behind is not this load's.
  TakeNoticedChanges();
  engine::TakeKeysWithElementsLeftOut();
  if (!Load()) {
    // Checked and found wanting: set it aside whole and take the next one on a fresh nest.
    engine::Log::Warning(fmt::format("the saved generation {} does not load: it is set aside",
                                     chosen.generation.seq));
    RaiseTrail(store, chosen.generation.seq);
    SetAsideCandidate(store, chosen);
    if (chosen.source == kBackupSource) ForgetBackup(store);
    store.Flush();
    runtime().LoadScene("main");
    return false;
  }
  // What a part settles once the whole nest is back (the queen steps out of the soil).
  for (const SavePart& part : parts_.InOrder())
    if (part.loaded) part.loaded();
  const auto trail = Trail(store);
  const std::string when =
      fmt::format("{}\t{}", chosen.generation.day, ClockText(chosen.generation.savedAt));
  if (chosen.source == kBackupSource) {
    engine::Log::Warning(fmt::format("the colony is back from the backup (generation {}, day {})",
                                     chosen.generation.seq, chosen.generation.day));
    store.SetString(kSaveNoticeKey, fmt::format("backup\t{}\t{}", chosen.generation.day,
                                                TimeLeftText(chosen.generation)));
  } else if (trail && *trail > chosen.generation.seq) {
    engine::Log::Warning(fmt::format("the colony is back as of generation {} (day {}, {})",
                                     chosen.generation.seq, chosen.generation.day,
                                     ClockText(chosen.generation.savedAt)));
    store.SetString(kSaveNoticeKey, "older\t" + when);
  } else if (trail || repaired) {
    // Mended from a whole copy of the very save: nothing is lost, but the player hears of it.
    engine::Log::Info(
        fmt::format("the saved generation {} was repaired from its copy", chosen.generation.seq));
    store.SetString(kSaveNoticeKey, "repaired\t" + when);
  }
  if (trail) store.DeleteKey(kLoadTrailKey);
  // Values the player would notice that the checks changed are told in one line too.
  for (const std::string& key : engine::TakeKeysWithElementsLeftOut()) NoteNoticedChange(key);
  if (const std::vector<std::string> changed = TakeNoticedChanges(); !changed.empty()) {
    const std::string previous = store.GetString(kSaveNoticeKey);
    store.SetString(kSaveNoticeKey, (previous.empty() ? "" : previous + "\n") + "mended\t" +
                                        fmt::format("{}", fmt::join(changed, ",")));
  }
  // A store from before generations gets its first seal; a repaired one is written back.
  if (chosen.unsealed) CommitGeneration(store, kNestTag, runtime().wallClock().NowUtcMillis());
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

void SaveLoadManager::TellNotice() {
  engine::KeyValueStore& store = runtime().Store();
  const auto notice = store.GetStringOpt(kSaveNoticeKey);
  if (!notice) return;
  store.DeleteKey(kSaveNoticeKey);
  TellSaveNotice(*this, *notice);
}

engine::StoreFailure SaveLoadManager::Save(bool keepBackup) {
  if (gameOver_) {
    engine::Log::Info("the colony has lost its queen: the nest is not saved");
    return engine::StoreFailure::none;
  }
  engine::KeyValueStore& store = runtime().Store();
  for (const SavePart& part : parts_.InOrder()) part.save(store);
  const Generation saved = CommitGeneration(store, kNestTag, runtime().wallClock().NowUtcMillis());
  const engine::StoreFailure why = FlushSave(store);
  if (why == engine::StoreFailure::none && keepBackup) KeepBackup(store, saved.seq);
  return why;
}

void SaveLoadManager::Autosave(bool keepBackup) {
  if (gameOver_) return;
  playedSinceSave_ = 0;
  if (const engine::StoreFailure why = Save(keepBackup); why != engine::StoreFailure::none)
    TellSaveFailed(*this, why);
}

bool SaveLoadManager::Load() {
  const engine::KeyValueStore& store = runtime().Store();
  for (const SavePart& part : parts_.InOrder()) {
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
  ForgetBackup(store);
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
  for (const SavePart& part : parts_.InOrder()) part.save(scratch);
  Generation copy = CaptureGeneration(scratch, NextGenerationSeq(store), kDayStartTag,
                                      runtime().wallClock().NowUtcMillis());
  store.SetString(kDayStartKey, EncodeGeneration(copy));
  return FlushSave(store);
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
  // This nest stays over until the reload replaces it: nothing of the lost day is saved.
  runtime().LoadScene("main");
  return true;
}

void SaveLoadManager::ForgetDayStart() {
  runtime().Store().DeleteKey(kDayStartKey);
  runtime().Store().Flush();
}

void SaveLoadManager::Update() {
  if (gameOver_) return;
  const std::optional<std::int32_t> day = colonyDay ? colonyDay() : std::nullopt;
  if (day && *day != snapshotDay_) {
    // A new day: its starting point for Retry, and the whole colony saved as leaving saves it.
    snapshotDay_ = *day;
    WriteDayStartSnapshot();
    Autosave(true);
    return;
  }
  // Real time, counted only while the nest plays: a paused nest or an open question waits.
  if (runtime().clock().deltaTime() > 0) playedSinceSave_ += runtime().clock().unscaledDeltaTime();
  if (playedSinceSave_ >= kAutosaveSeconds) Autosave(false);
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
