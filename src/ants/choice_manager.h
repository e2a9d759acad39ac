#pragma once
// The selection panel: the two selected ants' kinds and what combining them gives, the
// combination itself, and the library's way of making a kind from any two suitable ants.

#include <cstdint>
#include <vector>

#include "ants/ant_item.h"
#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"

namespace ants {

/// The selection panel and the combination rules (one live instance in the nest).
class ChoiceManager : public engine::SingletonBehaviour<ChoiceManager> {
 public:
  /// The selection panel, shown in the selection mode.
  engine::Ref<engine::GameObject> choicePanel;
  /// The slot of the first selected ant.
  engine::Ref<engine::SpriteRenderer> choiceOneIcon;
  /// The slot of the second selected ant.
  engine::Ref<engine::SpriteRenderer> choiceTwoIcon;
  /// The kind the two selected ants would give.
  engine::Ref<engine::SpriteRenderer> resultAntIcon;
  /// The ingredients picked for a creation from the library, in the order they were found.
  std::vector<engine::Ref<AntItem>> antForDiscoveryCreate;

  /// Registers the manager and lets the roster's calls reach the panel.
  void Awake() override;

  /// Shows the kind in the first slot.
  void ChoiceOne(AntTypeS type);
  /// Shows the kind in the second slot, then the pair's result.
  void ChoiceTwo(AntTypeS type);
  /// Drops the first selected ant (a second one moves up into its place); the result becomes
  /// blank in every case.
  void ChancelOne();
  /// Drops the second selected ant, if there are two; the result becomes blank in every case.
  void ChancelTwo();
  /// The slots after the roster dropped the first selection: the first slot takes the second
  /// slot's picture and the second slot becomes blank; the result becomes blank in every case.
  void OnChancelOne(bool hadSelection);
  /// The slots after the roster dropped the second selection: the second slot becomes blank;
  /// the result becomes blank in every case.
  void OnChancelTwo(bool hadSecond);

  /// With exactly two ants selected, the first recipe they satisfy: shows its result and
  /// returns its value. Otherwise shows the blank result and returns -1.
  std::int32_t passibleCombination();
  /// Whether any selected ant is of the kind.
  bool haveAnt(AntTypeS type) const;
  /// Whether exactly two ants are selected and both are of the kind.
  bool haveTwoAnt(AntTypeS type) const;
  /// Appends the first ant of the kind in roster order (selected or pinned alike) to the
  /// ingredients; false when the colony has none.
  bool haveAntNonChoice(AntTypeS type);
  /// Appends the ants of the kind in roster order until two are appended; false when there are
  /// fewer than two (a single one found stays appended).
  bool haveTwoAntNonChoice(AntTypeS type);
  /// Collects afresh the ingredients of the recipe that makes `type`; returns `type` when all
  /// were found, -1 when one is missing or no recipe makes the kind.
  std::int32_t DiscoveryAntCombination(AntTypeS type);
  /// The library's create action: uses up the two first suitable ants and adds one of `type`,
  /// or shows "NO_ANT_FOR_DISCOVERY_CREATE" and changes nothing.
  void CombinationForDiscoveryCreate(AntTypeS type);
  /// The panel's combine action: adds an ant of the selected pair's result kind, uses up the
  /// pair and rebuilds the library; does nothing for a pair without a recipe.
  void CombinationAnt();

 private:
  void ShowResult(std::int32_t sprite);
};

}  // namespace ants
