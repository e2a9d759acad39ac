#include "scenes/nest_ants.h"

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "ants/choice_icon_animation.h"
#include "art/ant_sprites.h"
#include "art/art.h"
#include "ui/hp_bar.h"

namespace scenes {

using ants::AntItem;
using ants::AntManager;
using ants::ChoiceIconAnimation;
using ants::kChoiceIconHigh;

namespace {

constexpr std::uint32_t kAntContactLayer = 2;

// The body sprite and the ant's touch area: the touch is smaller than a cell, so a tap near a
// cell's edge still reaches the cell under the ant. Outside the selection mode the ant takes no
// press at all: dropping food or marking the cell it stands on must not need a steady hand.
constexpr float kBodySize = 96;
constexpr float kTouchSize = 72;
// In the selection mode an ant takes a fingertip at any zoom, zoomed far out and on a small
// phone too: at least 48 canvas units and 44 points of the screen across. Where such areas
// overlap in a crowd, a tap picks the ant nearest to it.
constexpr float kLeastTouchCanvas = 48;
constexpr float kLeastTouchPoints = 44;
// An ant meets what stands in its own cell and nothing in the next one (96 away).
constexpr float kContactSize = 48;

// A sprite of the ant collection on its own child object.
engine::GameObject& AddPart(engine::Runtime& runtime, engine::GameObject& parent, const char* name,
                            int sprite, engine::Vec2 size, engine::Vec3 at) {
  const int ants = runtime.CollectionIndex(art::kAnts);
  engine::GameObject& part = runtime.CreateTemplate(name, &parent);
  part.SetLocalPosition(at);
  part.AddComponent<engine::SpriteRenderer>(ants, sprite, size);
  return part;
}

engine::GameObject& MakeAnimationSet(engine::Runtime& runtime) {
  engine::GameObject& set = runtime.CreateTemplate("originalAntAnimation");
  auto& animator = set.AddComponent<engine::SpriteAnimator>();
  animator.clips["Idle"] = {{0, 1}, 3, true};
  animator.clips["Action"] = {{0, 2}, 6, true};
  return set;
}

engine::GameObject& MakeAntTemplate(engine::Runtime& runtime, engine::GameObject& animationSet) {
  engine::GameObject& original = runtime.CreateTemplate("originalAnt");
  original.tag = "Ant";
  auto& item = original.AddComponent<AntItem>();
  auto& volume =
      original.AddComponent<engine::TriggerVolume>(engine::Vec2{kContactSize, kContactSize});
  // Ants meet food and enemies, never each other.
  volume.contactLayer = kAntContactLayer;
  volume.contactMask = ~kAntContactLayer;
  auto& touch = original.AddComponent<engine::TouchItem>(engine::Vec2{kTouchSize, kTouchSize});
  touch.minCanvasSide = kLeastTouchCanvas;
  touch.minScreenPoints = kLeastTouchPoints;
  touch.nearestWins = true;
  touch.onTap = [](engine::TouchItem& tapped) {
    if (AntItem* ant = tapped.gameObject().GetComponent<AntItem>()) ant->ChoiceAnt();
  };
  touch.takesPresses = [] {
    const AntManager* roster = AntManager::Instance();
    return roster && roster->choiceMode->InFocusMode();
  };

  engine::GameObject& body =
      AddPart(runtime, original, "backImg", 3, {kBodySize, kBodySize}, {0, 0, -0.1f});
  body.AddComponent<engine::SpriteAnimator>();

  engine::GameObject& hpBack =
      AddPart(runtime, original, "hpBackImg", art::ant_sprite::kHpBack,
              {ui::kHpBarWidth + 4, ui::kHpBarHeight + 4}, {0, -42, -0.3f});
  hpBack.SetActive(false);
  engine::GameObject& hpBar =
      AddPart(runtime, hpBack, "hpImg", art::ant_sprite::kHpBar,
              {ui::kHpBarWidth, ui::kHpBarHeight}, {-ui::kHpBarWidth / 2, 0, -0.1f});
  auto* bar = hpBar.GetComponent<engine::SpriteRenderer>();
  bar->pivot = {0, 0.5f};

  engine::GameObject& pin = AddPart(runtime, original, "moveNonPassivleIcon",
                                    art::ant_sprite::kPinned, {40, 40}, {30, 30, -0.5f});
  pin.SetActive(false);

  engine::GameObject& choice = AddPart(runtime, original, "choiceIcon", art::ant_sprite::kChoice,
                                       {44, 44}, {0, kChoiceIconHigh, -1});
  choice.AddComponent<ChoiceIconAnimation>();
  choice.SetActive(false);

  item.backImg = &body;
  item.hpBackImg = &hpBack;
  item.hpImg = bar;
  item.moveNonPassivleIcon = &pin;
  item.choiceIcon = &choice;
  item.originalAntAnimation = &animationSet;
  return original;
}

}  // namespace

engine::GameObject& BuildAnts(engine::Runtime& runtime, engine::GameObject& worldRoot,
                              engine::Label* workerPayText, engine::Label* soldierPayText) {
  if (runtime.CollectionIndex(art::kAnts) < 0) art::PaintAll(runtime);

  engine::GameObject& antRoot = runtime.CreateObject("antRoot", &worldRoot);
  antRoot.SetLocalPosition({0, 0, -1});
  engine::GameObject& animationSet = MakeAnimationSet(runtime);
  engine::GameObject& original = MakeAntTemplate(runtime, animationSet);

  engine::GameObject& managerObject = runtime.CreateObject("AntManager");
  auto& manager = managerObject.AddComponent<AntManager>();
  manager.antRoot = &antRoot;
  manager.originalAnt = &original;
  manager.workerPayText = workerPayText;
  manager.soldierPayText = soldierPayText;
  return managerObject;
}

}  // namespace scenes
