#include "nest/dress_spiders.h"

#include <string>

#include "engine/components.h"
#include "nest/enemy_item.h"
#include "ui/plain_spiders.h"

namespace nest {
namespace {

constexpr int kFrames = 3;

// A spider frame moved from one set of three pictures to the other; other frames stay.
int Swap(int frame, int from, int to) {
  return frame >= from && frame < from + kFrames ? frame - from + to : frame;
}

}  // namespace

void DressSpiders(engine::Runtime& runtime, bool plain) {
  const int to = plain ? ui::kPlainSpiderSprite : ui::kSpiderSprite;
  const int from = plain ? ui::kSpiderSprite : ui::kPlainSpiderSprite;
  for (EnemyItem* enemy : runtime.FindObjectsOfType<EnemyItem>(true)) {
    if (!enemy->enemyType || enemy->enemyType->type != EnemyType::spider) continue;
    engine::GameObject* figure = enemy->backImg.Get();
    if (!figure) continue;
    if (auto* sprite = figure->GetComponent<engine::SpriteRenderer>())
      sprite->index = Swap(sprite->index, from, to);
    auto* animator = figure->GetComponent<engine::SpriteAnimator>();
    if (!animator) continue;
    for (auto& [name, clip] : animator->clips)
      for (int& frame : clip.frames) frame = Swap(frame, from, to);
    // The animator keeps the clip it plays from its Play; a fresh Play shows the new frames.
    const std::string playing = animator->Playing();
    if (playing.empty()) continue;
    animator->Stop();
    animator->Play(playing);
  }
}

}  // namespace nest
