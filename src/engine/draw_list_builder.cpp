#include "engine/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/components.h"
#include "engine/log.h"
#include "engine/object_registry.h"

namespace engine {

// One number indexes both collections_ and rendererCollection_, so they grow together here.
// Registering a name again keeps the earlier collection but makes lookups by name return the newer
// index.
int DrawListBuilder::AddCollection(SpriteCollection collection) {
  const int index = static_cast<int>(collections_.size());
  collectionIndex_[collection.name] = index;
  int rendererIndex = -1;
  // Has to come before the move below, which gives the collection's contents away. Without a
  // renderer the mapped number stays -1.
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

namespace {

// Drawn first: further away (larger depth), then the earlier made.
bool DrawnBefore(float depthA, std::uint64_t serialA, float depthB, std::uint64_t serialB) {
  // Of depths 5 and 2, the 5 goes first and the 2 is painted over it; serials decide only between
  // equal depths.
  if (depthA != depthB) return depthA > depthB;
  return serialA < serialB;
}

// Whether a drawable takes part in the frame at all.
bool Drawn(const Drawable& d) {
  return d.IsAlive() && d.enabled && d.gameObject().activeInHierarchy();
}

// The same for a drawable the refreshed index holds: the index holds only drawables of shown
// objects (an object shown or hidden is placed again, and a hidden one's drawables leave), so
// only what the drawable itself says is asked, and its object is not read.
bool DrawnInIndex(const Drawable& d) {
  return d.IsAlive() && d.enabled;
}

// World things far outside the view are left out before sorting; what is left is trimmed
// exactly when emitted, once its rectangle is known. The margin covers the largest world sprite.
Vec2 WorldReach(const Camera& camera) {
  // The margin is 1200 world units, so it scales with the zoom: at 0.5 it adds 600 canvas units to
  // each half side.
  return {kCanvasWidth / 2 + 1200 * camera.zoom, kCanvasHeight / 2 + 1200 * camera.zoom};
}

bool WithinReach(Vec2 canvas, Vec2 reach) {
  // Written as a negated test so that a position that is not a number counts as within reach,
  // since comparisons with it are false.
  return !(std::abs(canvas.x) > reach.x || std::abs(canvas.y) > reach.y);
}

}  // namespace

const DrawList& DrawListBuilder::Build() const {
  DrawIndex& places = objects_.Places();
  places.Refresh();
  const std::uint32_t build = ++builds_;
  // Last frame's world list, in its order: a drawable still in reach at the same depth keeps
  // its place relative to the others that do, so only what is new or changed depth is sorted.
  kept_.assign(world_.size(), Placed{0, nullptr, {}});
  fresh_.clear();
  canvas_.clear();
  const Vec2 reach = WorldReach(camera_);
  // The world rectangle in reach (not finite when the zoom is not positive: every bucket).
  const Vec2 half{reach.x / camera_.zoom, reach.y / camera_.zoom};
  const WorldBounds bounds{camera_.center.x - half.x, camera_.center.x + half.x,
                           camera_.center.y - half.y, camera_.center.y + half.y};
  places.VisitWorld(bounds, [&](const Drawable& d) {
    if (!DrawnInIndex(d)) return;
    const Placement& at = DrawIndex::Placed(d);
    if (!WithinReach(camera_.WorldToCanvas(at.position), reach)) return;
    const Placed placed{d.Serial(), &d, at};
    // Only the last list gave its number to its drawables, and each its own place there.
    if (d.drawnIn_ == build - 1 && d.drawnAt_ < kept_.size() && d.drawnDepth_ == at.depth)
      kept_[d.drawnAt_] = placed;
    else
      fresh_.push_back(placed);
  });
  places.VisitCanvas([&](const Drawable& d) {
    if (DrawnInIndex(d)) canvas_.push_back({d.Serial(), &d, DrawIndex::Placed(d)});
  });
  // Serials are unique, so this order is total and a plain sort gives the stable one; the kept
  // drawables are in it already (what was sorted stays sorted when others leave), so the frame's
  // list is the new ones sorted and merged in.
  auto order = [](const Placed& a, const Placed& b) {
    return DrawnBefore(a.at.depth, a.serial, b.at.depth, b.serial);
  };
  std::erase_if(kept_, [](const Placed& p) { return p.drawable == nullptr; });
  std::sort(fresh_.begin(), fresh_.end(), order);
  world_.clear();
  world_.reserve(kept_.size() + fresh_.size());
  std::merge(kept_.begin(), kept_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(world_),
             order);
  for (std::size_t i = 0; i < world_.size(); ++i) {
    const Drawable& d = *world_[i].drawable;
    d.drawnIn_ = build;
    d.drawnAt_ = static_cast<std::uint32_t>(i);
    d.drawnDepth_ = world_[i].at.depth;
  }
  std::sort(canvas_.begin(), canvas_.end(), order);
  Emit(world_, canvas_, list_);
  return list_;
}

DrawList DrawListBuilder::BuildVisitingAll() const {
  std::vector<const Drawable*> world, canvas;
  const Vec2 reach = WorldReach(camera_);
  for (const Drawable* d : objects_.Drawables()) {
    if (!Drawn(*d)) continue;
    if (d->gameObject().layer() == Layer::Canvas) {
      canvas.push_back(d);
      continue;
    }
    if (!WithinReach(camera_.WorldToCanvas(d->gameObject().WorldPosition()), reach)) continue;
    world.push_back(d);
  }
  auto order = [](const Drawable* a, const Drawable* b) {
    return DrawnBefore(a->Depth(), a->Serial(), b->Depth(), b->Serial());
  };
  std::stable_sort(world.begin(), world.end(), order);
  std::stable_sort(canvas.begin(), canvas.end(), order);
  auto placed = [](const std::vector<const Drawable*>& from) {
    std::vector<Placed> out;
    for (const Drawable* d : from) out.push_back({d->Serial(), d, Placement::Of(d->gameObject())});
    return out;
  };
  DrawList list;
  Emit(placed(world), placed(canvas), list);
  return list;
}

DrawList DrawListBuilder::BuildAsShown(const GameObject& root) const {
  // Under the root and shown on every step below it: what showing the root shows.
  auto under = [&root](const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
      if (o == &root) return true;
      if (!o->activeSelf()) return false;
    }
    return false;
  };
  std::vector<Placed> canvas;
  for (const Drawable* d : objects_.Drawables())
    if (d->IsAlive() && d->enabled && d->gameObject().layer() == Layer::Canvas &&
        under(d->gameObject()))
      canvas.push_back({d->Serial(), d, Placement::Of(d->gameObject())});
  std::sort(canvas.begin(), canvas.end(), [](const Placed& a, const Placed& b) {
    return DrawnBefore(a.at.depth, a.serial, b.at.depth, b.serial);
  });
  DrawList list;
  Emit({}, canvas, list, false);
  return list;
}

void DrawListBuilder::Emit(const std::vector<Placed>& world, const std::vector<Placed>& canvas,
                           DrawList& list, bool withOverlay) const {
  list.clear = {20, 14, 10, 255};
  list.textLanguage = textLanguage_;
  list.commands.clear();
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
  for (const Placed& p : world) {
    const std::size_t first = list.commands.size();
    p.drawable->Emit(list.commands, camera_.WorldToCanvas(p.at.position), camera_.zoom, p.at);
    list.commands.erase(
        std::remove_if(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                       list.commands.end(), [&](const DrawCommand& c) { return !visible(c); }),
        list.commands.end());
  }
  for (const Placed& p : canvas) p.drawable->Emit(list.commands, p.at.position, 1.0f, p.at);
  if (withOverlay) overlay_.Draw(list.commands);
  ToRendererCollections(list);
}

void DrawListBuilder::ToRendererCollections(DrawList& list) const {
  for (DrawCommand& c : list.commands)
    if (auto* s = std::get_if<DrawSprite>(&c.what))
      if (s->collection >= 0 && s->collection < static_cast<int>(rendererCollection_.size()))
        s->collection = rendererCollection_[static_cast<std::size_t>(s->collection)];
}

bool DrawListBuilder::Screenshot(const std::string& path) {
  Renderer* renderer = backend_.GetRenderer();
  if (!renderer) {
    Log::Error("no renderer for a screenshot");
    return false;
  }
  // Builds and draws anew, so the picture shows the present state and not the last frame drawn.
  renderer->Draw(Build());
  return renderer->Screenshot(path);
}

}  // namespace engine
