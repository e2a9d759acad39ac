#pragma once
// The game-over panel: what the lost colony achieved, and the ways on (retry the day, a new
// colony, back to the title).

#include <cstdint>

#include "engine/components.h"
#include "engine/object.h"
#include "frame/day_tally.h"
#include "frame/panel_manager.h"

namespace scenes {

/// The lost colony's figures, as the panel shows them.
struct ColonyFigures {
  std::int32_t daysSurvived = 0;
  std::int32_t antsHatched = 0;
  std::int32_t kindsDiscovered = 0;
  std::int32_t kindsTotal = 0;
  std::int32_t enemiesKilled = 0;
};

/// The figures of the nest's colony now: days before this one, ants the colony gained beyond
/// its founding queen (hatched, combined or granted: every one took a new id), the discovered
/// kinds, and the enemies that came and are no longer there (they leave the nest only by
/// dying).
ColonyFigures ReadColonyFigures();

/// Fills the panel's figures each time the panel opens, and offers the retry only when a
/// whole day-start copy is kept; otherwise says in the retry's place why there is none.
class GameOverFigures : public engine::Component {
 public:
  engine::Ref<engine::Label> daysText, hatchedText, kindsText, killedText;
  /// Where the colony's days are plotted (ants, food and kills a day).
  engine::Ref<engine::GameObject> charts;
  engine::Ref<engine::GameObject> retryButton;
  /// Why the day cannot be retried, shown instead of the button.
  engine::Ref<engine::Label> noRetryText;

  /// Fills the figures, plots the colony's days and raises the records the colony beat.
  void OnEnable() override;
};

/// Plots `history` under `parent` as three charts (ants, food, kills a day) stacked from
/// `top` down, each `size` large, `gap` apart.
void PlotColonyDays(engine::GameObject& parent, const frame::DayHistory& history, engine::Vec2 size,
                    float top, float gap);

/// The game-over panel on the canvas, hidden; it stops game time while it is shown.
void BuildEndingPanel(engine::GameObject& canvas, frame::PanelManager& panels);

}  // namespace scenes
