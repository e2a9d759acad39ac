#pragma once
// A seam: what a manager asks of the parts above it, held by the manager as an interface whose
// own answers do nothing. A part puts its answer in when it wakes, so the answer lives and ends
// with the manager's scene and nothing of one scene reaches the next.

#include <memory>

#include "engine/runtime.h"

namespace engine {

/// The link of kind L in the seam `seam` of the scene's first shown H: the one already there,
/// or a new one put in place of whatever the seam held. Null when the scene has no H (looked up
/// quietly: a test's scene may hold the part without the manager).
template <class L, class H, class S>
L* LinkSeam(Runtime& runtime, std::shared_ptr<S> H::*seam) {
  H* holder = runtime.FindObjectOfType<H>();
  if (!holder) return nullptr;
  std::shared_ptr<S>& slot = holder->*seam;
  if (auto* link = dynamic_cast<L*>(slot.get())) return link;
  auto link = std::make_shared<L>();
  slot = link;
  return link.get();
}

}  // namespace engine
