/*
 * Builds the object templates for food and enemies and the two managers that use them.
 * BuildFoodAndEnemies makes sure the art exists, creates the roots that set the drawing depth,
 * builds the templates from the innermost outwards, and gives each manager its root and its
 * template. Last it links the managers to the roster and the command buttons where the scene has
 * them. The templates refer to one another by pointer, so a template has to exist before the one
 * that mentions it.
 */
#include "scenes/nest_food_enemies.h"

#include "ants/ant_manager.h"
#include "ants/status_btn.h"
#include "art/ant_sprites.h"
#include "art/art.h"
#include "engine/components.h"
#include "engine/seam.h"
#include "nest/enemy_item.h"
#include "nest/enemy_manager.h"
#include "nest/food_item.h"
#include "nest/food_manager.h"
#include "nest/hp_bar_layout.h"
#include "nest/nest_targets_link.h"
#include "nest/text_up_animation.h"
#include "ui/hp_bar.h"

namespace scenes {

using nest::EnemyItem;
using nest::EnemyManager;
using nest::FoodItem;
using nest::FoodManager;
using nest::kEnemyBarOffset;
using nest::kFoodBarOffset;
using nest::TextUpAnimation;

namespace {

// Depths under the world root: cells at 0, ants at -1.
constexpr float kFoodDepth = -0.5f;
// Depths add up from parent to child. An enemy at depth 0 under this root has its figure at -1.6,
// its bar's backing at -1.8 and the fill at -1.9, which is still behind the rising texts at -3.
constexpr float kEnemyDepth = -1.5f;
constexpr float kTextDepth = -3;
// A food item fills most of its cell; an enemy is drawn as large as a cell.
constexpr float kFoodSize = 80;
constexpr float kEnemySize = 96;
// Things meet what stands in their own cell and nothing in the next one (96 away).
constexpr float kContactSize = 48;
constexpr engine::Color kRiseTextColor{255, 214, 72, 255};

// The hit-point bar under a food item or an enemy, hidden at full hit points; returns the bar.
engine::SpriteRenderer& AddHpBar(engine::Runtime& runtime, engine::GameObject& owner, float y,
                                 engine::GameObject*& backOut) {
  // The backing is the parent and the fill its child, so switching the backing off hides both, and
  // owners need only that one object to show or hide the bar.
  const int ants = runtime.CollectionIndex(art::kAnts);
  engine::GameObject& back = runtime.CreateTemplate("hpBackImg", &owner);
  back.SetLocalPosition({0, y, -0.3f});
  // Four units more in each direction leave a rim of 2 round the fill.
  back.AddComponent<engine::SpriteRenderer>(
      ants, art::ant_sprite::kHpBack, engine::Vec2{ui::kHpBarWidth + 4, ui::kHpBarHeight + 4});
  back.SetActive(false);
  engine::GameObject& bar = runtime.CreateTemplate("hpImg", &back);
  bar.SetLocalPosition({-ui::kHpBarWidth / 2, 0, -0.1f});
  auto& fill = bar.AddComponent<engine::SpriteRenderer>(
      ants, art::ant_sprite::kHpBar, engine::Vec2{ui::kHpBarWidth, ui::kHpBarHeight});
  // With the pivot on the left edge, and the bar placed half a width left of centre, a narrower
  // fill keeps its left end fixed and shortens from the right.
  fill.pivot = {0, 0.5f};
  backOut = &back;
  return fill;
}

// One text template serves the food items: the food template keeps a pointer to it. Its label
// starts empty because the amount is not known here.
engine::GameObject& MakeRiseText(engine::Runtime& runtime) {
  engine::GameObject& text = runtime.CreateTemplate("foodRiseText");
  auto& label = text.AddComponent<engine::Label>("", 44, engine::Vec2{200, 60});
  label.color = kRiseTextColor;
  text.AddComponent<TextUpAnimation>();
  return text;
}

// The contact volume is 48 wide, so two of that size overlap only when their centres are less than
// 48 apart; neighbouring cells, 96 apart, leave 48 between them.
engine::GameObject& MakeFoodTemplate(engine::Runtime& runtime, engine::GameObject& riseText,
                                     engine::GameObject& textRoot) {
  engine::GameObject& original = runtime.CreateTemplate("originalFood");
  original.tag = "Food";
  auto& item = original.AddComponent<FoodItem>();
  original.AddComponent<engine::TriggerVolume>(engine::Vec2{kContactSize, kContactSize});
  auto& picture = original.AddComponent<engine::SpriteRenderer>(
      runtime.CollectionIndex(art::kFood), 22, engine::Vec2{kFoodSize, kFoodSize});
  // AddHpBar hands back two things: the fill as its result and the backing through this pointer,
  // which is then stored in the item.
  engine::GameObject* back = nullptr;
  item.hpImg = &AddHpBar(runtime, original, kFoodBarOffset, back);
  item.hpBackImg = back;
  item.picture = &picture;
  item.originalText = &riseText;
  item.textRoot = &textRoot;
  return original;
}

// Holds clips but no renderer, since it is a source of animation data and not a picture. Both
// clips start from 0 and differ in their second entry.
engine::GameObject& MakeEnemyAnimationSet(engine::Runtime& runtime) {
  engine::GameObject& set = runtime.CreateTemplate("originalEnemyAnimation");
  auto& animator = set.AddComponent<engine::SpriteAnimator>();
  animator.clips["Idle"] = {{0, 1}, 4, true};
  animator.clips["Action"] = {{0, 2}, 6, true};
  return set;
}

engine::GameObject& MakeEnemyTemplate(engine::Runtime& runtime, engine::GameObject& animationSet) {
  engine::GameObject& original = runtime.CreateTemplate("originalEnemy");
  original.tag = "Enemy";
  auto& enemy = original.AddComponent<EnemyItem>();
  original.AddComponent<engine::TriggerVolume>(engine::Vec2{kContactSize, kContactSize});
  // The figure is a child of its own, apart from the trigger volume and the hit-point bar on the
  // enemy, and lies behind the bar (-0.1 against -0.3).
  engine::GameObject& figure = runtime.CreateTemplate("backImg", &original);
  figure.SetLocalPosition({0, 0, -0.1f});
  figure.AddComponent<engine::SpriteRenderer>(runtime.CollectionIndex(art::kEnemies), 0,
                                              engine::Vec2{kEnemySize, kEnemySize});
  // This animator is given no clips here; the enemy gets a pointer to the animation set that holds
  // them.
  figure.AddComponent<engine::SpriteAnimator>();
  engine::GameObject* back = nullptr;
  enemy.hpImg = &AddHpBar(runtime, original, kEnemyBarOffset, back);
  enemy.hpBackImg = back;
  enemy.backImg = &figure;
  enemy.originalEnemyAnimation = &animationSet;
  return original;
}

}  // namespace

FoodAndEnemyObjects BuildFoodAndEnemies(engine::Runtime& runtime, engine::GameObject& worldRoot) {
  // A negative index means that the collection is not there yet. One missing collection is enough
  // to paint, and it must happen before the templates below read their indices.
  if (runtime.CollectionIndex(art::kFood) < 0 || runtime.CollectionIndex(art::kEnemies) < 0 ||
      runtime.CollectionIndex(art::kAnts) < 0)
    art::PaintAll(runtime);

  engine::GameObject& foodRoot = runtime.CreateObject("foodRoot", &worldRoot);
  foodRoot.SetLocalPosition({0, 0, kFoodDepth});
  engine::GameObject& enemyRoot = runtime.CreateObject("enemyRoot", &worldRoot);
  enemyRoot.SetLocalPosition({0, 0, kEnemyDepth});
  engine::GameObject& textRoot = runtime.CreateObject("textRoot", &worldRoot);
  textRoot.SetLocalPosition({0, 0, kTextDepth});

  // The order matters: the food template stores the address of the rising text, and the enemy
  // template that of the animation set.
  engine::GameObject& riseText = MakeRiseText(runtime);
  engine::GameObject& originalFood = MakeFoodTemplate(runtime, riseText, textRoot);
  engine::GameObject& animationSet = MakeEnemyAnimationSet(runtime);
  engine::GameObject& originalEnemy = MakeEnemyTemplate(runtime, animationSet);

  FoodAndEnemyObjects objects;
  // The managers are created without a parent, so moving the world root does not move them; they
  // reach the nest through the roots they are given.
  objects.foodManager = &runtime.CreateObject("FoodManager");
  auto& food = objects.foodManager->AddComponent<FoodManager>();
  food.foodRoot = &foodRoot;
  food.originalFood = &originalFood;
  objects.enemyManager = &runtime.CreateObject("EnemyManager");
  auto& enemies = objects.enemyManager->AddComponent<EnemyManager>();
  enemies.enemyRoot = &enemyRoot;
  enemies.originalEnemy = &originalEnemy;
  // The roster's ants look their food and enemies up here, and the food command drops its food
  // here; a scene without the roster or the commands leaves them out.
  if (auto* link = engine::LinkSeam<nest::NestTargetsLink>(runtime, &ants::AntManager::targets)) {
    link->food = &food;
    link->enemies = &enemies;
  }
  // Tested apart from the roster's link, so a scene with just one of the two still gets that one.
  // This link takes the food list alone.
  if (auto* link = engine::LinkSeam<nest::CommandTargetsLink>(runtime, &ants::StatusBtn::targets))
    link->food = &food;
  return objects;
}

}  // namespace scenes
