#include "nest/nest_sky.h"

#include <algorithm>
#include <iterator>

#include "art/art.h"
#include "nest/day_manager.h"
#include "terrain/soil_manager.h"

namespace nest {

namespace {

// The sky's colours and the clock seconds left at which each is reached; between two the
// colour blends. Above a minute it is day; the wave comes at 0.
struct Hour {
  float secondsLeft;
  engine::Color color;
};
constexpr Hour kHours[] = {
    {60, {132, 190, 236, 255}},  // day
    {35, {226, 150, 104, 255}},  // dusk
    {15, {92, 64, 110, 255}},    // late dusk
    {0, {22, 28, 64, 255}},      // night: the wave is coming
};

constexpr float kAboveHeight = 1920;
constexpr std::int32_t kMoonRise = 20;

}  // namespace

engine::Color SkyColorAt(std::int32_t secondsLeft) {
  const float t = static_cast<float>(secondsLeft);
  if (t >= kHours[0].secondsLeft) return kHours[0].color;
  for (std::size_t i = 1; i < std::size(kHours); ++i) {
    const Hour& later = kHours[i];
    const Hour& earlier = kHours[i - 1];
    if (t < later.secondsLeft) continue;
    const float k = (earlier.secondsLeft - t) / (earlier.secondsLeft - later.secondsLeft);
    auto mix = [k](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * k);
    };
    return {mix(earlier.color.r, later.color.r), mix(earlier.color.g, later.color.g),
            mix(earlier.color.b, later.color.b), 255};
  }
  return std::prev(std::end(kHours))->color;
}

void NestSky::Update() {
  const DayManager* day = DayManager::Instance();
  const std::int32_t left = day ? day->lastDayTime() : 180;
  const engine::Color color = SkyColorAt(left);
  // The sun goes from high over the nest down to the horizon over the day; an extension may
  // take the clock above a day's length, where it stays at its highest.
  const float past = 1 - std::clamp(static_cast<float>(left) / 180.0f, 0.0f, 1.0f);
  if (engine::SpriteRenderer* disc = sun.Get()) {
    disc->enabled = left > kMoonRise / 2;
    engine::GameObject& object = disc->gameObject();
    // Within the rows of air that the opening view shows, and never below the grass line.
    const float high = terrain::CellPosition(0, 20).y, low = terrain::CellPosition(0, 22).y - 48;
    object.SetLocalPosition(
        {object.localPosition().x, high + (low - high) * past, object.localPosition().z});
    const engine::Color evening = SkyColorAt(std::min(left, 40));
    disc->color = left >= 60 ? engine::Color{255, 255, 255, 255}
                             : engine::Color{255, evening.g, evening.b, 255};
  }
  if (engine::SpriteRenderer* crescent = moon.Get()) crescent->enabled = left < kMoonRise;
  if (terrain::SoilManager* grid = terrain::SoilManager::Instance()) grid->SetSkyColor(color);
  for (const auto& piece : above)
    if (engine::FillRect* fill = piece.Get()) fill->color = color;
}

void BuildSky(engine::Runtime& runtime) {
  engine::GameObject& sky = runtime.CreateObject("NestSky");
  auto& component = sky.AddComponent<NestSky>();
  // One piece a column, so each is no larger than a few cells across and the view's culling
  // keeps only those in sight; they lie behind the cells.
  for (int x = 0; x < terrain::kSoilWidth; ++x) {
    engine::GameObject& piece = runtime.CreateObject("skyAbove", &sky);
    const engine::Vec3 cell = terrain::CellPosition(x, 0);
    piece.SetLocalPosition({cell.x, cell.y + 48 + kAboveHeight / 2, 1});
    component.above.emplace_back(&piece.AddComponent<engine::FillRect>(
        engine::Vec2{terrain::kCellSpacing + 1, kAboveHeight}, kHours[0].color));
  }
  // Sun and moon stand in the air a little aside from the nest's middle, before the sky.
  const int cells = runtime.CollectionIndex(art::kCells);
  engine::GameObject& sun = runtime.CreateObject("sun", &sky);
  sun.SetLocalPosition({terrain::CellPosition(27, 0).x, terrain::CellPosition(0, 20).y, -0.08f});
  component.sun = &sun.AddComponent<engine::SpriteRenderer>(cells, art::cell_sprite::kSun,
                                                            engine::Vec2{216, 216});
  engine::GameObject& moon = runtime.CreateObject("moon", &sky);
  moon.SetLocalPosition({terrain::CellPosition(31, 0).x, terrain::CellPosition(0, 20).y, -0.08f});
  component.moon = &moon.AddComponent<engine::SpriteRenderer>(cells, art::cell_sprite::kMoon,
                                                              engine::Vec2{192, 192});
  component.moon->enabled = false;
}

}  // namespace nest
