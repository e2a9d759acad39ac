#include "nest/day_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ants/ant_manager.h"
#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/daily_colony.h"
#include "frame/load_checks.h"
#include "frame/panel_manager.h"
#include "frame/records.h"
#include "frame/saturated.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "services/advertisement_helper.h"
#include "ui/ctrl_show_wng_msg.h"

namespace nest {

using Assets::GameScript::Items::EnemyType::EnemyType;

namespace {

// The saved form of a drawn wave: "kind:column" per enemy, joined by ";" (a data pack text holds
// no comma).
constexpr const char* kWaveDayEntry = "waveDay";
constexpr const char* kWaveEntry = "wave";

bool EnemiesInNest() {
  const EnemyManager* enemies = EnemyManager::Instance();
  if (!enemies) return false;
  for (const auto& enemy : enemies->enemys)
    if (enemy) return true;
  return false;
}

std::string WriteWave(const std::vector<WaveEntry>& wave) {
  std::string text;
  for (const WaveEntry& entry : wave) {
    if (!text.empty()) text += ';';
    text +=
        fmt::format("{}:{}", Assets::GameScript::Items::EnemyType::ToInt(entry.type), entry.column);
  }
  return text;
}

std::optional<std::vector<WaveEntry>> ReadWave(std::string_view text) {
  std::vector<WaveEntry> wave;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view item = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int kind = 0, column = 0;
    const auto [kindEnd, kindError] = std::from_chars(item.data(), item.data() + colon, kind);
    const auto [columnEnd, columnError] =
        std::from_chars(item.data() + colon + 1, item.data() + item.size(), column);
    if (kindError != std::errc() || kindEnd != item.data() + colon || columnError != std::errc() ||
        columnEnd != item.data() + item.size())
      return std::nullopt;
    if (!Assets::GameScript::Items::EnemyType::IsEnemyType(kind) || column < 0 ||
        column >= kEnemyEntryColumns)
      return std::nullopt;
    wave.push_back({static_cast<EnemyType>(kind), column});
  }
  return wave;
}

}  // namespace

void DayManager::SetLastDayTime(std::int32_t value) {
  lastDayTime_ = value;
  if (engine::GameObject* button = timeExtensionBtn.Get())
    button->SetActive(value < kExtensionOfferBelow);
  if (engine::Label* label = lastTimeText.Get())
    label->text = fmt::format("{:02}:{:02}", value / 60, value % 60);
  if (value > kWaveWarningSeconds && wavePlan_.empty()) bannerChecked_ = false;
  if (waveAnnounced() && !bannerChecked_) {
    // The banner's moment: the wave is drawn now unless enemies are left, in which case the day
    // will start over and nothing is drawn.
    bannerChecked_ = true;
    if (!EnemiesInNest()) PlanWave();
  }
}

bool DayManager::waveAnnounced() const {
  return lastDayTime_ > 0 && lastDayTime_ <= kWaveWarningSeconds;
}

const std::vector<WaveEntry>& DayManager::PlanWave() {
  const frame::UserManager* user = frame::UserManager::Instance();
  if (!user) return wavePlan_;
  const std::int32_t day = user->dayCount();
  if (wavePlanDay_ == day && static_cast<std::int32_t>(wavePlan_.size()) == std::max(day, 0))
    return wavePlan_;
  // Today's colony draws each day's wave from the date and the day alone, so every player of
  // that date meets it, whatever play drew before.
  std::optional<engine::Random> daily;
  if (user->isDaily()) daily = frame::DailyStream(user->dailyDate(), "wave", day);
  engine::Random& random = daily ? *daily : runtime().random();
  // Kind first, then column, enemy by enemy: the order in which the day's end draws them when
  // no wave was announced.
  wavePlan_.clear();
  for (std::int32_t i = 0; i < day; ++i) {
    const auto type = static_cast<EnemyType>(random.RandomInt(0, 3) * 3);
    wavePlan_.push_back({type, random.RandomInt(0, kEnemyEntryColumns)});
  }
  wavePlanDay_ = day;
  return wavePlan_;
}

void DayManager::Start() {
  SetLastDayTime(dayTime);
}

void DayManager::Update() {
  deltaTimeForIEnumerator += runtime().clock().deltaTime();
}

void DayManager::StartDayTime() {
  if (clockRunning()) return;
  clock_ = engine::StartRoutine(*this, DayTimeCoroutine());
}

bool DayManager::clockRunning() const {
  return clock_ && runtime().IsRoutineRunning(clock_);
}

engine::Routine DayManager::DayTimeCoroutine() {
  for (;;) {
    // The clock runs for the whole scene: a failing day's end must not stop it.
    engine::Guarded("day clock", [this] { Tick(); });
    co_await engine::WaitGame(0.1f);
  }
}

void DayManager::Tick() {
  // The routine looks about every tenth of a second, and one look takes off at most one second:
  // after a single frame of 2.5 seconds the clock goes from 100 to 99.
  if (deltaTimeForIEnumerator < 1) return;
  deltaTimeForIEnumerator = 0;  // the excess over one second is dropped
  SetLastDayTime(lastDayTime_ - 1);
  if (lastDayTime_ <= 0) {
    // Restarted before the day's end is worked out, so a DayLeave that returns early or fails
    // still leaves a full day on the clock.
    SetLastDayTime(dayTime);
    DayLeave();
  }
}

void DayManager::DayLeave() {
  EnemyManager& enemies = EnemyManager::Require();
  bannerChecked_ = false;
  if (EnemiesInNest()) {
    ui::ShowWarning(*this, "EXIST_ENEMY");
    // Nothing was drawn for this day's banner; a plan kept from before goes too, so the retried
    // day draws its wave afresh at its own banner.
    wavePlan_.clear();
    wavePlanDay_ = 0;
    restartsInARow_ = frame::SaturatedAdd(restartsInARow_, 1);
    DayReport report;
    report.restarted = true;
    for (const auto& entry : enemies.enemys)
      if (const EnemyItem* enemy = entry.Get())
        report.enemiesLeft.push_back({enemy->X, enemy->Y, enemy->waitingEntry()});
    // The enemies left now come for the colony; one that can reach no ant leaves in the end.
    enemies.DayRestarted();
    Report(std::move(report));
    return;
  }
  restartsInARow_ = 0;
  frame::UserManager& user = frame::UserManager::Require();
  const std::int32_t day = user.dayCount();
  // Today's colony sends its date's wave also when no banner drew it.
  if (user.isDaily()) PlanWave();
  if (wavePlanDay_ == day && static_cast<std::int32_t>(wavePlan_.size()) == day) {
    // The announced wave comes as it was shown.
    const std::vector<WaveEntry> wave = std::move(wavePlan_);
    wavePlan_.clear();
    for (const WaveEntry& entry : wave) enemies.AddEnemyAt(entry.type, entry.column);
  } else {
    for (std::int32_t i = 0; i < day; ++i)
      enemies.AddEnemy(static_cast<EnemyType>(runtime().random().RandomInt(0, 3) * 3));
  }
  wavePlanDay_ = 0;
  user.SetDayCount(frame::SaturatedAdd(day, 1));
  DayReport report;
  report.comingWave = std::max(day, 0);
  Report(std::move(report));
}

void DayManager::Report(DayReport report) {
  frame::UserManager& user = frame::UserManager::Require();
  const ants::AntManager* roster = ants::AntManager::Instance();
  std::int32_t colony = 0;
  if (roster)
    for (const auto& ant : roster->ants)
      if (ant) ++colony;
  report.tally = user.tally;
  if (report.restarted) {
    report.day = user.dayCount();
  } else {
    // The day that ended is the one before the day now begun.
    report.day = std::max(1, user.dayCount() - 1);
    user.history.Add({report.day, colony, user.foodCount(), user.tally.killed});
    user.tally = {};
    user.tally.waveCame = report.comingWave;
  }
  const std::int64_t kills = user.history.TotalKills() + (report.restarted ? user.tally.killed : 0);
  frame::NoteGame(runtime().Store(),
                  {std::max(0, user.dayCount() - 1), colony,
                   static_cast<std::int32_t>(
                       std::min<std::int64_t>(kills, std::numeric_limits<std::int32_t>::max()))},
                  user.history);
  lastReport_ = report;
  if (onDayEnded) onDayEnded(report);
}

void DayManager::ExtensionTime() {
  // The callbacks run later, so they hold a checked reference and do nothing once the manager is
  // gone.
  engine::Ref<DayManager> self(this);
  services::AdvertisementHelper helper(
      [self] {
        if (DayManager* day = self.Get())
          day->SetLastDayTime(frame::SaturatedAdd(day->lastDayTime(), dayTime));
      },
      [self] {
        if (DayManager* day = self.Get()) ui::ShowWarning(*day, "ADS_EXHAUSTED");
      });
  helper.ShowRewardedAd();
}

void DayManager::Escape() {
  frame::PanelManager::Require().BackKey();
}

void DayManager::Awake() {
  if (CheckInstance()) frame::SaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kDay));
}

void DayManager::Save() {
  Save(runtime().Store());
}

bool DayManager::Load() {
  return Load(runtime().Store());
}

void DayManager::Save(engine::KeyValueStore& store) const {
  engine::DataPackRecord record;
  record.Add("lastDayTime", lastDayTime_);
  // A save in the banner's seconds keeps the wave it announced, so the wave that comes after a
  // trip to the map is the one that was shown.
  if (!wavePlan_.empty()) {
    record.Add(kWaveDayEntry, wavePlanDay_);
    record.Add(kWaveEntry, WriteWave(wavePlan_));
  }
  store.SetString(kDayManagerKey, engine::EncodeDataPackString(record));
}

void DayManager::RestoreWave(const engine::DataPackRecord& record, std::int32_t left) {
  wavePlan_.clear();
  wavePlanDay_ = 0;
  // Saved in the banner's seconds, its moment is past: the wave was drawn then (and comes back
  // here), or enemies were left and it is drawn at the day's end.
  bannerChecked_ = left > 0 && left <= kWaveWarningSeconds;
  const auto day = record.GetInt(kWaveDayEntry);
  const auto text = record.GetString(kWaveEntry);
  if (!day || !text) return;
  const auto wave = ReadWave(*text);
  const frame::UserManager* user = frame::UserManager::Instance();
  if (!wave || !user || *day != user->dayCount() ||
      static_cast<std::int32_t>(wave->size()) != *day) {
    engine::Log::Warning("the saved coming wave does not fit the day: it is drawn anew");
    return;
  }
  wavePlan_ = *wave;
  wavePlanDay_ = *day;
}

bool DayManager::Load(const engine::KeyValueStore& store) {
  const auto record = engine::DecodeDataPackString(store.GetString(kDayManagerKey, ""));
  const auto value = record ? record->GetInt("lastDayTime") : std::nullopt;
  if (!value) {
    engine::Log::Warning("the saved day clock cannot be read");
    return false;
  }
  RestoreWave(*record, *value);
  // Extensions take the time left above a day's length; more than they can give is damage,
  // and the day starts over in full.
  std::int32_t left = *value;
  if (left > kMostDayTime) {
    engine::Log::Warning(fmt::format("{}: lastDayTime {} is outside 0 to {}: {} is used",
                                     kDayManagerKey, left, kMostDayTime, dayTime));
    frame::NoteNoticedChange("lastDayTime");
    left = dayTime;
  }
  SetLastDayTime(frame::ClampStored(left, 0, kMostDayTime, kDayManagerKey, "lastDayTime"));
  return true;
}

}  // namespace nest
