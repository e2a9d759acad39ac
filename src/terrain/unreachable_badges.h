#pragma once
// The "unreachable" badge: a marked cell that the last ant to try could find no way to shows a
// small badge until an ant takes it (or the mark is gone). Never saved.

#include <unordered_set>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"
#include "terrain/soil_item.h"

namespace terrain {

/// Keeps the badges of the nest's unreachable cells (one per nest, on a shown object).
class UnreachableBadges : public engine::Component {
 public:
  /// The badge picture: a collection and sprite index, and its size in world units.
  int collection = 0;
  int sprite = 0;
  float size = 40;

  /// Becomes the nest's badge keeper.
  void Awake() override;
  /// Shows the badge of every noted cell that is still marked and held by no ant; lets go of
  /// the others.
  void Update() override;

  /// Notes that no way to the cell was found.
  void Note(SoilItem& soil);
  /// Whether the cell's badge is shown now.
  bool Shown(const SoilItem& soil) const;
  /// The nest's badge keeper, or null (found without a log line).
  static UnreachableBadges* Live() { return live_.Get(); }

 private:
  struct Entry {
    engine::Ref<SoilItem> soil;
    engine::Ref<engine::GameObject> badge;
    const SoilItem* key = nullptr;  // the cell, as it stands in `noted_`
  };
  static bool StillUnreachable(const SoilItem& soil);
  std::vector<Entry> entries_;
  // The cells in `entries_`: a crowd of ants that find no way note the same cells many times a
  // frame, and each note must not look through every entry.
  std::unordered_set<const SoilItem*> noted_;
  static inline engine::Ref<UnreachableBadges> live_;
};

/// Called by an ant whose path search to the marked cell it took came back empty, after it has
/// put the cell back in its queue: the cell shows the badge until an ant takes it. Does nothing
/// in a nest without badges.
void NoteUnreachable(SoilItem& soil);

}  // namespace terrain
