#pragma once
// The nest's soil grid: lays the cells out, finds them, keeps the walkable map, saves and loads
// every cell, and pans the nest view.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/singleton_behaviour.h"
#include "terrain/cell_taps.h"
#include "terrain/soil_grid.h"
#include "terrain/soil_item.h"

namespace engine {
class KeyValueStore;
}

namespace terrain {

/// Local position of the cell at (x, y) under the cell root.
inline engine::Vec3 CellPosition(int x, int y) {
  return {static_cast<float>(x) * kCellSpacing - 2880.0f,
          1824.0f - static_cast<float>(y) * kCellSpacing, 0.0f};
}

/// The grid manager (one live instance in the nest).
class SoilManager : public engine::SingletonBehaviour<SoilManager> {
 public:
  /// The camera object that shows the nest; `SoilMove` moves it with the runtime's camera.
  engine::Ref<engine::GameObject> uiCamera;
  /// Parent of all cell objects.
  engine::Ref<engine::GameObject> soils;
  /// Where the player's taps on the cells go; the nest attaches the commands.
  std::shared_ptr<CellTaps> cellTaps = std::make_shared<CellTaps>();
  static constexpr std::int32_t soilWidth = kSoilWidth;
  static constexpr std::int32_t soilHeight = kSoilHeight;
  /// Every cell, indexed [X][Y]; filled once by the layout.
  std::array<std::array<engine::Ref<SoilItem>, kSoilHeight>, kSoilWidth> soilList;
  /// The walkable map: an open cell with at least one solid neighbour.
  WalkableMap map{};
  /// False until the grid has been laid out; until then state changes leave the map alone.
  bool isInit = false;
  /// The next id to give.
  std::int32_t soilCount = 1;
  /// The template every cell is copied from.
  engine::Ref<engine::GameObject> originalSoil;

  /// Lays out the grid, then takes over the view's drag.
  void Start() override;
  /// Takes the view's drag back when shown again after the layout.
  void OnEnable() override;
  /// Lets go of the view's drag.
  void OnDisable() override;

  /// The cell at column x, row y, or null outside the grid.
  SoilItem* getSoil(int x, int y) const;
  /// The cell with that id (1 to 4270), or null.
  SoilItem* GetSoilByID(int id) const;

  /// Sets the cell's map entry from its own state alone (true only for `diged`).
  void SetMapBySoilState(const SoilItem& soil);
  /// Sets the cell's map entry from its neighbours: true if any neighbour is solid.
  void SetMapAroundHardCheck(const SoilItem& soil);
  /// Makes the whole map from the cells' states, as the upkeep around each cell would.
  void RecomputeMap();
  /// Recomputes the map around a cell whose state changed (nothing before the layout is done).
  void SetMapAroundCheck(const SoilItem& soil);
  /// Where a walk sent to cell (x, y) ends: the cell itself when it is walkable, else the first
  /// walkable cell below it down the open cells of its column (a tap in the open air lands on
  /// the floor under it); null for a solid cell, outside the grid, or an open column with no
  /// footing to its bottom.
  SoilItem* LandingCell(int x, int y) const;
  /// The sky's colour of the hour, shown by the open cells above the surface.
  engine::Color skyColor{132, 190, 236, 255};
  /// Renews the pieces over a cell and its eight neighbours (once the grid is laid out).
  void RefreshLooksAround(int x, int y);
  /// Renews the pieces over every cell.
  void RefreshAllLooks();
  /// Tints the sky above the surface (the open cells there) with a new colour.
  void SetSkyColor(engine::Color color);

  /// Registration; the grid joins the nest's save.
  void Awake() override;
  /// Writes every cell's state ("SoilManagerS") and work progress ("SoilManagerP").
  void Save();
  /// Restores every cell from the two keys. A missing, undecodable or out-of-range record is
  /// refused with a log line and changes nothing; returns whether the grid was restored.
  bool Load();
  /// The same against a given store.
  void Save(engine::KeyValueStore& store);
  bool Load(const engine::KeyValueStore& store);

  /// Pans the view by a joystick displacement: the camera moves by a fifth of it, kept within
  /// x -2000..2000 and y -4400..1050 (LimitView). While placing (SetAimPastViewLimits), the part of
  /// a sideways drag that the limits stop moves the aim on instead (AimBeyondView).
  void SoilMove(float x, float y);
  /// On while a building's plan is being placed: the plan follows the aim, which a drag can
  /// take past the view's side limits to every column the view shows. Either way the aim starts
  /// at the view's centre.
  void SetAimPastViewLimits(bool on) {
    aimPastViewLimits_ = on;
    aimBeyond_ = 0;
  }
  /// How far sideways of the view's centre the player aims, in world units: what the view's
  /// limits stopped of the drags since the view last moved otherwise, kept to the columns the
  /// view shows (half a cell in from its edge) and to the grid's outer columns. 0 while
  /// placing is off (SetAimPastViewLimits).
  float AimBeyondView() const;
  /// The view centre nearest to `centre` that the limits allow at `zoom`: x -2000..2000 and
  /// y -4400..1050, drawn in once the view is so wide that it would show past the grid's far
  /// edge, and, once the whole grid fits, the centre that shows it whole in the view's band.
  static engine::Vec2 LimitView(engine::Vec2 centre, float zoom);
  /// Zooms the view by a factor about a canvas point (the point keeps showing the same place),
  /// within kNestCameraMinZoom..kNestCameraMaxZoom and SoilMove's limits.
  void Zoom(float factor, engine::Vec2 canvasPoint);

 private:
  void Layout();
  void HookPan();
  bool IsSolidAt(int x, int y) const;
  bool panHooked_ = false;
  // The drag the view's limits stopped, and the view centre SoilMove set with it: once anything
  // else moves the view, the aim is its centre again.
  bool aimPastViewLimits_ = false;
  float aimBeyond_ = 0;
  engine::Vec2 aimFrom_;
};

}  // namespace terrain
