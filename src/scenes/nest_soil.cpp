/*
 * Sets up the objects the soil grid starts from: one template cell with its child parts, an empty
 * root for the cells, a camera object and the two managers. MakeCellTemplate stores pointers to
 * the cell's parts in its SoilItem. BuildSoil then passes the template, the root and the camera
 * object to SoilManager through its public fields, so all three must exist before the manager
 * starts laying cells.
 */
#include "scenes/nest_soil.h"

#include "art/art.h"
#include "engine/components.h"
#include "terrain/soil_item.h"
#include "terrain/soil_manager.h"
#include "terrain/working_manager.h"

namespace scenes {

using terrain::kCellSpacing;
using terrain::kNestCameraX;
using terrain::kNestCameraY;
using terrain::kNestCameraZoom;
using terrain::SoilItem;
using terrain::SoilManager;
using terrain::WorkingManager;

namespace {

// The cell template: the picture, the touch area, and the progress bar (hidden until marked)
// along the cell's lower edge, a little nearer than the cell so it draws over it.
engine::GameObject& MakeCellTemplate(engine::Runtime& runtime) {
  const int cells = runtime.CollectionIndex(art::kCells);
  engine::GameObject& original = runtime.CreateTemplate("originalSoil");
  auto& picture = original.AddComponent<engine::SpriteRenderer>(
      cells, SoilItem::kSpriteFilled, engine::Vec2{kCellSpacing, kCellSpacing});
  auto& touch = original.AddComponent<engine::TouchItem>(engine::Vec2{kCellSpacing, kCellSpacing});
  // The handler captures nothing and finds the cell from the item it is given, so it is not tied
  // to the template's own SoilItem.
  touch.onTap = [](engine::TouchItem& item) {
    if (SoilItem* cell = item.gameObject().GetComponent<SoilItem>()) cell->TouchSoilItem();
  };
  auto& item = original.AddComponent<SoilItem>();

  // The piece the neighbours lay over the cell, under the progress bar.
  engine::GameObject& edge = runtime.CreateTemplate("edge", &original);
  // Depth -0.05 lies between the cell's picture at 0 and the bar's back at -0.1.
  edge.SetLocalPosition({0, 0, -0.05f});
  auto& piece =
      edge.AddComponent<engine::SpriteRenderer>(cells, 0, engine::Vec2{kCellSpacing, kCellSpacing});
  piece.enabled = false;

  engine::GameObject& back = runtime.CreateTemplate("hpBack", &original);
  back.SetLocalPosition({0, -34, -0.1f});
  back.AddComponent<engine::FillRect>(engine::Vec2{96, 25}, engine::Color{30, 20, 12, 220});
  back.SetActive(false);
  engine::GameObject& bar = runtime.CreateTemplate("hp", &back);
  // The fill's pivot is its left edge, so it runs from -46 to 46 inside a back that spans -48 to
  // 48, leaving a 2 unit rim. A narrower fill keeps its left end in place.
  bar.SetLocalPosition({-46, 0, -0.1f});
  auto& fill =
      bar.AddComponent<engine::FillRect>(engine::Vec2{92, 21}, engine::Color{120, 230, 90, 255});
  fill.pivot = {0, 0.5f};

  item.sprite = &picture;
  item.edge = &piece;
  item.hpBack = &back;
  item.hp = &fill;
  return original;
}

}  // namespace

engine::GameObject& BuildSoil(engine::Runtime& runtime) {
  // MakeCellTemplate reads this collection's index, so it has to be registered first. The check
  // keeps a second visit to the nest from adding it again.
  if (runtime.CollectionIndex(art::kCells) < 0) runtime.AddCollection(art::PaintCells());

  engine::GameObject& camera = runtime.CreateObject("uiCamera");
  camera.SetLocalPosition({kNestCameraX, kNestCameraY, -100});
  runtime.camera().center = {kNestCameraX, kNestCameraY};
  runtime.camera().zoom = kNestCameraZoom;

  engine::GameObject& soils = runtime.CreateObject("soils");
  engine::GameObject& original = MakeCellTemplate(runtime);

  engine::GameObject& working = runtime.CreateObject("WorkingManager");
  working.AddComponent<WorkingManager>();

  engine::GameObject& managerObject = runtime.CreateObject("SoilManager");
  auto& manager = managerObject.AddComponent<SoilManager>();
  manager.uiCamera = &camera;
  manager.soils = &soils;
  manager.originalSoil = &original;
  return managerObject;
}

}  // namespace scenes
