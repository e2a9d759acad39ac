#pragma once
// Arrows at the edge of the nest's view that point to what lies out of sight: enemies, the
// columns the coming wave drops into, and fresh graves; a player never hunts for the wave.

#include <optional>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/render.h"

namespace nest {

/// Where an edge arrow stands and where it points.
struct EdgeArrowPlace {
  engine::Vec2 at;    // canvas units
  float degrees = 0;  // counter-clockwise from pointing right
};

/// The arrow for a thing seen at canvas point `target`: none while the point lies inside `view`
/// (the part of the canvas the nest shows through); otherwise on the border of `view` shrunk by
/// `inset`, where the line from the view's centre to the target crosses it, pointing at the
/// target.
std::optional<EdgeArrowPlace> PlaceEdgeArrow(engine::Vec2 target, engine::Rect view, float inset);

/// Keeps one arrow per enemy, marked column, fresh grave and new ant out of view, and one to
/// the queen while the wave's banner warns about her (one per nest, on the canvas). A tap on an
/// arrow centres the view on what it points at (an enemy where it is by then).
class EdgeArrows : public engine::Component {
 public:
  /// The canvas area the nest shows through (between the top bars and the bottom band).
  engine::Rect view;
  /// How far inside that area the arrows stand.
  float inset = 44;
  /// The arrow picture and its size.
  int collection = 0;
  int sprite = 0;
  float size = 76;
  engine::Color enemyTint{236, 64, 48, 255};
  engine::Color graveTint{214, 210, 200, 255};
  engine::Color queenTint{255, 214, 72, 255};
  engine::Color arrivalTint{150, 236, 110, 255};

  /// Places the arrows for this frame.
  void Update() override;
  /// The arrows shown now (for tests and the dump).
  std::vector<const engine::GameObject*> ShownArrows() const;
  /// A tap on the i-th arrow shown: the view centres on its target.
  void TapArrow(std::size_t i);

 private:
  struct Target {
    engine::Vec2 world;
    int enemyId = 0;  // 0: a fixed point
  };
  engine::GameObject& Arrow(std::size_t i);
  engine::Rect OpenView() const;
  void CentreOn(const Target& target) const;
  std::vector<engine::Ref<engine::GameObject>> arrows_;
  std::vector<Target> targets_;
};

}  // namespace nest
