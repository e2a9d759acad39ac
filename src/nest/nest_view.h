#pragma once
// Where the player looks in the nest: the view opens on the queen, one button brings her (or,
// while picking ants, the picked ones) back into view, another keeps her there as she walks,
// and a tap on the overview zooms in where it lands.

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace nest {

/// The nest's view (one live instance in the nest).
class NestView : public engine::SingletonBehaviour<NestView> {
 public:
  /// Where on the canvas the view puts the queen: the middle, where a building's blueprint
  /// stands, over the joystick and clear of every button.
  static constexpr engine::Vec2 kQueenSpot{0, 0};
  /// The side of an ant's touch area in world units.
  static constexpr float kAntTouchSize = 72;

  /// The highlight of the follow button, shown while the view follows the queen.
  engine::Ref<engine::GameObject> followBack;
  /// The view's buttons, hidden while a menu panel lies over the nest.
  engine::Ref<engine::GameObject> controls;
  /// Whether the view keeps the queen in sight as she walks; a drag or zoom of the player's
  /// own ends it.
  bool following = false;

  /// On the nest's first frame (the saved colony is in place by then) the view opens on the
  /// queen; while following, it keeps her at her spot. The buttons hide under a menu panel.
  void Update() override;
  /// Brings the queen into view; while picking ants, the picked ones instead (zoomed out as far
  /// as they need to all be in view). From the overview it zooms back in.
  void FindQueen();
  /// Starts or stops following the queen; starting brings her into view at once.
  void FollowQueen();
  /// A tap on the overview: the view zooms in to the normal zoom over that world point.
  void ZoomInto(engine::Vec2 world);
  /// Whether the view is zoomed out so far that a tap zooms in rather than commands a cell.
  bool InOverview() const;

  /// Moves the view so that every point shows at its spot or near it, clear of the canvas's
  /// controls: at `zoom` if it can, else zoomed out step by step down to the overview. True
  /// when the points' touch areas lie in view and clear of every shown control.
  bool ShowPoints(const std::vector<engine::Vec2>& world, float zoom);
  /// Whether an ant's touch area at this world point lies inside the canvas and under no
  /// shown canvas control (a card or question that stops the game aside: it closes first).
  bool Clear(engine::Vec2 world) const;

 private:
  void Centre(engine::Vec2 world, engine::Vec2 spot, float zoom);
  void SetFollowing(bool on);
  bool opened_ = false;
  engine::Vec2 lastCentre_;
  float lastZoom_ = 0;
};

}  // namespace nest
