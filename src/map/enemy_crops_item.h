#pragma once
// One colony marker on the map.

#include "engine/object.h"
#include "engine/routine.h"
#include "map/enemy_crops.h"

namespace map {

/// The component on a colony marker; touching it shows the colony and makes it the target.
class EnemyCropsItem : public engine::Cloneable<EnemyCropsItem> {
 public:
  /// The colony the marker shows (its figures never change).
  EnemyCrops property;
  /// The icon shown over the selected marker; it carries a ChoiceIconAnimation.
  engine::Ref<engine::GameObject> focusIcon;

  /// The touch handler: ignored during a raid; otherwise shows the colony panel with the
  /// colony's figures, selects the colony and bobs this marker's focus icon between 170 and 150.
  void SelectEnemyCrops();
};

}  // namespace map
