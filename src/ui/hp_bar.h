#pragma once
// The hit-point bar that ants, food items and enemies of the nest carry: a fill on a background,
// the fill as long as the share of hit points left, and the whole bar hidden at full hit points.

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace ui {

/// Size of a full bar's fill in world units; its background is 4 larger each way.
inline constexpr float kHpBarWidth = 64;
inline constexpr float kHpBarHeight = 21;

/// Shows `hp` of `maxHp` on a bar: `fill` as wide as the share left, `back` (the background,
/// which holds the fill) shown unless the hit points are full. Either may be null.
void ShowHp(engine::SpriteRenderer* fill, engine::GameObject* back, float hp, float maxHp);

}  // namespace ui
