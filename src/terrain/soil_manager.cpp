#include "terrain/soil_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "art/art.h"
#include "engine/data_pack.h"
#include "engine/kvstore.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frame/save_load_manager.h"
#include "terrain/nest_bounds.h"
#include "terrain/soil_record.h"

namespace terrain {

namespace {

constexpr const char* kStateKey = "SoilManagerS";
constexpr const char* kProgressKey = "SoilManagerP";

// The cell an id names: ids run column by column, 70 to a column.
bool CellOfId(int id, int& x, int& y) {
  if (id < 1 || id > kSoilCount) return false;
  // Undoes the numbering that Layout gives, id = x * 70 + y + 1: id 71 is column 1, row 0, and id
  // 4270 is column 60, row 69.
  x = (id - 1) / kSoilHeight;
  y = (id - 1) % kSoilHeight;
  return true;
}

// Reads one of the two saved records into a value per cell id. Every key must be a cell id,
// every value of the expected kind, and every id must be present.
template <class T>
std::optional<std::array<T, kSoilCount>> ReadPerCell(const engine::KeyValueStore& store,
                                                     const char* key) {
  const std::optional<std::string> text = store.GetStringOpt(key);
  if (!text) {
    engine::Log::Warning(fmt::format("{} is missing: the soil is not loaded", key));
    return std::nullopt;
  }
  const std::optional<engine::DataPackRecord> record = engine::DecodeDataPackString(*text);
  if (!record) {
    engine::Log::Warning(fmt::format("{} cannot be decoded: the soil is not loaded", key));
    return std::nullopt;
  }
  std::array<T, kSoilCount> values{};
  // An absent cell would otherwise pass for a real 0 in `values`, so presence is tracked apart.
  std::array<bool, kSoilCount> seen{};
  for (const auto& [name, value] : *record) {
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    int x = 0, y = 0;
    // The whole key has to be a number: "12a" stops before its end and is refused, as are "0" and
    // "4271" by CellOfId. "7" and "007" name the same cell, and the later entry wins.
    if (error != std::errc() || end != name.data() + name.size() || !CellOfId(id, x, y)) {
      engine::Log::Warning(
          fmt::format("{} names no cell with \"{}\": the soil is not loaded", key, name));
      return std::nullopt;
    }
    const T* held = std::get_if<T>(&value);
    if (!held) {
      engine::Log::Warning(
          fmt::format("{} holds a value of another kind for cell {}: the soil is "
                      "not loaded",
                      key, id));
      return std::nullopt;
    }
    values[static_cast<std::size_t>(id - 1)] = *held;
    seen[static_cast<std::size_t>(id - 1)] = true;
  }
  const auto missing = std::find(seen.begin(), seen.end(), false);
  if (missing != seen.end()) {
    engine::Log::Warning(fmt::format("{} has no entry for cell {}: the soil is not loaded", key,
                                     missing - seen.begin() + 1));
    return std::nullopt;
  }
  return values;
}

}  // namespace

void SoilManager::Start() {
  Layout();
  HookPan();
}

void SoilManager::OnEnable() {
  if (isInit) HookPan();
}

// The flag keeps a manager that holds no hooks from clearing the runtime's callbacks.
void SoilManager::OnDisable() {
  if (!panHooked_) return;
  panHooked_ = false;
  runtime().onPan = nullptr;
  runtime().onZoom = nullptr;
}

void SoilManager::HookPan() {
  // The player's drag over the nest pans the view as the joystick does, within the same limits:
  // the view follows the finger, so the camera moves against the drag.
  panHooked_ = true;
  runtime().onPan = [self = engine::Ref<SoilManager>(this)](engine::Vec2 canvasDelta) {
    if (SoilManager* grid = self.Get()) {
      const float zoom = grid->runtime().camera().zoom;
      // SoilMove takes a joystick displacement and moves a fifth of it, so the 5 cancels that;
      // dividing by the zoom turns canvas units into world units. A drag of 50 at zoom 0.5 passes
      // -500, and the camera moves -100 world units, which is 50 on the canvas.
      grid->SoilMove(-canvasDelta.x * 5 / zoom, -canvasDelta.y * 5 / zoom);
    }
  };
  runtime().onZoom = [self = engine::Ref<SoilManager>(this)](float factor, engine::Vec2 at) {
    if (SoilManager* grid = self.Get()) grid->Zoom(factor, at);
  };
}

void SoilManager::Layout() {
  engine::GameObject* root = soils.Get();
  engine::GameObject* original = originalSoil.Get();
  if (!root || !original) {
    engine::Log::Error("SoilManager has no cell template or cell root: the grid is not laid out");
    return;
  }
  for (int x = 0; x < soilWidth; ++x) {
    for (int y = 0; y < soilHeight; ++y) {
      engine::GameObject& copy = runtime().Instantiate(*original, root);
      copy.SetLocalPosition(CellPosition(x, y));
      SoilItem* cell = copy.GetComponent<SoilItem>();
      if (!cell) {
        engine::Log::Error("the cell template has no SoilItem: the grid is not laid out");
        return;
      }
      soilList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
      // The manager and the place have to be set before SetState, which tints the picture by Y and
      // calls back into this grid. With isInit still false, those calls leave the map and the
      // looks alone while neighbours are yet to be made.
      cell->manager = this;
      cell->X = x;
      cell->Y = y;
      cell->id = soilCount;
      ++soilCount;
      // Rows 0 to 24 start as open air and rows 25 to 69 as soil.
      cell->SetState(y > 24 ? SoilItem::SoilState::filled : SoilItem::SoilState::diged);
    }
  }
  RecomputeMap();
  isInit = true;
  RefreshAllLooks();
}

SoilItem* SoilManager::getSoil(int x, int y) const {
  if (x < 0 || x >= soilWidth || y < 0 || y >= soilHeight) return nullptr;
  return soilList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
}

// A cell's piece depends on its neighbours' states, so one change can alter the walls or grass on
// the cells beside it. At the rim getSoil gives null and the place is skipped.
void SoilManager::RefreshLooksAround(int x, int y) {
  if (!isInit) return;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (SoilItem* cell = getSoil(x + dx, y + dy)) cell->RefreshLook(skyColor);
}

void SoilManager::RefreshAllLooks() {
  for (auto& column : soilList)
    for (auto& ref : column)
      if (SoilItem* cell = ref.Get()) cell->RefreshLook(skyColor);
}

void SoilManager::SetSkyColor(engine::Color color) {
  if (color == skyColor) return;
  skyColor = color;
  for (auto& column : soilList)
    for (auto& ref : column) {
      SoilItem* cell = ref.Get();
      if (!cell || cell->state != SoilItem::SoilState::diged) continue;
      // Only the colour changes with the hour, so the pieces are not chosen anew. Open tunnel
      // cells below the surface fail the kSky test, and a disabled piece may still hold an old
      // index.
      if (engine::SpriteRenderer* piece = cell->edge.Get())
        if (piece->enabled && piece->index == art::cell_sprite::kSky)
          piece->color = SkyTint(color, cell->Y);
    }
}

SoilItem* SoilManager::GetSoilByID(int id) const {
  int x = 0, y = 0;
  if (!CellOfId(id, x, y)) return nullptr;
  SoilItem* cell = getSoil(x, y);
  return cell && cell->id == id ? cell : nullptr;
}

void SoilManager::Awake() {
  if (CheckInstance())
    frame::SaveLoadManager::Join(*this, frame::PartOf(*this, frame::part::kSoil));
}

void SoilManager::Save() {
  if (engine::KeyValueStore* store = runtime().store()) {
    Save(*store);
  } else {
    engine::Log::Error("SoilManager.Save: no store");
  }
}

bool SoilManager::Load() {
  if (engine::KeyValueStore* store = runtime().store()) return Load(*store);
  engine::Log::Error("SoilManager.Load: no store");
  return false;
}

void SoilManager::Save(engine::KeyValueStore& store) {
  // Written straight as text: the same bytes as a data pack record of the cells would give.
  CellRecordWriter states(kSoilCount), progress(kSoilCount);
  for (int id = 1; id <= kSoilCount; ++id) {
    const SoilItem* cell = GetSoilByID(id);
    if (!cell) continue;
    states.Add(id, static_cast<std::int32_t>(cell->state));
    progress.Add(id, cell->workProgress());
  }
  store.SetString(kStateKey, states.Take());
  store.SetString(kProgressKey, progress.Take());
}

bool SoilManager::Load(const engine::KeyValueStore& store) {
  // Both records are checked whole before any cell changes, so a damaged save never half-loads.
  const auto states = ReadPerCell<std::int32_t>(store, kStateKey);
  if (!states) return false;
  const auto progress = ReadPerCell<float>(store, kProgressKey);
  if (!progress) return false;
  for (int id = 1; id <= kSoilCount; ++id) {
    const std::int32_t state = (*states)[static_cast<std::size_t>(id - 1)];
    const float work = (*progress)[static_cast<std::size_t>(id - 1)];
    if (state < 0 || state > 3) {
      engine::Log::Warning(fmt::format(
          "SoilManagerS holds the state {} for cell {}: the soil is not loaded", state, id));
      return false;
    }
    if (!std::isfinite(work)) {
      engine::Log::Warning(fmt::format(
          "SoilManagerP holds no finite progress for cell {}: the soil is not loaded", id));
      return false;
    }
  }
  // A cell's work runs from 100 (untouched) to 0 (done); what lies outside is brought back,
  // in one line for the whole grid.
  int outside = 0;
  // The cells change with the map's upkeep held back, and the map is then made once from all
  // of them: the same map that cell-by-cell upkeep reaches, without 4270 neighbourhood checks.
  const bool wasInit = isInit;
  isInit = false;
  for (int id = 1; id <= kSoilCount; ++id) {
    SoilItem* cell = GetSoilByID(id);
    if (!cell) continue;
    // SetState puts the progress back to 100 and queues a marked cell for work, so the saved
    // progress has to be set after it.
    cell->SetState(static_cast<SoilItem::SoilState>((*states)[static_cast<std::size_t>(id - 1)]));
    const float work = (*progress)[static_cast<std::size_t>(id - 1)];
    const float kept = std::clamp(work, 0.0f, 100.0f);
    // The count rises only for a value that was clamped, and only the first of them is logged in
    // full.
    if (kept != work && outside++ == 0)
      engine::Log::Warning(
          fmt::format("{}: the progress {} of cell {} is outside 0 to 100: {} "
                      "is used",
                      kProgressKey, work, id, kept));
    cell->SetWorkProgress(kept);
  }
  if (outside > 1)
    engine::Log::Warning(
        fmt::format("{}: {} cells in all held a progress outside 0 to 100", kProgressKey, outside));
  // The former value is put back rather than true, so that a load cannot mark a grid as laid out
  // when it was not.
  isInit = wasInit;
  if (isInit) {
    RecomputeMap();
    RefreshAllLooks();
  }
  return true;
}

void SoilManager::Zoom(float factor, engine::Vec2 canvasPoint) {
  // Written this way round, the test also turns away NaN.
  if (!(factor > 0)) return;
  engine::Camera& camera = runtime().camera();
  const float zoom = std::clamp(camera.zoom * factor, kNestCameraMinZoom, kNestCameraMaxZoom);
  if (zoom == camera.zoom) return;
  const engine::Vec2 under = camera.CanvasToWorld(canvasPoint);
  camera.zoom = zoom;
  // Solves for the centre that keeps `under` beneath the canvas point. With the centre at 0 and
  // zoom 1, the point x = 100 shows world 100; at zoom 0.5 the centre becomes 100 - 200 = -100,
  // and the point still shows -100 + 200 = 100.
  camera.center = under - canvasPoint * (1.0f / zoom);
  SoilMove(0, 0);  // back within the view's limits
}

engine::Vec2 SoilManager::LimitView(engine::Vec2 centre, float zoom) {
  if (!(zoom > 0)) zoom = 1;
  // How far the view reaches from its centre, in world units, to each side.
  const float half = engine::kCanvasWidth / 2 / zoom;
  const float above = kNestViewTop / zoom, below = -kNestViewBottom / zoom;
  // The fixed limits rule when zoomed in, the grid's edges when zoomed out. At zoom 1 the height
  // runs from -4400 to 1050; at 0.5 the view reaches 880 up and 816 down, which narrows it to
  // -4032 to 992.
  const float loX = std::max(-2000.0f, kGridLeft + half);
  const float hiX = std::min(2000.0f, kGridRight - half);
  const float loY = std::max(-4400.0f, kGridBottom + below);
  const float hiY = std::min(1050.0f, kGridTop - above);
  // A grid narrower (or lower) than the view stands in the middle of it.
  const float x = loX <= hiX ? std::clamp(centre.x, loX, hiX) : (kGridLeft + kGridRight) / 2;
  // The band reaches further up than down, so its middle lies above the camera's centre and the
  // centre is lowered to match. At zoom 0.12 the limits cross (-1448 over about -1795), and y
  // becomes -1488 - 16 / 0.12, about -1621, leaving equal margins above and below the grid.
  const float y = loY <= hiY
                      ? std::clamp(centre.y, loY, hiY)
                      : (kGridTop + kGridBottom) / 2 - (kNestViewTop + kNestViewBottom) / 2 / zoom;
  return {x, y};
}

namespace {

// The aim `beyond` the view's centre, kept to the columns the view shows and to the grid.
float BoundAim(float beyond, const engine::Camera& camera) {
  const float zoom = camera.zoom > 0 ? camera.zoom : 1;
  // Half a cell in from the view's edge, so the cell aimed at shows whole.
  constexpr float kHalfCell = 48;
  const float reach = std::max(0.0f, engine::kCanvasWidth / 2 / zoom - kHalfCell);
  const float outer = CellPosition(kSoilWidth - 1, 0).x;
  return std::clamp(std::clamp(beyond, -reach, reach), -outer - camera.center.x,
                    outer - camera.center.x);
}

}  // namespace

float SoilManager::AimBeyondView() const {
  const engine::Camera& camera = runtime().camera();
  if (!aimPastViewLimits_ || camera.center != aimFrom_) return 0;
  return BoundAim(aimBeyond_, camera);
}

void SoilManager::SoilMove(float x, float y) {
  engine::Camera& camera = runtime().camera();
  const float beyond = AimBeyondView();
  const engine::Vec2 wanted{x / 5 + camera.center.x + beyond, y / 5 + camera.center.y};
  camera.center = LimitView(wanted, camera.zoom);
  aimBeyond_ = aimPastViewLimits_ ? BoundAim(wanted.x - camera.center.x, camera) : 0;
  aimFrom_ = camera.center;
  if (engine::GameObject* view = uiCamera.Get())
    view->SetLocalPosition({camera.center.x, camera.center.y, -100});
}

}  // namespace terrain
