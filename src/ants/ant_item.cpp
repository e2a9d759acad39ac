/*
 * Carries out an ant's behaviour: picking work, walking to it, digging, filling, fighting, taking
 * damage and dying. Each activity is a routine pushed onto wokingActions; StartAction moves the
 * front one into wokingAction, the single running slot. SearchWork fills that queue by itself,
 * while WorkMove, StepOut and OnContactBegin fill it on outside demand. StopAction is the common
 * reset: it hands back a claimed cell and clears the queue and the working flag, so code that
 * starts something new calls it first and sets its own state afterwards. Cells to dig or fill come
 * from the queues of WorkingManager and return there when a job is dropped.
 */
#include "ants/ant_item.h"

#include <cstdlib>
#include <utility>

#include "ants/ant_manager.h"
#include "ants/ant_path.h"
#include "ants/choice_icon_animation.h"
#include "ants/nest_targets.h"
#include "art/art.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "terrain/nearest_walkable.h"
#include "terrain/soil_manager.h"
#include "terrain/unreachable_badges.h"
#include "terrain/working_manager.h"
#include "ui/figure.h"
#include "ui/hp_bar.h"

namespace ants {

using Assets::GameScript::Items::AntType::ToInt;
using terrain::SoilItem;
using State = SoilItem::SoilState;

void AntItem::Update() {
  deltaTimeForIEnumerator += runtime().clock().deltaTime();
}

void AntItem::SetChoiceFlag(bool value) {
  if (engine::GameObject* icon = choiceIcon.Get()) {
    // The marker is shown before its routine starts: a hidden owner runs no routine.
    icon->SetActive(value);
    // The old routine is stopped first, so choosing twice never leaves two routines moving one
    // icon.
    runtime().StopRoutine(choiceAnimation_);
    choiceAnimation_ = {};
    if (value)
      if (auto* bob = icon->GetComponent<ChoiceIconAnimation>())
        choiceAnimation_ =
            engine::StartRoutine(*bob, bob->StartAnimation(kChoiceIconHigh, kChoiceIconLow));
  }
  _choiceFlag = value;
}

// Setting 0 gives the claim up. A cell still marked dig or fill goes back to its queue, otherwise
// no ant would find it there again; a cell whose state has moved on is finished and is not queued.
// Going straight from one id to another returns nothing, so release with 0 first.
void AntItem::SetWorkSoil(std::int32_t value) {
  if (value == 0 && _workSoil != 0) {
    const terrain::SoilManager* grid = terrain::SoilManager::Instance();
    SoilItem* cell = grid ? grid->GetSoilByID(_workSoil) : nullptr;
    terrain::WorkingManager* queues = cell ? terrain::WorkingManager::Instance() : nullptr;
    if (cell && queues) {
      if (cell->state == SoilItem::SoilState::dig) queues->DigWorkings.emplace_back(cell);
      if (cell->state == SoilItem::SoilState::fill) queues->FillWorkings.emplace_back(cell);
    }
  }
  _workSoil = value;
}

// May remove the ant: at zero or below it ends in Die, so callers should not count on the ant
// still being in the roster. Without an antType the value serves as its own maximum, which shows
// as full health.
void AntItem::SetHp(float value) {
  _hp = value;
  const float maxHp = antType ? antType->maxHp : value;
  ui::ShowHp(hpImg.Get(), hpBackImg.Get(), value, maxHp);
  if (hpBackImg.Get() && value != maxHp && !hurtNoted)
    if (AntManager* owner = homeRoster.Get()) owner->NoteHurt(*this);
  if (value <= 0) Die();
}

void AntItem::Die() {
  // A second blow in the same frame finds the ant gone already.
  if (!IsAlive() || !gameObject().IsAlive()) return;
  AntManager* roster = AntManager::Instance();
  if (!roster) return;
  if (frame::UserManager* colony = frame::UserManager::Instance()) {
    auto& lost = colony->tally.lost[static_cast<std::int32_t>(kind())];
    lost = frame::SaturatedAdd(lost, 1);
  }
  // Reported before RemoveAnt, while the object still has a position to give.
  roster->events->AntDied(kind(), gameObject().WorldPosition());
  if (kind() == AntTypeS::Quene) {
    roster->events->ShowEnding();
    roster->events->ResetSaveData();
  }
  roster->RemoveAnt(*this);
}

bool AntItem::movePassivle() const {
  return antType && antType->movePassivle;
}

void AntItem::SetMovePassivle(bool value) {
  if (antType) antType->movePassivle = value;
  if (engine::GameObject* icon = moveNonPassivleIcon.Get()) icon->SetActive(!value);
}

AntTypeS AntItem::kind() const {
  return antType ? antType->type : AntTypeS::Worker;
}

// The type must be settled first, since full health and the figure are both read from it. Stopping
// the earlier idle routine lets this run again without two of them going at once.
void AntItem::InitAnt() {
  if (!antType) antType = Assets::GameScript::Items::AntType::MakeAntType(AntTypeS::Worker);
  SetHp(antType->maxHp);
  const int v = ToInt(antType->type);
  ui::DressFigure(runtime(), gameObject(), backImg.Get(), originalAntAnimation.Get(), art::kAnts, v,
                  "antAnimation", "ant");
  runtime().StopRoutine(idleRoutine_);
  idleRoutine_ = engine::StartRoutine(*this, InitCoroutine());
}

// At most two ants are chosen at a time, and only in focus mode; choosing one again changes
// nothing.
void AntItem::ChoiceAnt() {
  AntManager& roster = AntManager::Require();
  if (!roster.choiceMode->InFocusMode()) return;
  if (_choiceFlag) return;
  if (roster.choiceAnt.size() >= 2) return;
  SetChoiceFlag(true);
  roster.ChoiceAntPut(*this);
}

void AntItem::WorkMove(int x, int y) {
  working = true;
  if (const terrain::SoilManager* grid = terrain::SoilManager::Instance()) {
    SoilItem* target = grid->getSoil(x, y);
    if (target && SoilItem::IsOpen(target->state)) {
      SoilItem* here = grid->getSoil(X, Y);
      // An empty path means no route. A found path leaves out the ant's own cell, so it is put in
      // front as the start of the walk.
      CellList path = FindAntPath(*grid, here, target, true);
      if (!path.empty()) {
        path.insert(path.begin(), engine::Ref<SoilItem>(here));
        WalkAlong(std::move(path));
        return;
      }
    }
  }
  working = false;
}

bool AntItem::CanWalkTo(SoilItem& target) const {
  // Answered before the search, because an empty path would otherwise read as unreachable.
  if (target.X == X && target.Y == Y) return true;
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  return grid && !FindAntPath(*grid, grid->getSoil(X, Y), &target, true).empty();
}

void AntItem::StartAction() {
  if (wokingActions.empty()) return;
  engine::Routine next = std::move(wokingActions.front());
  wokingActions.erase(wokingActions.begin());
  // Kept before the first step runs: a walk that ends at once (a pinned ant) starts the dig or
  // fill behind it from inside that step, and StopAction must stop that one.
  engine::StartRoutine(*this, std::move(next), wokingAction);
}

// SetWorkSoil(0) must run before the claim is forgotten, as it needs the old id to requeue the
// cell. Clearing both attack ids lets the next contact start a new attack.
void AntItem::StopAction() {
  attackEnemyId = 0;
  attackFoodId = 0;
  if (_workSoil != 0) SetWorkSoil(0);
  if (wokingAction) runtime().StopRoutine(wokingAction);
  wokingActions.clear();
  PlayClip("Idle");
  working = false;
}

// The ant counts as being in the new cell at once, even while the walk is still showing. From (10,
// 10), a step to (11, 11) is walked, but (12, 10) is two columns away and the ant is placed there
// directly, as is an ant that may not move.
void AntItem::StepOut(SoilItem& to) {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  SoilItem* from = grid ? grid->getSoil(X, Y) : nullptr;
  StopAction();
  const bool neighbour = from && std::abs(to.X - X) <= 1 && std::abs(to.Y - Y) <= 1;
  X = to.X;
  Y = to.Y;
  if (neighbour && movePassivle()) {
    working = true;
    WalkAlong({engine::Ref<SoilItem>(from), engine::Ref<SoilItem>(&to)});
  } else {
    gameObject().SetLocalPosition(to.gameObject().localPosition());
  }
}

void AntItem::WalkAlong(CellList path) {
  wokingActions.push_back(WorkMoveSoil(std::move(path)));
  StartAction();
}

// True only when the ant was moved. A true entry in map means the cell can be stood on, and the
// range check must come before that lookup.
bool AntItem::StepOutOfTheAir() {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!grid || !grid->isInit || X < 0 || Y < 0 || X >= terrain::kSoilWidth ||
      Y >= terrain::kSoilHeight)
    return false;
  if (grid->map[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)]) return false;
  // A dig beside her took the last soil her cell held on to: she makes for the nearest cell she
  // can stand on, as an ant does out of a cell being filled.
  const auto to = terrain::NearestWalkable(grid->map, X, Y);
  SoilItem* cell = to ? grid->getSoil(to->first, to->second) : nullptr;
  if (!cell) return false;
  StepOut(*cell);
  return true;
}

// Tries digging, then filling, then food, and strolls only when all three fail. Stroll clears
// working again if it finds nowhere to go.
void AntItem::SearchWork() {
  if (StepOutOfTheAir()) return;
  working = true;
  if (TakeJob(true) || TakeJob(false) || GoToFood()) return;
  Stroll();
}

bool AntItem::TakeJob(bool dig) {
  terrain::WorkingManager* queues = terrain::WorkingManager::Instance();
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!queues || !grid) return false;
  SoilItem* target = dig ? queues->TakeDig() : queues->TakeFill();
  if (!target) return false;
  target->workAnt = id;
  SoilItem* here = grid->getSoil(X, Y);
  CellList path = FindAntPath(*grid, here, target, true);
  if (path.empty()) {
    // The claim is undone and the cell requeued, so it stays available to an ant that can reach
    // it.
    target->workAnt = 0;
    (dig ? queues->DigWorkings : queues->FillWorkings).emplace_back(target);
    terrain::NoteUnreachable(*target);
    return false;
  }
  // Claimed before anything starts, so a StopAction from inside the first step can still return
  // the cell.
  SetWorkSoil(target->id);
  // A path of A, B, target becomes here, A, B. A path of one cell means the target is already
  // adjacent, so the work starts without a walk.
  if (path.size() > 1) {
    // The walk ends next to the target, from where the ant works it.
    path.insert(path.begin(), engine::Ref<SoilItem>(here));
    path.pop_back();
    wokingActions.push_back(WorkMoveSoil(std::move(path)));
  }
  wokingActions.push_back(dig ? WorkDig(target) : WorkFill(target));
  StartAction();
  return true;
}

bool AntItem::GoToFood() {
  const AntManager* roster = AntManager::Instance();
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!roster || !grid) return false;
  const std::vector<Harvestable*> foods = roster->targets->Foods();
  if (foods.empty()) return false;
  // One random pick per call: if that food is being worked or has no route, the search gives up
  // rather than trying another. The walk only brings the ant there; OnContactBegin queues the
  // harvest.
  const Harvestable* food = foods[static_cast<std::size_t>(
      runtime().random().RandomInt(0, static_cast<int>(foods.size())))];
  if (!food || food->working) return false;
  SoilItem* here = grid->getSoil(X, Y);
  CellList path = FindAntPath(*grid, here, grid->getSoil(food->X, food->Y), false);
  if (path.empty()) return false;
  path.insert(path.begin(), engine::Ref<SoilItem>(here));
  WalkAlong(std::move(path));
  return true;
}

void AntItem::Stroll() {
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  const int r = runtime().random().RandomInt(1, 5);
  // Two cells along one axis: from (30, 20), 3 gives (28, 20) and 1 gives (30, 18).
  const int x = r == 3 ? X - 2 : r == 4 ? X + 2 : X;
  const int y = r == 1 ? Y - 2 : r == 2 ? Y + 2 : Y;
  SoilItem* target = grid ? grid->getSoil(x, y) : nullptr;
  if (!target || SoilItem::IsSolid(target->state)) {
    working = false;
    return;
  }
  SoilItem* here = grid->getSoil(X, Y);
  CellList path = FindAntPath(*grid, here, target, false);
  if (path.empty()) {
    working = false;
    return;
  }
  path.insert(path.begin(), engine::Ref<SoilItem>(here));
  WalkAlong(std::move(path));
}

// Enemies outrank food: touching one interrupts a harvest, while food is ignored during either
// kind of attack. The id is stored after StopAction, which would reset it to 0.
void AntItem::OnContactBegin(engine::GameObject& other) {
  if (other.tag == "Enemy") {
    if (attackEnemyId != 0) return;
    const Attackable* enemy = other.GetComponent<Attackable>();
    if (!enemy) return;
    StopAction();
    working = true;
    attackEnemyId = enemy->id;
    wokingActions.push_back(AttackEnemy());
    StartAction();
  } else if (other.tag == "Food") {
    if (attackEnemyId != 0 || attackFoodId != 0) return;
    const Harvestable* food = other.GetComponent<Harvestable>();
    if (!food || food->working) return;
    StopAction();
    working = true;
    attackFoodId = food->id;
    wokingActions.push_back(AttackFood());
    StartAction();
  }
}

void AntItem::PlayClip(const char* clip) {
  if (engine::GameObject* body = backImg.Get())
    if (auto* animator = body->GetComponent<engine::SpriteAnimator>()) animator->Play(clip);
}

}  // namespace ants
