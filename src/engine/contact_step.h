#pragma once
// The frame's contact step: finds the trigger volumes that began to overlap since the last
// step and tells both objects, in a fixed order.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/contact_grid.h"

namespace engine {

class TriggerVolume;

class ContactStep {
 public:
  /// Reports every new overlap among the enabled volumes on shown objects: pairs by their
  /// objects' creation order, each to the earlier-created object first.
  void Run(const std::vector<TriggerVolume*>& triggers);

 private:
  struct ContactLayers {
    std::uint32_t layer, mask;
    bool present;  // some volume of this kind is on a shown object
    bool meets;    // ... and one of a kind it meets is too
  };
  struct Candidate {
    TriggerVolume* volume;
    std::uint32_t kind;  // in contactLayers_
  };
  std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps_;  // sorted trigger serials
  // The step's working lists, kept from frame to frame.
  ContactGrid contactGrid_;
  std::vector<TriggerVolume*> contactVolumes_;
  std::vector<ContactBox> contactBoxes_;
  ContactGrid::Pairs contactPairs_;
  std::vector<ContactLayers> contactLayers_;
  std::vector<Candidate> contactCandidates_;
};

}  // namespace engine
