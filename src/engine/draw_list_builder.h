#pragma once
// Draws the game: keeps the painted sprite collections and the nest camera, and turns the shown
// drawables into the frame's draw list (the world through the camera, then the canvas, back to
// front, then the developer overlay).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/overlay.h"
#include "engine/render.h"

namespace engine {

class Drawable;
class ObjectRegistry;

/// The nest camera: which world point sits at the canvas centre, and how big a world unit is.
struct Camera {
  Vec2 center;
  float zoom = 1;  // canvas units per world unit
  Vec2 WorldToCanvas(Vec2 world) const { return (world - center) * zoom; }
  Vec2 CanvasToWorld(Vec2 canvas) const { return center + canvas * (1.0f / zoom); }
};

class DrawListBuilder {
 public:
  /// Draws the registry's drawables with the backend's renderer (none headless, but for
  /// screenshots).
  DrawListBuilder(Backend& backend, const ObjectRegistry& objects)
      : backend_(backend), objects_(objects) {}

  Camera& camera() { return camera_; }
  /// Registers a painted collection under its name; returns its index.
  int AddCollection(SpriteCollection collection);
  int CollectionIndex(const std::string& name) const;
  const SpriteCollection* Collection(int index) const;
  /// Builds the frame's draw list (world then canvas, back to front), visiting only the
  /// drawables whose place may be in view. The list is the builder's own, kept (with its room)
  /// until the next Build.
  const DrawList& Build() const;
  /// The same list found by visiting every drawable and walking its parents: what the indexed
  /// one must always equal.
  DrawList BuildVisitingAll() const;
  /// What the canvas object `root` and what is under it would draw if it were shown now, the
  /// rest of the scene left out (no overlay): for making ready what a panel needs before it
  /// opens.
  DrawList BuildAsShown(const GameObject& root) const;
  /// Turns a list's collection numbers from the game's into the renderer's.
  void ToRendererCollections(DrawList& list) const;
  /// The developer overlay, drawn over everything by Build.
  Overlay& overlay() { return overlay_; }
  /// Draws the current state and writes it to a PNG.
  bool Screenshot(const std::string& path);
  /// The language tag of the texts on screen, handed to the renderer with every frame so that
  /// it draws them in that language's face; empty until the game sets it.
  const std::string& textLanguage() const { return textLanguage_; }
  void SetTextLanguage(std::string tag) { textLanguage_ = std::move(tag); }

 private:
  Backend& backend_;
  const ObjectRegistry& objects_;
  Camera camera_;
  mutable Overlay overlay_;  // its painters run at each drawing pass
  std::string textLanguage_;
  std::vector<SpriteCollection> collections_;
  std::map<std::string, int> collectionIndex_;
  std::vector<int> rendererCollection_;

  // One drawable of a frame: its sort key and where its object stands in its layer.
  struct Placed {
    std::uint64_t serial;
    const Drawable* drawable;
    Placement at;
  };
  // Emits sorted drawables into a list, world ones through the camera and trimmed to the view.
  void Emit(const std::vector<Placed>& world, const std::vector<Placed>& canvas, DrawList& list,
            bool withOverlay = true) const;
  mutable DrawList list_;  // the last list Build made
  // A frame's working lists: the world's in the order drawn (kept to the next frame, whose
  // list starts from it), what kept its place, what is new, and the canvas's.
  mutable std::vector<Placed> world_, kept_, fresh_, canvas_;
  mutable std::uint32_t builds_ = 0;  // lists built so far: the number of the newest
};

}  // namespace engine
