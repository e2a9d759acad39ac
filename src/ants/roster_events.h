#pragma once
// What the roster tells the selection panel, the ant library, the panels and the save store.
// Those managers implement it; until one is attached, the calls go to this do-nothing default.

#include "ants/ant_type.h"
#include "engine/math.h"

namespace ants {

using Assets::GameScript::Items::AntType::AntTypeS;

/// The colony's calls into the selection panel, the library, the panels and the save store.
/// Every roster call has already changed the roster's own state (its selection list, its
/// discovered kinds) when it arrives.
class RosterEvents {
 public:
  virtual ~RosterEvents() = default;

  /// The first ant was selected: show its kind in the first slot.
  virtual void ChoiceOne(AntTypeS type) { (void)type; }
  /// The second ant was selected: show its kind in the second slot and the pair's result.
  virtual void ChoiceTwo(AntTypeS type) { (void)type; }
  /// The first selected ant (if any) has left the selection, a second one moving up into its
  /// place: the first slot takes the second slot's picture, the second slot and the result
  /// become blank (only the result when nothing was selected).
  virtual void OnChancelOne(bool hadSelection) { (void)hadSelection; }
  /// The second selected ant (if there were two) has left the selection: the second slot and
  /// the result become blank (only the result when fewer than two were selected).
  virtual void OnChancelTwo(bool hadSecond) { (void)hadSecond; }
  /// A kind joined the discovered kinds: show the discovery panel for it.
  virtual void ShowDiscoveryAntPanel(AntTypeS type) { (void)type; }
  /// Show the kind in the library's detail view.
  virtual void ChangeLibraryItem(AntTypeS type) { (void)type; }
  /// The queen has died: show the game-over panel. The queen is still in the roster.
  virtual void ShowEnding() {}
  /// The queen has died: delete the saved nest game. Called after ShowEnding, before the queen
  /// leaves the roster.
  virtual void ResetSaveData() {}
  /// An ant of the kind has died at `where` (world units); it is still in the roster.
  virtual void AntDied(AntTypeS type, engine::Vec2 where) { (void)type, (void)where; }
  /// A bred ant has hatched: it is in the roster with the id.
  virtual void AntHatched(int antId) { (void)antId; }
  /// Two ants of kinds `kindA` and `kindB` that stood at `fromA` and `fromB` (world units) have
  /// become the new ant `antId`.
  virtual void AntsCombined(int antId, AntTypeS kindA, engine::Vec2 fromA, AntTypeS kindB,
                            engine::Vec2 fromB) {
    (void)antId, (void)kindA, (void)fromA, (void)kindB, (void)fromB;
  }
};

}  // namespace ants
