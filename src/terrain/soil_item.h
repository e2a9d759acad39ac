#pragma once
// One soil cell of the nest: its state, its work progress and its progress bar.

#include <cstdint>

#include "engine/components.h"
#include "engine/object.h"

namespace terrain {

class SoilManager;

/// One cell of the grid. Made by copying the cell template at layout; never destroyed alone.
class SoilItem : public engine::Cloneable<SoilItem> {
 public:
  /// The state of a cell: open (`diged`, `fill`) or solid (`filled`, `dig`).
  enum class SoilState : std::int32_t { diged = 0, filled = 1, dig = 2, fill = 3 };

  /// Cell sprite shown for each state.
  static constexpr int kSpriteDiged = 6;
  static constexpr int kSpriteFilled = 2;
  static constexpr int kSpriteDig = 7;
  static constexpr int kSpriteFill = 5;

  SoilState state = SoilState::diged;
  /// Id of the ant that has taken this cell's dig or fill order; 0 = none.
  std::int32_t workAnt = 0;
  /// 1 to 4270, fixed at layout.
  std::int32_t id = 0;
  /// Column, 0 (left) to 60 (right).
  std::int32_t X = 0;
  /// Row, 0 (top) to 69 (bottom).
  std::int32_t Y = 0;
  /// Background of the progress bar; shown only while the cell is marked.
  engine::Ref<engine::GameObject> hpBack;
  /// The progress bar; its width follows `workProgress`.
  engine::Ref<engine::FillRect> hp;
  /// The cell's picture.
  engine::Ref<engine::SpriteRenderer> sprite;
  /// The piece its neighbours lay over it: a tunnel's walls and rounded corners, grass under
  /// the sky, a stone or a root in the soil, or the open sky itself.
  engine::Ref<engine::SpriteRenderer> edge;
  /// The manager that laid the cell out (keeps the walkable map).
  engine::Ref<SoilManager> manager;

  /// Work left on a marked cell: 100 untouched, 0 or less done.
  float workProgress() const { return _workProgress; }
  /// Stores the work left and sizes the bar to width value x 92 / 100, height 21 (no clamping).
  void SetWorkProgress(float value);

  /// Changes the state: progress back to 100, picture, bar, work queue, walkable map.
  void SetState(SoilState newState);

  /// Chooses the piece over the cell from its state and its neighbours' (see `edge`); open
  /// cells above the surface show the sky, in `skyColor`, instead of their picture.
  void RefreshLook(engine::Color skyColor);

  /// The player's tap on the cell; hands it to the grid's `cellTaps`.
  void TouchSoilItem();

  /// True for `diged` and `fill`: the cell is open for walking.
  static bool IsOpen(SoilState s) { return s == SoilState::diged || s == SoilState::fill; }
  /// True for `filled` and `dig`: the cell gives footing.
  static bool IsSolid(SoilState s) { return s == SoilState::filled || s == SoilState::dig; }

 private:
  float _workProgress = 100;
};

/// The sky's colour as the open cell of a row above the surface shows it: paler towards the
/// horizon, as a sky is.
engine::Color SkyTint(engine::Color sky, int row);

/// The state's name as the game spells it ("diged", "filled", "dig", "fill").
const char* SoilStateName(SoilItem::SoilState state);

}  // namespace terrain
