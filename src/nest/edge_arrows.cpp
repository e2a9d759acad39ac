#include "nest/edge_arrows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime.h"
#include "nest/enemy_manager.h"
#include "nest/nest_news.h"
#include "nest/wave_banner.h"

namespace nest {

std::optional<EdgeArrowPlace> PlaceEdgeArrow(engine::Vec2 target, engine::Rect view, float inset) {
  const float halfW = view.width / 2, halfH = view.height / 2;
  const engine::Vec2 d{target.x - view.x, target.y - view.y};
  if (std::abs(d.x) <= halfW && std::abs(d.y) <= halfH) return std::nullopt;
  const float innerW = std::max(halfW - inset, 0.0f), innerH = std::max(halfH - inset, 0.0f);
  // The larger of the two ratios decides which side the line leaves through.
  const float t =
      std::max(std::abs(d.x) / std::max(innerW, 1e-3f), std::abs(d.y) / std::max(innerH, 1e-3f));
  EdgeArrowPlace place;
  place.at = {view.x + d.x / t, view.y + d.y / t};
  place.degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  return place;
}

engine::GameObject& EdgeArrows::Arrow(std::size_t i) {
  while (arrows_.size() <= i) {
    engine::GameObject& arrow = runtime().CreateObject("edgeArrow", &gameObject());
    arrow.AddComponent<engine::SpriteRenderer>(collection, sprite, engine::Vec2{size, size});
    arrow.SetActive(false);
    arrows_.emplace_back(&arrow);
  }
  return *arrows_[i].Get();
}

void EdgeArrows::Update() {
  const engine::Camera& camera = runtime().camera();
  std::size_t used = 0;
  auto point = [&](engine::Vec2 world, engine::Color tint) {
    const auto place = PlaceEdgeArrow(camera.WorldToCanvas(world), view, inset);
    if (!place) return;
    engine::GameObject& arrow = Arrow(used++);
    arrow.SetLocalPosition({place->at.x, place->at.y, 0});
    arrow.SetLocalRotation(place->degrees);
    if (auto* picture = arrow.GetComponent<engine::SpriteRenderer>()) picture->color = tint;
    arrow.SetActive(true);
  };
  if (const EnemyManager* enemies = EnemyManager::Instance())
    for (const auto& entry : enemies->enemys)
      if (const EnemyItem* enemy = entry.Get())
        point(enemy->gameObject().WorldPosition(), enemyTint);
  if (const WaveBanner* banner = WaveBanner::Live())
    for (const WaveDrop& drop : banner->drops()) point(WaveBanner::LandingPoint(drop), enemyTint);
  if (const NestNews* news = NestNews::Live()) {
    for (const engine::Vec2 grave : news->GravesShown()) point(grave, graveTint);
    for (const engine::Vec2 arrival : news->ArrivalsShown()) point(arrival, arrivalTint);
  }
  for (std::size_t i = used; i < arrows_.size(); ++i)
    if (engine::GameObject* arrow = arrows_[i].Get(); arrow && arrow->activeSelf())
      arrow->SetActive(false);
}

std::vector<const engine::GameObject*> EdgeArrows::ShownArrows() const {
  std::vector<const engine::GameObject*> shown;
  for (const auto& entry : arrows_)
    if (const engine::GameObject* arrow = entry.Get(); arrow && arrow->activeSelf())
      shown.push_back(arrow);
  return shown;
}

}  // namespace nest
