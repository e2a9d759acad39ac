#include "nest/building_item.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/runtime.h"
#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "nest/building_manager.h"
#include "nest/enemy_manager.h"
#include "nest/text_up_animation.h"

namespace nest {

namespace {

namespace BT = Assets::GameScript::Items::BuildingType;

constexpr engine::Color kStrikeTextColor{255, 96, 80, 255};
constexpr float kStrikeTextRise = 76;
// A sting's strike covers its own cell and the eight around it.
constexpr float kStrikeSize = 3 * 96;
constexpr float kCageSize = 96;

// The live enemies in the nest (not those still waiting above the grid), in list order.
std::vector<EnemyItem*> EnemiesInNest() {
  std::vector<EnemyItem*> found;
  if (const EnemyManager* list = EnemyManager::Instance())
    for (const auto& entry : list->enemys)
      if (EnemyItem* enemy = entry.Get())
        if (!enemy->waitingEntry() && enemy->hp() > 0) found.push_back(enemy);
  return found;
}

}  // namespace

void BuildingItem::Update() {
  const float step = runtime().clock().deltaTime();
  deltaTimeForIEnumerator += step;
  // Nothing is caught or struck while the game is paused.
  if (!buildingType || step <= 0) return;
  if (buildingType->type == BuildingTypeS::trap) TrapTurn(step);
  if (buildingType->type == BuildingTypeS::sting) StingTurn(step);
}

void BuildingItem::InitBuilding() {
  if (!buildingType) return;
  const BuildingTypeS type = buildingType->type;
  if (type == BuildingTypeS::aphidnest) engine::StartRoutine(*this, AphidnestAction());
  if (engine::SpriteRenderer* shown = effect.Get()) {
    const bool sting = type == BuildingTypeS::sting;
    shown->index = sting ? kStingStrikeSprite : kTrapCageSprite;
    shown->size =
        sting ? engine::Vec2{kStrikeSize, kStrikeSize} : engine::Vec2{kCageSize, kCageSize};
    shown->gameObject().SetActive(false);
  }
}

void BuildingItem::TrapTurn(float step) {
  trapWait_ = std::max(0.0f, trapWait_ - step);
  EnemyItem* held = nullptr;
  if (heldId_ != 0) {
    holdLeft_ -= step;
    const EnemyManager* list = EnemyManager::Instance();
    held = list ? list->GetEnemyByID(heldId_) : nullptr;
    if (!held || holdLeft_ <= 0) {
      // Let go (an enemy killed in the cage is let go at once): ready again 10 s from now.
      heldId_ = 0;
      held = nullptr;
      trapWait_ = std::min(trapWait_, kTrapRearmSeconds);
    }
  }
  std::vector<EnemyItem*> here;
  std::vector<std::int32_t> now;
  for (EnemyItem* enemy : EnemiesInNest())
    if (enemy->X == X && enemy->Y == Y) {
      here.push_back(enemy);
      now.push_back(enemy->id);
    }
  if (armed() && heldId_ == 0) {
    // An enemy that was already standing here when the trap got ready has not stepped in.
    for (EnemyItem* enemy : here) {
      if (std::find(inCell_.begin(), inCell_.end(), enemy->id) != inCell_.end()) continue;
      enemy->Hold(kTrapHoldSeconds);
      heldId_ = enemy->id;
      holdLeft_ = kTrapHoldSeconds;
      trapWait_ = kTrapHoldSeconds + kTrapRearmSeconds;
      held = enemy;
      break;
    }
  }
  inCell_ = std::move(now);
  if (engine::SpriteRenderer* shown = picture.Get())
    shown->index = armed() ? BT::ToInt(BuildingTypeS::trap) : kTrapSprungSprite;
  if (engine::SpriteRenderer* cage = effect.Get()) {
    cage->gameObject().SetActive(held != nullptr);
    // The cage closes over the enemy where it stands (both lie in the world's frame).
    if (held) {
      const engine::Vec3 at = held->gameObject().localPosition();
      const engine::Vec3 own = gameObject().localPosition();
      cage->gameObject().SetLocalPosition(
          {at.x - own.x, at.y - own.y, cage->gameObject().localPosition().z});
    }
  }
}

void BuildingItem::StingTurn(float step) {
  stingWait_ = std::max(0.0f, stingWait_ - step);
  if (strikeLeft_ > 0) {
    strikeLeft_ -= step;
    if (strikeLeft_ <= 0)
      if (engine::SpriteRenderer* strike = effect.Get()) strike->gameObject().SetActive(false);
  }
  if (stingWait_ > 0) return;
  std::vector<engine::Ref<EnemyItem>> reached;
  for (EnemyItem* enemy : EnemiesInNest())
    if (std::abs(enemy->X - X) <= 1 && std::abs(enemy->Y - Y) <= 1) reached.emplace_back(enemy);
  if (reached.empty()) return;
  stingWait_ = kStingSeconds;
  strikeLeft_ = kStrikeShowSeconds;
  if (engine::SpriteRenderer* strike = effect.Get()) strike->gameObject().SetActive(true);
  for (const auto& entry : reached) {
    // A blow may kill an enemy, which then pays its stars and leaves the list.
    EnemyItem* enemy = entry.Get();
    if (!enemy) continue;
    // The blow's figure rises from above the enemy's hit-point bar, clear of the strike.
    const engine::Vec3 at = enemy->gameObject().localPosition();
    RiseText("-" + std::to_string(static_cast<int>(kStingDamage)),
             {at.x, at.y + kStrikeTextRise, 0}, kStrikeTextColor);
    enemy->SetHp(enemy->hp() - kStingDamage);
  }
}

engine::Routine BuildingItem::AphidnestAction() {
  while (initFlag) {
    if (deltaTimeForIEnumerator < kAphidnestSeconds) {
      co_await engine::WaitGame(1);
      continue;
    }
    // The counter restarts from zero, so time beyond the threshold is dropped: a check at 5.4 s
    // pays once and the 0.4 s is not carried over.
    deltaTimeForIEnumerator = 0;
    // An aphid nest pays for the rest of its life: a failing payment must not end that.
    engine::Guarded("aphid nest", [this] { Pay(); });
  }
}

void BuildingItem::RiseText(const std::string& text, engine::Vec3 at, engine::Color color) {
  const engine::GameObject* original = originalText.Get();
  if (!original) return;
  engine::GameObject& rising = runtime().Instantiate(*original, textRoot.Get());
  if (auto* label = rising.GetComponent<engine::Label>()) {
    label->text = text;
    label->color = color;
  }
  rising.SetLocalPosition({at.x, at.y, -1});
  if (auto* rise = rising.GetComponent<TextUpAnimation>()) rise->Init();
}

void BuildingItem::Pay() {
  if (const engine::GameObject* original = originalText.Get())
    if (const auto* label = original->GetComponent<engine::Label>())
      RiseText("+" + std::to_string(kAphidnestFood), gameObject().localPosition(), label->color);
  frame::UserManager& colony = frame::UserManager::Require();
  colony.SetFoodCount(frame::SaturatedAdd(colony.foodCount(), kAphidnestFood));
}

void BuildingItem::ShowDeleteBtn() {
  if (engine::GameObject* button = DeleteBtn.Get()) button->SetActive(true);
}

void BuildingItem::HiddenDeleteBtn() {
  if (engine::GameObject* button = DeleteBtn.Get()) button->SetActive(false);
}

void BuildingItem::DeleteBuilding() {
  if (BuildingManager* manager = BuildingManager::Instance()) manager->RemoveBuilding(*this);
  // Ends the payment loop the next time the routine tests its condition.
  initFlag = false;
  runtime().Destroy(gameObject());
}

}  // namespace nest
