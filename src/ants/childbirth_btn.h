#pragma once
// The breeding panel's two actions: a worker for 50 food, a soldier for 60.

#include "engine/object.h"

namespace ants {

/// The breeding buttons' handler, on the breeding panel.
class ChildbirthBtn : public engine::Component {
 public:
  /// Takes 50 food and adds a worker; "NO_HAVE_FOOD" with less food.
  void CreateWorker();
  /// Takes 60 food and adds a soldier; "NO_HAVE_FOOD" with less food.
  void CreateSolider();
};

}  // namespace ants
