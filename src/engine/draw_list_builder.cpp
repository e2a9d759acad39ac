#include "engine/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/object_registry.h"

namespace engine {

int DrawListBuilder::AddCollection(SpriteCollection collection) {
  const int index = static_cast<int>(collections_.size());
  collectionIndex_[collection.name] = index;
  int rendererIndex = -1;
  if (Renderer* r = backend_.GetRenderer()) rendererIndex = r->AddCollection(collection);
  rendererCollection_.push_back(rendererIndex);
  collections_.push_back(std::move(collection));
  return index;
}

int DrawListBuilder::CollectionIndex(const std::string& name) const {
  auto it = collectionIndex_.find(name);
  return it == collectionIndex_.end() ? -1 : it->second;
}

const SpriteCollection* DrawListBuilder::Collection(int index) const {
  if (index < 0 || index >= static_cast<int>(collections_.size())) return nullptr;
  return &collections_[static_cast<std::size_t>(index)];
}

DrawList DrawListBuilder::Build() const {
  DrawList list;
  list.clear = {20, 14, 10, 255};
  list.textLanguage = textLanguage_;
  std::vector<const Drawable*> world, canvas;
  // World things far outside the view are left out before sorting; what is left is trimmed
  // exactly below, once its rectangle is known. The margin covers the largest world sprite.
  const float reachX = kCanvasWidth / 2 + 1200 * camera_.zoom;
  const float reachY = kCanvasHeight / 2 + 1200 * camera_.zoom;
  for (const Drawable* d : objects_.Drawables()) {
    if (!d->IsAlive() || !d->enabled || !d->gameObject().activeInHierarchy()) continue;
    if (d->gameObject().layer() == Layer::Canvas) {
      canvas.push_back(d);
      continue;
    }
    const Vec2 p = camera_.WorldToCanvas(d->gameObject().WorldPosition());
    if (std::abs(p.x) > reachX || std::abs(p.y) > reachY) continue;
    world.push_back(d);
  }
  auto order = [](const Drawable* a, const Drawable* b) {
    const float az = a->Depth(), bz = b->Depth();
    if (az != bz) return az > bz;
    return a->Serial() < b->Serial();
  };
  std::stable_sort(world.begin(), world.end(), order);
  std::stable_sort(canvas.begin(), canvas.end(), order);
  auto visible = [](const DrawCommand& c) {
    Rect r;
    if (auto* s = std::get_if<DrawSprite>(&c.what))
      r = s->rect;
    else if (auto* f = std::get_if<DrawFill>(&c.what))
      r = f->rect;
    else if (auto* t = std::get_if<DrawText>(&c.what))
      r = t->box;
    // Rotated things may reach a little further than their box: allow the diagonal.
    const float reach = (std::abs(r.width) + std::abs(r.height)) / 2;
    return std::abs(r.x) - reach < kCanvasWidth / 2 && std::abs(r.y) - reach < kCanvasHeight / 2;
  };
  for (const Drawable* d : world) {
    const std::size_t first = list.commands.size();
    const Vec2 p = camera_.WorldToCanvas(d->gameObject().WorldPosition());
    d->Emit(list.commands, p, camera_.zoom);
    list.commands.erase(
        std::remove_if(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                       list.commands.end(), [&](const DrawCommand& c) { return !visible(c); }),
        list.commands.end());
  }
  for (const Drawable* d : canvas) d->Emit(list.commands, d->gameObject().WorldPosition(), 1.0f);
  overlay_.Draw(list.commands);
  // Map the game's collection numbers to the renderer's.
  for (DrawCommand& c : list.commands)
    if (auto* s = std::get_if<DrawSprite>(&c.what))
      if (s->collection >= 0 && s->collection < static_cast<int>(rendererCollection_.size()))
        s->collection = rendererCollection_[static_cast<std::size_t>(s->collection)];
  return list;
}

bool DrawListBuilder::Screenshot(const std::string& path) {
  Renderer* renderer = backend_.GetRenderer();
  if (!renderer) {
    Log::Error("no renderer for a screenshot");
    return false;
  }
  renderer->Draw(Build());
  return renderer->Screenshot(path);
}

}  // namespace engine
