/*
 * Scales the fill linearly and without a clamp: 5 of 20 gives 16; maxHp must be nonzero.
 */
#include "ui/hp_bar.h"

#include "engine/components.h"
#include "engine/object.h"

namespace ui {

void ShowHp(engine::SpriteRenderer* fill, engine::GameObject* back, float hp, float maxHp) {
  if (fill) fill->size = {kHpBarWidth * hp / maxHp, kHpBarHeight};
  if (back) back->SetActive(hp != maxHp);
}

}  // namespace ui
