/*
 * The setting is read from the store on every call; without a store, or with any value but 1,
 * spiders stay spiders.
 */
#include "ui/plain_spiders.h"

#include "engine/kvstore.h"

namespace ui {

bool PlainSpidersOn(const engine::Runtime& runtime) {
  const engine::KeyValueStore* store = runtime.store();
  return store && store->GetInt(kPlainSpidersKey, 0) == 1;
}

int EnemyFigureSprite(const engine::Runtime& runtime, int kindSprite) {
  return kindSprite == kSpiderSprite && PlainSpidersOn(runtime) ? kPlainSpiderSprite : kindSprite;
}

}  // namespace ui
