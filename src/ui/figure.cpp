/*
 * Dresses a figure in two stages, the still picture first and the animation after it, so a missing
 * animator, set or clip list still leaves the right picture standing on the floor.
 */
#include "ui/figure.h"

#include <string>

#include "art/art.h"
#include "engine/components.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace ui {

void DressFigure(engine::Runtime& runtime, engine::GameObject& owner, engine::GameObject* figure,
                 const engine::GameObject* set, const char* collection, int v, const char* copyName,
                 const char* kind) {
  const std::string an = std::string("an ") + kind;
  if (!figure) {
    engine::Log::Error(an + " has no figure: it is not drawn");
    return;
  }
  if (auto* sprite = figure->GetComponent<engine::SpriteRenderer>()) {
    sprite->index = v;
    const engine::Vec3 at = figure->localPosition();
    // Sets y outright rather than lowering the current one, so dressing a figure twice does not
    // sink it further.
    figure->SetLocalPosition({at.x, -art::StandDrop(collection, v, sprite->size.y), at.z});
  }
  auto* animator = figure->GetComponent<engine::SpriteAnimator>();
  if (!animator || !set) {
    engine::Log::Error(an + " has no animator or animation set: it stands still");
    return;
  }
  engine::GameObject& copy = runtime.Instantiate(*set, &owner);
  copy.name = copyName;
  auto* clips = copy.GetComponent<engine::SpriteAnimator>();
  if (!clips) {
    engine::Log::Error(std::string("the ") + kind + " animation set holds no clips: the " + kind +
                       " stands still");
    return;
  }
  // For v = 3, "Idle" alternates pictures 3 and 4, "Action" 3 and 5; only the copy changes, never
  // the shared set.
  clips->clips["Idle"].frames = {v, v + 1};
  clips->clips["Action"].frames = {v, v + 2};
  animator->Stop();
  animator->clips = clips->clips;
  animator->Play("Idle");
}

}  // namespace ui
