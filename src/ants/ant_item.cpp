#include "ants/ant_item.h"

#include "ants/ant_manager.h"
#include "ants/choice_icon_animation.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace ants {

using Assets::GameScript::Items::AntType::ToInt;
using terrain::SoilItem;

AntItem::AntItem(const AntItem& other)
    : engine::Cloneable<AntItem>(other),
      id(other.id),
      X(other.X),
      Y(other.Y),
      choiceIcon(other.choiceIcon),
      backImg(other.backImg),
      hpBackImg(other.hpBackImg),
      hpImg(other.hpImg),
      originalAntAnimation(other.originalAntAnimation),
      moveNonPassivleIcon(other.moveNonPassivleIcon) {}

void AntItem::RemapRefs(const engine::RefRemap& remap) {
  remap.Apply(choiceIcon);
  remap.Apply(backImg);
  remap.Apply(hpBackImg);
  remap.Apply(hpImg);
  remap.Apply(originalAntAnimation);
  remap.Apply(moveNonPassivleIcon);
}

void AntItem::Update() {
  deltaTimeForIEnumerator += runtime().clock().deltaTime();
}

void AntItem::SetChoiceFlag(bool value) {
  if (engine::GameObject* icon = choiceIcon.Get()) {
    // The marker is shown before its routine starts: a hidden owner runs no routine.
    icon->SetActive(value);
    runtime().StopRoutine(choiceAnimation_);
    choiceAnimation_ = {};
    if (value)
      if (auto* bob = icon->GetComponent<ChoiceIconAnimation>())
        choiceAnimation_ =
            engine::StartRoutine(*bob, bob->StartAnimation(kChoiceIconHigh, kChoiceIconLow));
  }
  _choiceFlag = value;
}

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

void AntItem::SetHp(float value) {
  _hp = value;
  const float maxHp = antType ? antType->maxHp : value;
  if (engine::SpriteRenderer* bar = hpImg.Get())
    bar->size = {kHpBarWidth * value / maxHp, kHpBarHeight};
  if (engine::GameObject* back = hpBackImg.Get()) back->SetActive(value != maxHp);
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

void AntItem::InitAnt() {
  if (!antType) antType = Assets::GameScript::Items::AntType::MakeAntType(AntTypeS::Worker);
  SetHp(antType->maxHp);
  const int v = ToInt(antType->type);
  engine::GameObject* body = backImg.Get();
  if (!body) {
    engine::Log::Error("an ant has no body: it is not drawn");
    return;
  }
  if (auto* sprite = body->GetComponent<engine::SpriteRenderer>()) sprite->index = v;
  auto* animator = body->GetComponent<engine::SpriteAnimator>();
  const engine::GameObject* set = originalAntAnimation.Get();
  if (!animator || !set) {
    engine::Log::Error("an ant has no animator or animation set: it stands still");
    return;
  }
  // The ant's own copy of the set, kept under it, with its clips rewritten for its kind.
  engine::GameObject& copy = runtime().Instantiate(*set, &gameObject());
  copy.name = "antAnimation";
  auto* clips = copy.GetComponent<engine::SpriteAnimator>();
  if (!clips) {
    engine::Log::Error("the ant animation set holds no clips: the ant stands still");
    return;
  }
  clips->clips["Idle"].frames = {v, v + 1};
  clips->clips["Action"].frames = {v, v + 2};
  animator->Stop();
  animator->clips = clips->clips;
  animator->Play("Idle");
}

void AntItem::ChoiceAnt() {
  if (!inFocusMode || !inFocusMode()) return;
  if (_choiceFlag) return;
  AntManager& roster = AntManager::Require();
  if (roster.choiceAnt.size() >= 2) return;
  SetChoiceFlag(true);
  roster.ChoiceAntPut(*this);
}

void AntItem::WorkMove(int x, int y) {
  (void)x;
  (void)y;
  // Without a walk there is nothing to be busy with: the ant stays where it stands, idle.
  working = false;
}

void AntItem::StartAction() {
  if (wokingActions.empty()) return;
  engine::Routine next = std::move(wokingActions.front());
  wokingActions.pop_front();
  wokingAction = engine::StartRoutine(*this, std::move(next));
}

void AntItem::StopAction() {
  attackEnemyId = 0;
  attackFoodId = 0;
  if (_workSoil != 0) SetWorkSoil(0);
  if (wokingAction) runtime().StopRoutine(wokingAction);
  wokingActions.clear();
  PlayClip("Idle");
  working = false;
}

void AntItem::PlayClip(const char* clip) {
  if (engine::GameObject* body = backImg.Get())
    if (auto* animator = body->GetComponent<engine::SpriteAnimator>()) animator->Play(clip);
}

}  // namespace ants
