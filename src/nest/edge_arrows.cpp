/*
 * Points at things outside the player's view with arrows along its edge. Each frame Update feeds
 * the enemies, the banner's landing points and queen point, and the news' graves and arrivals
 * through PlaceEdgeArrow, which gives a place only to targets out of sight. Arrows come from a
 * pool that grows on demand and is refilled from slot 0 every frame. The pool and the target list
 * run in step by index, so a tap on a slot leads to whatever that slot last pointed at.
 */
#include "nest/edge_arrows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime.h"
#include "nest/enemy_manager.h"
#include "nest/nest_news.h"
#include "nest/nest_view.h"
#include "nest/wave_banner.h"

namespace nest {

std::optional<EdgeArrowPlace> PlaceEdgeArrow(engine::Vec2 target, engine::Rect view, float inset) {
  const float halfW = view.width / 2, halfH = view.height / 2;
  const engine::Vec2 d{target.x - view.x, target.y - view.y};
  // A target exactly on the border still counts as in view. Past this line at least one offset is
  // non-zero, so t below is above zero and the division is sound.
  if (std::abs(d.x) <= halfW && std::abs(d.y) <= halfH) return std::nullopt;
  const float innerW = std::max(halfW - inset, 0.0f), innerH = std::max(halfH - inset, 0.0f);
  // The larger of the two ratios decides which side the line leaves through.
  const float t =
      std::max(std::abs(d.x) / std::max(innerW, 1e-3f), std::abs(d.y) / std::max(innerH, 1e-3f));
  EdgeArrowPlace place;
  // With a 400 by 800 view centred on 0,0 and inset 20, a target at (360, 190) has ratios 360/180
  // = 2 and 190/380 = 0.5, so t is 2 and the arrow sits at (180, 95).
  place.at = {view.x + d.x / t, view.y + d.y / t};
  place.degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  return place;
}

engine::GameObject& EdgeArrows::Arrow(std::size_t i) {
  while (arrows_.size() <= i) {
    engine::GameObject& arrow = runtime().CreateObject("edgeArrow", &gameObject());
    arrow.AddComponent<engine::SpriteRenderer>(collection, sprite, engine::Vec2{size, size});
    // A finger-sized area, a little larger than the picture.
    auto& touch = arrow.AddComponent<engine::TouchItem>(engine::Vec2{size + 16, size + 16});
    engine::Ref<EdgeArrows> self(this);
    // The handler keeps the slot's index, not a target, because the slot may stand for something
    // else by the next frame.
    touch.onTap = [self, i](engine::TouchItem&) {
      if (EdgeArrows* live = self.Get()) live->TapArrow(i);
    };
    arrow.SetActive(false);
    arrows_.emplace_back(&arrow);
    targets_.emplace_back();
  }
  return *arrows_[i].Get();
}

engine::Rect EdgeArrows::OpenView() const {
  // While the wave's banner hangs over the top of the nest, the arrows stay below it.
  const WaveBanner* banner = WaveBanner::Live();
  const engine::GameObject* box = banner ? banner->banner.Get() : nullptr;
  const auto* picture = box ? box->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!picture || !box->activeInHierarchy()) return view;
  const float bannerBottom = box->WorldPosition().y - picture->size.y / 2;
  const float top = view.y + view.height / 2, bottom = view.y - view.height / 2;
  if (bannerBottom >= top || bannerBottom <= bottom) return view;
  // The rectangle is held by its centre: with top 400, bottom -400 and the banner's lower edge at
  // 300, the centre becomes -50 and the height 700. A target behind the banner thus counts as out
  // of sight and gets an arrow.
  return {view.x, (bannerBottom + bottom) / 2, view.width, bannerBottom - bottom};
}

void EdgeArrows::Update() {
  const engine::Camera& camera = runtime().camera();
  const engine::Rect open = OpenView();
  std::size_t used = 0;
  auto point = [&](engine::Vec2 world, engine::Color tint, int enemyId = 0) {
    const auto place = PlaceEdgeArrow(camera.WorldToCanvas(world), open, inset);
    if (!place) return;
    engine::GameObject& arrow = Arrow(used);
    // An id of 0 marks a fixed point with no enemy to look up later.
    targets_[used++] = {world, enemyId};
    arrow.SetLocalPosition({place->at.x, place->at.y, 0});
    arrow.SetLocalRotation(place->degrees);
    if (auto* picture = arrow.GetComponent<engine::SpriteRenderer>()) picture->color = tint;
    arrow.SetActive(true);
  };
  if (const EnemyManager* enemies = EnemyManager::Instance())
    for (const auto& entry : enemies->enemys)
      if (const EnemyItem* enemy = entry.Get())
        point(enemy->gameObject().WorldPosition(), enemyTint, enemy->id);
  if (const WaveBanner* banner = WaveBanner::Live()) {
    for (const WaveDrop& drop : banner->drops()) point(WaveBanner::LandingPoint(drop), enemyTint);
    if (banner->queenWarned()) point(banner->queenPoint(), queenTint);
  }
  if (const NestNews* news = NestNews::Live()) {
    for (const engine::Vec2 grave : news->GravesShown()) point(grave, graveTint);
    for (const engine::Vec2 arrival : news->ArrivalsShown()) point(arrival, arrivalTint);
  }
  // Slots filled in an earlier frame but not in this one are hidden and kept for reuse.
  for (std::size_t i = used; i < arrows_.size(); ++i)
    if (engine::GameObject* arrow = arrows_[i].Get(); arrow && arrow->activeSelf())
      arrow->SetActive(false);
}

void EdgeArrows::TapArrow(std::size_t i) {
  if (i >= arrows_.size() || i >= targets_.size()) return;
  const engine::GameObject* arrow = arrows_[i].Get();
  if (!arrow || !arrow->activeSelf()) return;
  CentreOn(targets_[i]);
}

void EdgeArrows::CentreOn(const Target& target) const {
  engine::Vec2 world = target.world;
  // The enemy may have moved since the arrow was placed, so its present position is preferred; if
  // it is no longer found, the stored point serves.
  if (target.enemyId != 0)
    if (const EnemyManager* enemies = EnemyManager::Instance())
      if (const EnemyItem* enemy = enemies->GetEnemyByID(target.enemyId))
        world = enemy->gameObject().WorldPosition();
  NestView* nestView = NestView::Instance();
  if (!nestView) {
    runtime().camera().center = world;
    return;
  }
  // The player asked to look elsewhere: the view stops following the queen.
  if (nestView->following) nestView->FollowQueen();
  nestView->ShowPoints({world}, runtime().camera().zoom);
}

std::vector<const engine::GameObject*> EdgeArrows::ShownArrows() const {
  std::vector<const engine::GameObject*> shown;
  for (const auto& entry : arrows_)
    if (const engine::GameObject* arrow = entry.Get(); arrow && arrow->activeSelf())
      shown.push_back(arrow);
  return shown;
}

}  // namespace nest
