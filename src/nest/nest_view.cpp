#include "nest/nest_view.h"

#include <algorithm>
#include <cmath>

#include "ants/ant_manager.h"
#include "engine/components.h"
#include "engine/runtime.h"
#include "frame/panel_manager.h"
#include "frame/user_manager.h"
#include "nest/day_manager.h"
#include "terrain/nest_bounds.h"
#include "terrain/soil_manager.h"
#include "ui/ctrl_show_wng_msg.h"

namespace nest {
namespace {

using engine::Rect;
using engine::Vec2;

// Each step out from a zoom at which the points cannot be shown clear.
constexpr float kZoomStep = 0.85f;
// Where the middle of what is shown may go on the canvas, in the order they are tried.
constexpr Vec2 kSpots[] = {NestView::kQueenSpot, {0, 150}, {0, -120}, {-130, 0}, {130, 0}, {0, 300},
                           {-130, -120}};
// The zoom a tap on the overview or a search from it lands at.
constexpr float kNormalZoom = 1;

bool Overlap(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) * 2 < a.width + b.width &&
         std::abs(a.y - b.y) * 2 < a.height + b.height;
}

bool IsInside(const engine::GameObject& object, const engine::GameObject* ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A card or question that stops the game lies over the nest only until the player answers it.
bool OnAHold(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<engine::GameTimeHold>()) return true;
  return false;
}

const ants::AntItem* Queen() {
  const ants::AntManager* roster = ants::AntManager::Instance();
  if (!roster) return nullptr;
  for (const auto& entry : roster->ants)
    if (const ants::AntItem* ant = entry.Get(); ant && ant->kind() == ants::AntTypeS::Quene)
      return ant;
  return nullptr;
}

// The menu panels cover the nest from the speed row to the selection panel.
bool MenuPanelOpen() {
  const frame::PanelManager* panels = frame::PanelManager::Instance();
  if (!panels) return false;
  for (const auto* panel :
       {&panels->rolePanel, &panels->libraryPanel, &panels->childbirthPanel, &panels->settingPanel,
        &panels->buildingChildPanel, &panels->buildingPanel})
    if (const engine::GameObject* live = panel->Get(); live && live->activeSelf()) return true;
  return false;
}

// The wave's banner takes the buttons' place at the top for the last seconds of a day.
bool WaveBannerUp() {
  const DayManager* day = DayManager::Instance();
  return day && day->waveAnnounced();
}

}  // namespace

bool NestView::InOverview() const {
  return runtime().camera().zoom < terrain::kNestOverviewZoom;
}

void NestView::Centre(Vec2 world, Vec2 spot, float zoom) {
  engine::Camera& camera = runtime().camera();
  camera.zoom = std::clamp(zoom, terrain::kNestCameraMinZoom, terrain::kNestCameraMaxZoom);
  camera.center = world - spot * (1.0f / camera.zoom);
  // Within the view's limits, as every move of the view is.
  if (terrain::SoilManager* grid = terrain::SoilManager::Instance()) {
    grid->SoilMove(0, 0);
  } else {
    camera.center = terrain::SoilManager::LimitView(camera.center, camera.zoom);
  }
  lastCentre_ = camera.center;
  lastZoom_ = camera.zoom;
}

bool NestView::Clear(Vec2 world) const {
  const engine::Camera& camera = runtime().camera();
  const Vec2 at = camera.WorldToCanvas(world);
  const float side = kAntTouchSize * camera.zoom;
  const Rect area{at.x, at.y, side, side};
  if (std::abs(at.x) * 2 > engine::kCanvasWidth - side ||
      std::abs(at.y) * 2 > engine::kCanvasHeight - side)
    return false;
  const engine::GameObject* warning = runtime().FindWithTag(ui::kWarningTag);
  for (const engine::TouchItem* item : runtime().FindObjectsOfType<engine::TouchItem>()) {
    const engine::GameObject& object = item->gameObject();
    if (!item->enabled || object.layer() != engine::Layer::Canvas) continue;
    if (warning && IsInside(object, warning)) continue;  // a passing notice
    if (OnAHold(object)) continue;
    if (Overlap(item->CanvasRect(), area)) return false;
  }
  return true;
}

bool NestView::ShowPoints(const std::vector<Vec2>& world, float zoom) {
  if (world.empty()) return false;
  Vec2 low = world.front(), high = world.front();
  for (const Vec2& p : world) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Vec2 middle = (low + high) * 0.5f;
  for (float z = std::min(zoom, terrain::kNestCameraMaxZoom);; z *= kZoomStep) {
    z = std::max(z, terrain::kNestCameraMinZoom);
    // The queen's spot first, then a few others around it that miss the controls in other ways.
    for (const Vec2 spot : kSpots) {
      Centre(middle, spot, z);
      if (std::all_of(world.begin(), world.end(), [&](Vec2 p) { return Clear(p); })) return true;
    }
    if (z <= terrain::kNestCameraMinZoom) {
      Centre(middle, kQueenSpot, z);
      return false;
    }
  }
}

void NestView::Update() {
  if (engine::GameObject* buttons = controls.Get()) {
    const bool covered = MenuPanelOpen() || WaveBannerUp();
    if (buttons->activeSelf() == covered) buttons->SetActive(!covered);
  }
  const engine::Camera& camera = runtime().camera();
  if (!opened_) {
    opened_ = true;
    if (const ants::AntItem* queen = Queen())
      ShowPoints({queen->gameObject().WorldPosition()}, kNormalZoom);
    return;
  }
  if (!following) return;
  // A drag, the stick or a zoom of the player's own takes the view back.
  if (camera.center != lastCentre_ || camera.zoom != lastZoom_) {
    SetFollowing(false);
    return;
  }
  if (const ants::AntItem* queen = Queen())
    Centre(queen->gameObject().WorldPosition(), kQueenSpot, camera.zoom);
}

void NestView::FindQueen() {
  const float zoom = InOverview() ? kNormalZoom : runtime().camera().zoom;
  std::vector<Vec2> points;
  const frame::UserManager* user = frame::UserManager::Instance();
  const ants::AntManager* roster = ants::AntManager::Instance();
  if (user && roster && user->status == frame::ControlStatus::focus)
    for (const auto& entry : roster->choiceAnt)
      if (const ants::AntItem* ant = entry.Get())
        points.push_back(ant->gameObject().WorldPosition());
  if (points.empty())
    if (const ants::AntItem* queen = Queen()) points.push_back(queen->gameObject().WorldPosition());
  ShowPoints(points, zoom);
}

void NestView::FollowQueen() {
  SetFollowing(!following);
  if (following) FindQueen();
}

void NestView::SetFollowing(bool on) {
  following = on;
  if (engine::GameObject* glow = followBack.Get()) glow->SetActive(on);
}

void NestView::ZoomInto(Vec2 world) {
  SetFollowing(false);
  Centre(world, {0, 0}, kNormalZoom);
}

}  // namespace nest
