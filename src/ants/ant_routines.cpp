// The ant's routines: its idle look for work, the walk, the dig and the fill, the fight and the
// harvest. Each reads the ant's game-time accumulator, so a paused game moves and works nothing,
// and holds only handles and ids across its waits.

#include <algorithm>
#include <cmath>
#include <utility>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/nest_targets.h"
#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "terrain/soil_manager.h"

namespace ants {

using terrain::SoilItem;
using State = SoilItem::SoilState;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
}

}  // namespace

engine::Routine AntItem::InitCoroutine() {
  while (true) {
    const bool wasWorking = working;
    co_await engine::WaitReal(kIdleWait);
    // An ant that was idle when the wait began but was set to work during it (a fight, the
    // player's move) is left alone: it has one action at a time.
    if (wasWorking || working) continue;
    engine::Guarded("ant idle", [this] { SearchWork(); });
  }
}

engine::Routine AntItem::WorkMoveSoil(CellList moveSoilList) {
  deltaTimeForIEnumerator = 0;
  const std::size_t last = moveSoilList.empty() ? 0 : moveSoilList.size() - 1;
  std::size_t i = 0;
  while (i < last && movePassivle()) {
    moveFloat = 0;
    const SoilItem* from = moveSoilList[i].Get();
    const SoilItem* to = moveSoilList[i + 1].Get();
    if (!from || !to) break;
    bool cutShort = false;
    bool blocked = false;
    while (true) {
      if (SoilItem::IsSolid(to->state)) {
        blocked = true;
        break;
      }
      if (!movePassivle()) {
        // Pinned in the middle of a step: the ant takes the cell it was stepping into.
        cutShort = true;
        break;
      }
      if (deltaTimeForIEnumerator < kMoveStep) {
        co_await engine::WaitGame(kMoveStep);
        continue;
      }
      moveFloat = std::min(
          moveFloat + deltaTimeForIEnumerator * kCellsPerSecond * antType->moveSpeed, 1.0f);
      deltaTimeForIEnumerator = 0;
      const engine::Vec3 a = from->gameObject().localPosition();
      const engine::Vec3 b = to->gameObject().localPosition();
      if (engine::GameObject* body = backImg.Get())
        body->SetLocalRotation(std::atan2(a.y - b.y, a.x - b.x) * kDegreesPerRadian);
      gameObject().SetLocalPosition(Lerp(a, b, moveFloat));
      co_await engine::NextFrame();
      if (moveFloat == 1.0f) break;
    }
    if (blocked) {
      // The next cell was filled in after the path was found: the ant goes back to the cell it
      // left and gives the action up (a job goes back to its queue); it looks for work again.
      gameObject().SetLocalPosition(from->gameObject().localPosition());
      StopAction();
      co_return;
    }
    X = to->X;
    Y = to->Y;
    ++i;
    if (cutShort) break;
  }
  if (!wokingActions.empty())
    StartAction();
  else
    working = false;
}

engine::Routine AntItem::WorkDig(engine::Ref<SoilItem> digSoil) {
  return WorkSoil(std::move(digSoil), true);
}

engine::Routine AntItem::WorkFill(engine::Ref<SoilItem> fillSoil) {
  return WorkSoil(std::move(fillSoil), false);
}

engine::Routine AntItem::WorkSoil(engine::Ref<SoilItem> soil, bool dig) {
  deltaTimeForIEnumerator = 0;
  PlayClip("Action");
  while (true) {
    while (deltaTimeForIEnumerator < kWorkStep) co_await engine::WaitGame(kWorkStep);
    SoilItem* cell = soil.Get();
    if (!cell) break;
    cell->SetWorkProgress(cell->workProgress() -
                          kWorkRate * antType->workSpeed * deltaTimeForIEnumerator);
    deltaTimeForIEnumerator = 0;
    if (cell->workProgress() <= 0) break;
    co_await engine::NextFrame();
  }
  SoilItem* filled = nullptr;
  SoilItem* cell = soil.Get();
  if (dig) {
    if (cell && cell->workAnt == id) {
      if (frame::UserManager* user = frame::UserManager::Instance())
        user->SetSoilCount(frame::SaturatedAdd(user->soilCount(), 1));
      cell->SetState(State::diged);
    }
  } else if (cell && _workSoil == cell->id) {
    // The soil was paid when the cell was marked.
    cell->SetState(State::filled);
    filled = cell;
  }
  // The job is over whoever finished it: it does not go back to the queue.
  _workSoil = 0;
  if (!wokingActions.empty()) {
    StartAction();
  } else {
    PlayClip("Idle");
    working = false;
  }
  // Last, as it may stop this very ant: whoever stands in a filled cell steps out of the soil.
  if (filled)
    if (AntManager* roster = AntManager::Instance()) roster->StepOutOf(*filled);
}

template <class Target>
engine::Routine AntItem::Strike(std::int32_t AntItem::*targetId, float IAntType::*figure,
                                Target* (NestTargets::*find)(int) const) {
  deltaTimeForIEnumerator = 0;
  PlayClip("Action");
  while (true) {
    // Waited in real time but counted in game time: a paused fight deals nothing.
    while (deltaTimeForIEnumerator < kWorkStep) co_await engine::WaitReal(kWorkStep);
    const AntManager* roster = AntManager::Instance();
    Target* target = roster ? ((*roster->targets).*find)(this->*targetId) : nullptr;
    if (!target) {
      StopAction();
      working = false;
      this->*targetId = 0;
      PlayClip("Idle");
      co_return;
    }
    target->SetHp(target->hp() - kDamageRate * ((*antType).*figure) * deltaTimeForIEnumerator);
    deltaTimeForIEnumerator = 0;
  }
}

engine::Routine AntItem::AttackEnemy() {
  return Strike(&AntItem::attackEnemyId, &IAntType::attackPower, &NestTargets::GetEnemyByID);
}

engine::Routine AntItem::AttackFood() {
  return Strike(&AntItem::attackFoodId, &IAntType::workSpeed, &NestTargets::GetFoodByID);
}

}  // namespace ants
