#include "frame/user_manager.h"

#include <limits>
#include <optional>

#include <string>

#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/daily_colony.h"
#include "frame/load_checks.h"
#include "frame/saturated.h"
#include "frame/save_load_manager.h"
#include "ui/language_manager.h"

namespace frame {
namespace {

void Show(const engine::Ref<engine::Label>& label, std::string text) {
  // A label that is absent or gone is skipped, so the setters also work without their labels.
  if (engine::Label* live = label.Get()) live->text = std::move(text);
}

// The texts; a nest without them has already been sent to the boot scene, so the localized
// labels keep what they show.
const ui::LanguageManager* Texts() {
  return ui::LanguageManager::Instance();
}

// The record's order is the stored order.
constexpr const char* kCounterKeys[] = {"foodCount", "foodLevel", "dayCount", "starCount",
                                        "soilCount"};
// Written after the counters, only by today's colony.
constexpr const char* kDailyDateEntry = "dailyDate";
// The colony's days, beside the counters.
constexpr const char* kHistoryEntry = "dayHistory";

}  // namespace

void UserManager::SetFoodCount(std::int32_t value) {
  if (tallying_)
    DayTally::Count(tally.foodGained, tally.foodSpent, std::int64_t{value} - _foodCount);
  _foodCount = value;
  Show(foodText, std::to_string(value));
}

void UserManager::SetSoilCount(std::int32_t value) {
  if (tallying_)
    DayTally::Count(tally.soilGained, tally.soilSpent, std::int64_t{value} - _soilCount);
  _soilCount = value;
  Show(soilText, std::to_string(value));
}

void UserManager::SetDayCount(std::int32_t value) {
  _dayCount = value;
  if (const ui::LanguageManager* texts = Texts()) {
    Show(dayText, texts->Format("DAY_COUNT", value));
    Show(advertisementPayText, texts->Format("STAR_UP", SaturatedMul(value, 10)));
  }
  RecordDailyBest();
}

void UserManager::SetDailyDate(std::string date) {
  dailyDate_ = std::move(date);
  ShowDaily();
  RecordDailyBest();
}

void UserManager::ShowDaily() {
  if (engine::GameObject* badge = dailyBadge.Get()) badge->SetActive(isDaily());
  Show(dailyDateText, dailyDate_);
}

void UserManager::RecordDailyBest() {
  // Days survived: the days whose wave came and found the queen alive.
  if (dailyDate_.empty() || _dayCount < 1) return;
  if (engine::KeyValueStore* store = runtime().store())
    frame::RecordDailyBest(*store, dailyDate_, _dayCount - 1);
}

void UserManager::SetStarCount(std::int32_t value) {
  if (tallying_)
    DayTally::Count(tally.starsGained, tally.starsSpent, std::int64_t{value} - _starCount);
  _starCount = value;
  Show(starText, std::to_string(value));
}

void UserManager::SetFoodLevel(std::int32_t value) {
  _foodLevel = value;
  Show(foodLevelText, "LV" + std::to_string(value));
  if (const ui::LanguageManager* texts = Texts())
    Show(foodUpPayText, texts->Format("STAR_PAY", SaturatedMul(value, 10)));
}

void UserManager::Awake() {
  // Replaces the base's registration on purpose: the first lookup finds this manager.
  if (!ui::LanguageManager::Instance()) runtime().LoadScene("setting");
  if (SaveLoadManager* saver = SaveLoadManager::Join(*this, PartOf(*this, part::kUser)))
    saver->colonyDay = [self = engine::Ref<UserManager>(this)]() -> std::optional<std::int32_t> {
      if (const UserManager* user = self.Get()) return user->dayCount();
      return std::nullopt;
    };
}

void UserManager::Start() {
  // Read before the counters, so the new colony's day 1 is the date's first entry. A continued
  // colony loads its own date over this.
  if (engine::KeyValueStore* store = runtime().store()) {
    if (auto date = store->GetStringOpt(kDailyStartKey)) {
      store->DeleteKey(kDailyStartKey);
      if (store->GetInt("StarMode", 0) != 1 && IsDateText(*date)) dailyDate_ = std::move(*date);
    }
  }
  ShowDaily();
  tallying_ = false;
  SetFoodCount(1000);
  SetFoodLevel(1);
  SetDayCount(1);
  SetStarCount(50);
  tallying_ = true;
  status = ControlStatus::food;
}

void UserManager::ChangeStatus(ControlStatus changeStatus) {
  status = changeStatus;
}

void UserManager::Save() {
  Save(runtime().Store());
}

bool UserManager::Load() {
  return Load(runtime().Store());
}

void UserManager::Save(engine::KeyValueStore& store) const {
  engine::DataPackRecord record;
  const std::int32_t values[] = {_foodCount, _foodLevel, _dayCount, _starCount, _soilCount};
  for (std::size_t i = 0; i < std::size(kCounterKeys); ++i) record.Add(kCounterKeys[i], values[i]);
  if (!dailyDate_.empty()) record.Add(kDailyDateEntry, dailyDate_);
  WriteTally(tally, record);
  if (!history.empty()) record.Add(kHistoryEntry, history.Write());
  store.SetString(kUserManagerKey, engine::EncodeDataPackString(record));
}

bool UserManager::Load(const engine::KeyValueStore& store) {
  const auto record = engine::DecodeDataPackString(store.GetString(kUserManagerKey));
  if (!record) {
    engine::Log::Warning("the colony's resources are not saved: \"UserManager\" is unreadable");
    return false;
  }
  std::int32_t values[std::size(kCounterKeys)] = {};
  for (std::size_t i = 0; i < std::size(kCounterKeys); ++i) {
    const auto value = record->GetInt(kCounterKeys[i]);
    if (!value) {
      engine::Log::Warning(std::string("the saved colony's resources lack ") + kCounterKeys[i]);
      return false;
    }
    values[i] = *value;
  }
  // Food level and day start at 1; the resources are never negative.
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  const std::int32_t lowest[] = {0, 1, 1, 0, 0};
  for (std::size_t i = 0; i < std::size(kCounterKeys); ++i)
    values[i] = ClampStored(values[i], lowest[i], kTop, kUserManagerKey, kCounterKeys[i]);
  // A colony saved before today's colonies existed, or of its own, has no date.
  const auto date = record->GetString(kDailyDateEntry);
  dailyDate_ = date && IsDateText(*date) ? *date : std::string();
  ShowDaily();
  tallying_ = false;
  SetFoodCount(values[0]);
  SetFoodLevel(values[1]);
  SetDayCount(values[2]);
  SetStarCount(values[3]);
  SetSoilCount(values[4]);
  tallying_ = true;
  // The day's counters and the colony's days are the game's own telling: a piece that does not
  // read is dropped alone, the colony plays on.
  tally = ReadTally(*record).value_or(DayTally{});
  history = {};
  if (const auto text = record->GetString(kHistoryEntry)) {
    if (auto read = DayHistory::Read(*text))
      history = std::move(*read);
    else
      engine::Log::Warning("the saved days of the colony cannot be read: they are left out");
  }
  return true;
}

}  // namespace frame
