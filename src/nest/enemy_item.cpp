#include "nest/enemy_item.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "art/art.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "nest/enemy_hunt.h"
#include "nest/enemy_manager.h"
#include "terrain/path_finder.h"
#include "terrain/soil_manager.h"
#include "ui/figure.h"
#include "ui/hp_bar.h"
#include "ui/plain_spiders.h"

namespace nest {

namespace {

using terrain::SoilItem;

constexpr float kDegreesPerRadian = 57.29578f;

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
}

bool TopOpen(const terrain::SoilManager& grid, int x) {
  const SoilItem* top = grid.getSoil(x, 0);
  return top && SoilItem::IsOpen(top->state);
}

}  // namespace

int EnemyEntryColumn(const terrain::SoilManager& grid, int x) {
  // An enemy put back above the grid from a column further right looks from the nearest entry.
  x = std::clamp(x, 0, kEnemyEntryColumns - 1);
  for (int distance = 0; distance < kEnemyEntryColumns; ++distance)
    for (int column : {x - distance, x + distance})
      if (column >= 0 && column < kEnemyEntryColumns && TopOpen(grid, column)) return column;
  return -1;
}

void EnemyItem::Update() {
  const float step = runtime().clock().deltaTime();
  deltaTimeForIEnumerator += step;
  if (holdLeft_ > 0) holdLeft_ -= step;
}

void EnemyItem::SetHp(float value) {
  _hp = value;
  ui::ShowHp(hpImg.Get(), hpBackImg.Get(), value, enemyType ? enemyType->maxHp : value);
  if (value > 0) return;
  // Two ants may strike the killing blow in one frame; the first destroys the enemy at once,
  // so the stars are paid for it alone.
  if (!IsAlive() || !gameObject().IsAlive()) return;
  if (frame::UserManager* colony = frame::UserManager::Instance()) {
    colony->SetStarCount(
        frame::SaturatedAdd(colony->starCount(), enemyType ? enemyType->gainStar : 0));
    colony->tally.killed = frame::SaturatedAdd(colony->tally.killed, 1);
  }
  if (EnemyManager* list = EnemyManager::Instance())
    list->RemoveEnemy(*this);
  else
    runtime().Destroy(gameObject());
}

void EnemyItem::SetUpFigure() {
  if (!enemyType)
    enemyType = Assets::GameScript::Items::EnemyType::MakeEnemyType(EnemyType::caelifera);
  SetHp(enemyType->maxHp);
  // The first of the kind's three pictures; the spider's may be swapped for a plain beetle.
  const int v = ui::EnemyFigureSprite(runtime(),
                                      Assets::GameScript::Items::EnemyType::ToInt(enemyType->type));
  ui::DressFigure(runtime(), gameObject(), backImg.Get(), originalEnemyAnimation.Get(),
                  art::kEnemies, v, "enemyAnimation", "enemy");
}

void EnemyItem::StartFall() {
  waitingEntry_ = false;
  CellList fall;
  if (const terrain::SoilManager* grid = terrain::SoilManager::Instance())
    for (int row = Y; row < terrain::kSoilHeight; ++row) {
      SoilItem* cell = grid->getSoil(X, row);
      if (!cell || !SoilItem::IsOpen(cell->state)) break;
      fall.emplace_back(cell);
    }
  if (!fall.empty()) {
    working = true;
    StartAction(WorkMoveSoil(std::move(fall)));
  }
  // Roaming starts also for an enemy that could not fall (one put back on a cell that has
  // become solid): an enemy that never moves would keep every later day from ending.
  runtime().StopRoutine(roaming_);
  roaming_ = engine::StartRoutine(*this, InitCoroutine());
}

void EnemyItem::InitEnemy() {
  SetUpFigure();
  StartFall();
}

void EnemyItem::AwaitEntry() {
  SetUpFigure();
  waitingEntry_ = true;
  runtime().StopRoutine(roaming_);
  roaming_ = engine::StartRoutine(*this, WaitForEntry());
}

engine::Routine EnemyItem::WaitForEntry() {
  while (true) {
    co_await engine::WaitReal(kEnemyIdleWait);
    const terrain::SoilManager* grid = terrain::SoilManager::Instance();
    const int column = grid ? EnemyEntryColumn(*grid, X) : -1;
    if (column < 0) continue;
    X = column;
    Y = 0;
    gameObject().SetLocalPosition(EnemyEntryPosition(X));
    // The fall and the roaming are routines of their own; this one ends here.
    StartFall();
    co_return;
  }
}

void EnemyItem::Face(engine::Vec3 from, engine::Vec3 to) {
  engine::GameObject* figure = backImg.Get();
  if (!figure) return;
  auto* sprite = figure->GetComponent<engine::SpriteRenderer>();
  const float angle = std::atan2(from.y - to.y, from.x - to.x) * kDegreesPerRadian;
  // A half turn in the picture's plane would stand the figure on its head; a step to the right
  // turns it about the vertical axis instead, which mirrors it.
  if (angle == 180.0f) {
    figure->SetLocalRotation(0);
    if (sprite) sprite->flipX = true;
  } else {
    figure->SetLocalRotation(angle);
    if (sprite) sprite->flipX = false;
  }
}

engine::Routine EnemyItem::WorkMoveSoil(CellList moveSoilList, std::function<void()> endAction) {
  deltaTimeForIEnumerator = 0;
  const float speed = enemyType ? enemyType->moveSpeed : 1.0f;
  for (std::size_t i = 0;; ++i) {
    moveFloat = 0;
    if (i + 1 >= moveSoilList.size()) break;
    const SoilItem* from = moveSoilList[i].Get();
    const SoilItem* to = moveSoilList[i + 1].Get();
    if (!from || !to) break;
    const engine::Vec3 a = from->gameObject().localPosition();
    const engine::Vec3 b = to->gameObject().localPosition();
    while (true) {
      while (deltaTimeForIEnumerator < kItemMoveStep) co_await engine::WaitGame(kItemMoveStep);
      if (held()) {
        // Held in a trap: the time passes without a step.
        deltaTimeForIEnumerator = 0;
        continue;
      }
      moveFloat = std::min(moveFloat + deltaTimeForIEnumerator * kItemCellsPerSecond * speed, 1.0f);
      deltaTimeForIEnumerator = 0;
      Face(a, b);
      gameObject().SetLocalPosition(Lerp(a, b, moveFloat));
      co_await engine::NextFrame();
      if (moveFloat == 1.0f) break;
    }
    X = to->X;
    Y = to->Y;
  }
  if (endAction)
    endAction();
  else
    working = false;
  co_await engine::NextFrame();
}

engine::Routine EnemyItem::InitCoroutine() {
  while (true) {
    const bool wasWorking = working;
    co_await engine::WaitReal(kEnemyIdleWait);
    // An enemy that an ant touched during the wait is fighting now: a move would take the
    // fight's place as the current routine while the fight went on.
    if (wasWorking || working) continue;
    engine::Guarded("enemy roaming", [this] { hunting_ ? Hunt() : Roam(); });
  }
}

void EnemyItem::Roam() {
  working = true;
  const int r = runtime().random().RandomInt(1, 5);
  const int x = r == 3 ? X - 2 : r == 4 ? X + 2 : X;
  const int y = r == 1 ? Y - 2 : r == 2 ? Y + 2 : Y;
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  SoilItem* target = grid ? grid->getSoil(x, y) : nullptr;
  if (!target || SoilItem::IsSolid(target->state)) {
    working = false;
    return;
  }
  SoilItem* here = grid->getSoil(X, Y);
  Astar::Path path = Astar::PathFinder(*grid, here, target, true).FindPath();
  if (path.empty()) {
    working = false;
    return;
  }
  path.insert(path.begin(), engine::Ref<SoilItem>(here));
  StartAction(WorkMoveSoil(std::move(path)));
}

bool EnemyItem::CanReachColony() const {
  if (waitingEntry_) return false;
  EnemyManager* list = EnemyManager::Instance();
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  return list && grid && FindPrey(grid->map, list->AntCellsNow(), X, Y).has_value();
}

void EnemyItem::Hunt() {
  working = true;
  EnemyManager* list = EnemyManager::Instance();
  const terrain::SoilManager* grid = terrain::SoilManager::Instance();
  const std::optional<Prey> prey =
      list && grid ? FindPrey(grid->map, list->AntCellsNow(), X, Y) : std::nullopt;
  if (!prey) {
    // It could reach an ant when its day last started over (else its count would not be 0), but
    // it has lost its way to every one since: it killed the last it could reach, or the colony
    // shut itself off. That restart counts as one without a way, so a sealed colony's hunter
    // leaves at the next restart rather than two later.
    if (unreachableRestarts == 0) unreachableRestarts = 1;
    working = false;
    return;
  }
  if (prey->path.size() == 1) {
    // The ant shares the enemy's cell and was there before the hunt began, so no new touch
    // will come: the fight starts as a touch would start it.
    attackAntId = prey->antId;
    StartAction(AttackAnt());
    return;
  }
  // Only as far as it walks in a couple of seconds; then it looks again, for ants move.
  const float speed = enemyType ? enemyType->moveSpeed : 1.0f;
  const auto steps =
      static_cast<std::size_t>(std::max(1.0f, kEnemyHuntSearchEvery * kItemCellsPerSecond * speed));
  CellList walk;
  for (std::size_t i = 0; i < prey->path.size() && i <= steps; ++i)
    walk.emplace_back(grid->getSoil(prey->path[i].first, prey->path[i].second));
  StartAction(WorkMoveSoil(std::move(walk), [this] { Hunt(); }));
}

void EnemyItem::OnContactBegin(engine::GameObject& other) {
  if (other.tag != "Ant" || attackAntId != 0) return;
  const ants::AntItem* ant = other.GetComponent<ants::AntItem>();
  if (!ant) return;
  // The walk stops where it is; X and Y keep the last cell fully reached.
  if (wokingAction) runtime().StopRoutine(wokingAction);
  working = true;
  attackAntId = ant->id;
  StartAction(AttackAnt());
}

engine::Routine EnemyItem::AttackAnt() {
  deltaTimeForIEnumerator = 0;
  PlayClip("Action");
  while (true) {
    while (deltaTimeForIEnumerator < kEnemyAttackStep) co_await engine::WaitGame(kEnemyAttackStep);
    const ants::AntManager* roster = ants::AntManager::Instance();
    ants::AntItem* ant = roster ? roster->GetAntByID(attackAntId) : nullptr;
    if (!ant) {
      StopAction();
      working = false;
      PlayClip("Idle");
      co_return;
    }
    const float power = enemyType ? enemyType->attackPower : 0.0f;
    const float damage = kEnemyDamageRate * power * deltaTimeForIEnumerator;
    deltaTimeForIEnumerator = 0;
    // The blow may kill the ant (and, for the queen, end the game); the next step sees it gone.
    ant->SetHp(ant->hp() - damage);
  }
}

void EnemyItem::StartAction(engine::Routine action) {
  engine::StartRoutine(*this, std::move(action), wokingAction);
}

void EnemyItem::StopAction() {
  attackAntId = 0;
  if (wokingAction) runtime().StopRoutine(wokingAction);
}

void EnemyItem::PlayClip(const char* clip) {
  if (engine::GameObject* figure = backImg.Get())
    if (auto* animator = figure->GetComponent<engine::SpriteAnimator>()) animator->Play(clip);
}

}  // namespace nest
