#pragma once
// The roster's calls as the nest's panels take them.

#include <memory>

#include "ants/ant_type.h"
#include "ants/roster_events.h"
#include "engine/math.h"

namespace ants {

/// The roster's calls routed to the live selection panel and library; every call is then
/// passed on to `next` (the panels, the save store and the news). The nest scene puts it on the
/// roster as it builds it.
class PanelEvents : public RosterEvents {
 public:
  explicit PanelEvents(std::shared_ptr<RosterEvents> next) : next(std::move(next)) {}
  std::shared_ptr<RosterEvents> next;

  void ChoiceOne(AntTypeS type) override;
  void ChoiceTwo(AntTypeS type) override;
  void OnChancelOne(bool hadSelection) override;
  void OnChancelTwo(bool hadSecond) override;
  void ShowDiscoveryAntPanel(AntTypeS type) override;
  void ChangeLibraryItem(AntTypeS type) override;
  void ShowEnding() override;
  void ResetSaveData() override;
  void AntDied(AntTypeS type, engine::Vec2 where) override;
  void AntHatched(int antId) override;
  void AntsCombined(int antId, AntTypeS kindA, engine::Vec2 fromA, AntTypeS kindB,
                    engine::Vec2 fromB) override;
};

}  // namespace ants
