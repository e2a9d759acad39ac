#pragma once
// The nest's days: the countdown clock, the end of a day with its wave of enemies, the extension
// for a watched advert, and the saved time left.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton_behaviour.h"
#include "frame/day_tally.h"
#include "nest/i_enemy_type.h"

namespace engine {
class DataPackRecord;
class KeyValueStore;
}  // namespace engine

namespace nest {

/// The store key of the day clock.
inline constexpr const char* kDayManagerKey = "DayManager";

/// One enemy of the coming wave: its kind and the column drawn for it (0 to 19; where it really
/// drops in follows the entry rule at the moment it arrives).
struct WaveEntry {
  Assets::GameScript::Items::EnemyType::EnemyType type;
  int column = 0;
};

/// An enemy still in the nest when its day ended: its cell (column, and rows down from the
/// surface), or waiting above the nest for a way in.
struct EnemyLeft {
  std::int32_t column = 0;
  std::int32_t depth = 0;
  bool aboveNest = false;
};

/// What the end of a day tells the player.
struct DayReport {
  /// The day that ended.
  std::int32_t day = 0;
  /// The day starts over: enemies were left in the nest (`enemiesLeft`), and `tally` is what it
  /// has counted so far (it goes on counting).
  bool restarted = false;
  frame::DayTally tally;
  /// Enemies of the wave that comes now (none on a day that starts over).
  std::int32_t comingWave = 0;
  std::vector<EnemyLeft> enemiesLeft;
};

/// Runs the day clock (one live instance in the nest).
class DayManager : public engine::SingletonBehaviour<DayManager> {
 public:
  /// The length of a day in clock seconds, and what one extension adds.
  static constexpr std::int32_t dayTime = 180;
  /// Below this many seconds left the extension button shows.
  static constexpr std::int32_t kExtensionOfferBelow = 60;
  /// Extensions that can be under way at once: an advert service shows one advert at a time.
  static constexpr std::int32_t kExtensionsAtOnce = 1;
  /// The most seconds play can leave in a day (each extension that can be under way watched at
  /// the last moment its button showed); a stored time above it is damage.
  static constexpr std::int32_t kMostDayTime = kExtensionOfferBelow + dayTime * kExtensionsAtOnce;
  /// From this many seconds left the coming wave is drawn and announced.
  static constexpr std::int32_t kWaveWarningSeconds = 10;

  /// The button that asks for more time; shown exactly while less than a minute is left.
  engine::Ref<engine::GameObject> timeExtensionBtn;
  /// The label showing the time left as minutes and seconds.
  engine::Ref<engine::Label> lastTimeText;
  /// Game time gathered since the clock last ticked.
  float deltaTimeForIEnumerator = 0;

  /// Clock seconds left in the day.
  std::int32_t lastDayTime() const { return lastDayTime_; }
  /// Stores the time left, shows the button below a minute and the label as "MM:SS".
  void SetLastDayTime(std::int32_t value);

  /// A full day on the clock.
  void Start() override;
  /// Gathers the frame's game time for the clock.
  void Update() override;

  /// Starts the clock; the nest calls it when it opens. A second call while the clock runs
  /// does nothing.
  void StartDayTime();
  /// Whether the clock runs.
  bool clockRunning() const;
  /// The extension button: a watched advert adds a day's length to the time left; a failed or
  /// skipped one warns "ADS_EXHAUSTED".
  void ExtensionTime();
  /// The end of a day (the clock has restarted): with enemies left, warns "EXIST_ENEMY";
  /// otherwise as many enemies as the day's number drop in and the next day begins.
  void DayLeave();
  /// The back key: opens the question whether to leave the nest, or acts on the game-over or
  /// raid result panel when one is up.
  void Escape();

  /// The wave that ends this day, once it is drawn: as many enemies as the day's number, each
  /// kind and column drawn from the game's random numbers in the order the day's end would draw
  /// them. Drawn when the clock enters the last ten seconds of the day with no enemy in the
  /// nest; empty before that, on a day whose banner found enemies (if they are gone by the
  /// day's end, the wave is drawn then), and once the wave has come.
  const std::vector<WaveEntry>& wavePlan() const { return wavePlan_; }
  /// Draws the wave of the present day if it is not drawn yet; the day's end sends exactly it.
  const std::vector<WaveEntry>& PlanWave();
  /// Whether the banner is up: the clock is in its last ten seconds. It announces the drawn
  /// wave, or says that the day will start over while enemies are left.
  bool waveAnnounced() const;
  /// Called with the report at every end of a day, after the wave has come (the scene shows
  /// it); may be empty.
  std::function<void(const DayReport&)> onDayEnded;
  /// The last day's end in this nest, none before the first.
  const std::optional<DayReport>& lastReport() const { return lastReport_; }
  /// How many times in a row this day has started over because enemies were left (not saved).
  std::int32_t restartsInARow() const { return restartsInARow_; }
  /// Registration; the day's clock joins the nest's save.
  void Awake() override;
  /// Writes the time left under "DayManager" in the runtime's store.
  void Save();
  /// Reads it back; false, changing nothing, when the key is missing or unreadable.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store) const;
  bool Load(const engine::KeyValueStore& store);

 private:
  engine::Routine DayTimeCoroutine();
  void Tick();
  // The drawn wave of a save made in the banner's seconds, put back before the clock is.
  void RestoreWave(const engine::DataPackRecord& record, std::int32_t left);
  // Tells the day's end, keeps its day in the colony's days and raises the records it beats.
  void Report(DayReport report);

  std::int32_t lastDayTime_ = 0;
  engine::RoutineHandle clock_;
  std::vector<WaveEntry> wavePlan_;
  std::int32_t wavePlanDay_ = 0;
  // Whether this day's banner moment has come (the wave was drawn then, or enemies were left).
  bool bannerChecked_ = false;
  std::int32_t restartsInARow_ = 0;
  std::optional<DayReport> lastReport_;
};

}  // namespace nest
