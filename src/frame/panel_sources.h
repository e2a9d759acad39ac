#pragma once
// What the nest's panels ask of the parts above them: the expedition's colonies and the ant
// library. Each part puts its answer into the panel manager when it wakes; until then, and in a
// scene without the part, these do-nothing answers hold.

namespace frame {

/// Whether an enemy colony has a raid under way (answered by the nest's colonies).
class RaidWatch {
 public:
  virtual ~RaidWatch() = default;
  /// True while a party is out against a colony: the map stays closed.
  virtual bool RaidUnderWay() const { return false; }
};

/// The ant library's list (answered by the library).
class LibraryList {
 public:
  virtual ~LibraryList() = default;
  /// Rebuilds the list before the library opens.
  virtual void SetLibraryItem() {}
};

}  // namespace frame
