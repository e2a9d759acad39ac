#pragma once
// The role panel's two buttons: a higher food level for stars, and stars for a watched advert.

#include "engine/object.h"

namespace nest {

/// Carries the role panel's buttons; keeps no state of its own.
class RoleBtn : public engine::Component {
 public:
  /// Raises the food level by one for 10 x the level in stars; "NO_HAVE_STAR" when short.
  void FoodUp();
  /// Shows a rewarded advert: watched to the end it pays 10 x the day's number in stars (the day
  /// when it ends); failed or skipped it warns "ADS_EXHAUSTED".
  void ShowAdvertisement();
};

}  // namespace nest
