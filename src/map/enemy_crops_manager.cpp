#include "map/enemy_crops_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "ants/ant_manager.h"
#include "engine/kvstore.h"
#include "engine/runtime.h"
#include "engine/seam.h"
#include "frame/daily_colony.h"
#include "frame/goal_chain.h"
#include "frame/id_counter.h"
#include "frame/panel_manager.h"
#include "frame/saturated.h"
#include "frame/save_load_manager.h"
#include "frame/user_manager.h"
#include "ui/language_manager.h"

namespace map {

// With 55 seconds gone, 245 are left, shown as "04:05". A negative input lengthens the countdown:
// -60 gives "06:00".
std::string CountdownText(std::int32_t secondsSince) {
  // Worked in 64 bits: a clock set far back gives a very large countdown, never a wrapped one.
  const std::int64_t left = std::int64_t{kCropsInterval} - secondsSince;
  return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

namespace {

// The panels' question whether a raid is under way, answered by the nest's colonies.
class ColonyRaidWatch : public frame::RaidWatch {
 public:
  // Held as a Ref so that the panels get the answer false once the manager is gone.
  engine::Ref<EnemyCropsManager> colonies;
  bool RaidUnderWay() const override {
    const EnemyCropsManager* live = colonies.Get();
    return live && live->IsDoEneyCrops();
  }
};

}  // namespace

void EnemyCropsManager::Awake() {
  if (!CheckInstance()) return;
  if (auto* watch = engine::LinkSeam<ColonyRaidWatch>(runtime(), &frame::PanelManager::raidWatch))
    watch->colonies = this;
  // Once the nest has started, loaded or new, the colony timer runs and the raids resume.
  frame::SavePart part = frame::PartOf(*this, frame::part::kEnemyColonies);
  part.started = [self = engine::Ref<EnemyCropsManager>(this)] {
    if (EnemyCropsManager* colonies = self.Get()) {
      colonies->StartAddCrops();
      colonies->StartDo();
    }
  };
  frame::SaveLoadManager::Join(*this, std::move(part));
}

void EnemyCropsManager::SetCropCreateTime(std::int32_t value) {
  _cropCreateTime = std::min(value, kCropsInterval);
  if (engine::Label* label = cropCreateText.Get()) label->text = CountdownText(_cropCreateTime);
}

void EnemyCropsManager::StartAddCrops() {
  engine::StartRoutine(*this, ColonyTimer());
}

engine::Routine EnemyCropsManager::ColonyTimer() {
  while (true) {
    co_await engine::WaitGame(1.0f);
    // One bad turn must not end the timer for the rest of the nest's life.
    engine::Guarded("colony timer", [this] {
      const std::int64_t now = runtime().wallClock().NowUtcMillis();
      SetCropCreateTime(ElapsedSeconds(lastCropsAddTime, now));
      // The clock restarts from now even when the list is full, so a full list skips its turn. It
      // also means that 900 seconds away bring one colony, not three.
      if (cropCreateTime() >= kCropsInterval) {
        lastCropsAddTime = now;
        if (enemyCropsList.size() < static_cast<std::size_t>(kMaxCrops)) AddCrops();
      }
    });
  }
}

void EnemyCropsManager::AddCrops() {
  EnemyCrops crops;
  crops.cropsId = frame::TakeId(enemyCropsIdCount, 0, [this] {
    std::vector<std::int32_t> ids;
    for (const EnemyCrops& colony : enemyCropsList) ids.push_back(colony.cropsId);
    return ids;
  });
  const frame::UserManager* user = frame::UserManager::Instance();
  // Today's colony draws each enemy colony's figures from the date and the colony's number.
  std::optional<engine::Random> daily;
  if (user && user->isDaily())
    daily = frame::DailyStream(user->dailyDate(), "colony", crops.cropsId);
  engine::Random& random = daily ? *daily : runtime().random();
  crops.distance = random.RandomInt(10, 50);
  const std::int32_t day = user ? user->dayCount() : 1;
  const std::int32_t k = random.RandomInt(10, 50);
  crops.attack = frame::SaturateInt32(crops.distance +
                                      std::int64_t{k} * (std::int64_t{day} + enemyCropsIdCount));
  crops.food = crops.attack;
  crops.star = crops.attack / 10;
  enemyCropsList.push_back(std::move(crops));
  ShowCount();
}

void EnemyCropsManager::RemoveCrops(std::int32_t cropsId) {
  if (EraseCrops(cropsId)) ShowCount();
}

void EnemyCropsManager::ShowCount() {
  if (engine::Label* label = cropCountText.Get())
    label->text = std::to_string(enemyCropsList.size());
}

void EnemyCropsManager::StartDo() {
  // Ids first: a raid that settles at once may change the list while it is walked.
  for (std::int32_t id : RaidsUnderWay()) {
    if (engine::Label* label = cropsReturnTimeText.Get()) label->gameObject().SetActive(true);
    engine::StartRoutine(*this, DoAttackCrops(id));
  }
}

engine::Routine EnemyCropsManager::DoAttackCrops(std::int32_t cropsId) {
  while (true) {
    co_await engine::WaitReal(1.0f);
    // Looked up again after each wait, because the list may have changed and moved or erased the
    // record. A colony that is gone or no longer under attack ends the routine.
    EnemyCrops* crops = FindCrops(cropsId);
    if (!crops || !crops->doAttack) co_return;
    const std::int32_t elapsed =
        ElapsedSeconds(crops->attackTime, runtime().wallClock().NowUtcMillis());
    if (engine::Label* label = cropsReturnTimeText.Get())
      label->text = ui::LanguageManager::Require().Format(
          "CROPS_RETURN", frame::SaturateInt32(std::int64_t{crops->distance} - elapsed));
    // The comparison keeps waiting at equality: with distance 20 the label can show 0 at 20
    // seconds, and the raid settles from 21.
    if (elapsed <= crops->distance) continue;
    Resolve(cropsId);
    co_return;
  }
}

void EnemyCropsManager::Resolve(std::int32_t cropsId) {
  EnemyCrops* crops = FindCrops(cropsId);
  if (!crops) return;
  frame::PanelManager* panels = frame::PanelManager::Instance();
  if (panels) panels->ShowResultCropsPanel();
  if (engine::Label* label = cropsReturnTimeText.Get()) label->gameObject().SetActive(false);
  const RaidResult result = FightRaid(*crops, battleDraw, runtime().random());
  if (result.success) {
    if (ants::AntManager* roster = ants::AntManager::Instance())
      for (const AntSerialProperty& ant : result.survivors) {
        // Ids freed while the party was away may have gone to new ants (once the counter has
        // reached its top): a survivor whose id is taken comes home with a new one.
        const std::int32_t id = roster->GetAntByID(ant.ID) ? roster->NextAntId() : ant.ID;
        roster->AddAnt(static_cast<ants::AntTypeS>(ant.TYPE), ant.X, ant.Y, id, ant.HP,
                       ant.MOVE_PASSIVLE);
      }
    RemoveCrops(cropsId);
  }
  if (panels)
    WriteRaidResult(result, panels->resultCropsTitle.Get(), panels->resultCropsLoseAntText.Get(),
                    panels->resultCropsReturnAntText.Get(), panels->resultCropsGetFood.Get(),
                    panels->resultCropsGetStar.Get());
  if (result.success) {
    frame::NoteGoal(runtime(), frame::GoalId::winRaid);
    if (frame::UserManager* user = frame::UserManager::Instance()) {
      user->SetStarCount(frame::SaturatedAdd(user->starCount(), result.star));
      user->SetFoodCount(frame::SaturatedAdd(user->foodCount(), result.food));
    }
  }
}

void EnemyCropsManager::Save() {
  Save(runtime().Store());
}

bool EnemyCropsManager::Load() {
  return Load(runtime().Store());
}

void EnemyCropsManager::Save(engine::KeyValueStore& store) {
  SaveTo(store);
}

bool EnemyCropsManager::Load(const engine::KeyValueStore& store) {
  const bool read = LoadFrom(store, runtime().wallClock().NowUtcMillis());
  ShowCount();
  return read;
}

}  // namespace map
