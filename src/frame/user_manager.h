#pragma once
// The colony's resources: food, soil, day, stars and food level, shown on the nest's status
// bar, and the player's command mode.

#include <cstdint>
#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "frame/control_status.h"
#include "frame/day_tally.h"

namespace engine {
class KeyValueStore;
}

namespace frame {

using Assets::GameScript::types::ControlStatus;

/// The store key under which the counters are saved.
inline constexpr const char* kUserManagerKey = "UserManager";

/// The colony's five counters behind setters that refresh their labels (one live instance in
/// the nest). It never registers itself when it wakes; `Instance` finds it on first use.
class UserManager : public engine::SingletonBehaviour<UserManager> {
 public:
  /// The player's current command mode.
  ControlStatus status = ControlStatus::dig;
  /// What the present day has counted; the resources' setters add their changes to it.
  DayTally tally;
  /// The colony's days so far, one record each.
  DayHistory history;
  /// Labels supplied by the scene; any of them may be missing.
  engine::Ref<engine::Label> foodText;
  engine::Ref<engine::Label> soilText;
  engine::Ref<engine::Label> dayText;
  engine::Ref<engine::Label> advertisementPayText;
  engine::Ref<engine::Label> starText;
  engine::Ref<engine::Label> foodLevelText;
  engine::Ref<engine::Label> foodUpPayText;
  /// The badge that says the colony is today's colony, and the label in it with its date.
  engine::Ref<engine::GameObject> dailyBadge;
  engine::Ref<engine::Label> dailyDateText;

  /// Food: pays for new ants.
  std::int32_t foodCount() const { return _foodCount; }
  /// Stores the food and shows it in decimal.
  void SetFoodCount(std::int32_t value);
  /// Soil dug out and not yet spent on filling.
  std::int32_t soilCount() const { return _soilCount; }
  /// Stores the soil and shows it in decimal.
  void SetSoilCount(std::int32_t value);
  /// The number of the current day.
  std::int32_t dayCount() const { return _dayCount; }
  /// Stores the day; shows "DAY_COUNT" with it and the advert's pay, "STAR_UP" with day x 10.
  void SetDayCount(std::int32_t value);
  /// Stars: pay for buildings and food levels.
  std::int32_t starCount() const { return _starCount; }
  /// Stores the stars and shows them in decimal.
  void SetStarCount(std::int32_t value);
  /// The food level.
  std::int32_t foodLevel() const { return _foodLevel; }
  /// Stores the level; shows "LV" + level and the next level's price, "STAR_PAY" with level x 10.
  void SetFoodLevel(std::int32_t value);

  /// The wake-up guard: a nest opened without the texts goes to the boot scene "setting". Then
  /// the counters join the nest's save, and the save learns the day from them.
  void Awake() override;
  /// A new colony's resources: food 1000, level 1, day 1, stars 50, the food mode; a colony
  /// opened by "Today's colony" takes the date the title left for it.
  void Start() override;

  /// The date of today's colony whose waves and enemy colonies this colony meets ("YYYY-MM-DD");
  /// empty for a colony of its own.
  const std::string& dailyDate() const { return dailyDate_; }
  /// Whether this is today's colony of some date.
  bool isDaily() const { return !dailyDate_.empty(); }
  /// Makes this colony that date's colony (empty: a colony of its own); its best is raised to
  /// the days survived so far.
  void SetDailyDate(std::string date);

  /// Stores the command mode (the command buttons call it).
  void ChangeStatus(ControlStatus changeStatus);

  /// Writes the five counters under "UserManager" in the runtime's store, the date of today's
  /// colony when it is one, and the day's tally and the colony's days beside them.
  void Save();
  /// Reads them back through the setters. Returns false, changing nothing, when the key is
  /// missing, undecodable or lacks one of the five counters. A record from before days were
  /// counted gives a tally of zero and no history; a damaged tally or history starts afresh.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);

 private:
  std::int32_t _foodCount = 0;
  std::int32_t _soilCount = 0;
  std::int32_t _dayCount = 0;
  std::int32_t _starCount = 0;
  std::int32_t _foodLevel = 0;
  std::string dailyDate_;
  // The days survived so far count towards the date's best.
  void RecordDailyBest();
  // Shows the badge with the date, or hides it for a colony of its own.
  void ShowDaily();
  // Off while a new colony's or a saved colony's figures are put in place: those are no gain.
  bool tallying_ = true;
};

}  // namespace frame
