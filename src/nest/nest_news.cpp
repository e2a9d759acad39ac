/*
 * Tells the player what happens in the nest, through text lines in a fixed set of slots and
 * short-lived objects in the world (graves, lights, rising names, merging figures). The event
 * methods build an object, register it with AddEffect and often post a line. Update then ages
 * lines, arrivals and effects in unscaled time, so they run on while game time is held, and
 * destroys what has run out. Cleared waves are not reported by a call: Update finds them by
 * comparing the enemy list with that of the frame before.
 */
#include "nest/nest_news.h"

#include <algorithm>
#include <cmath>

#include "ants/ant_item.h"
#include "ants/ant_manager.h"
#include "art/art.h"
#include "art/ui_nest_sprites.h"
#include "engine/runtime.h"
#include "nest/enemy_manager.h"
#include "terrain/soil_manager.h"
#include "ui/language_manager.h"

namespace nest {

namespace {

using Assets::GameScript::Items::AntType::ToInt;

constexpr float kEffectDepth = -3.8f;
constexpr float kLightLife = 0.9f;
constexpr float kNameLife = 2.5f;
constexpr float kNameRise = 90;
constexpr float kRevealMargin = 120;
constexpr engine::Color kNameColor{255, 244, 220, 255};
constexpr engine::Color kHatchColor{190, 255, 150, 255};
// A grave stands on the floor of the cell where the ant fell (cells are 96 high), its name on a
// dark plate above it, so both read over the sky of every hour, the tunnels and the soil.
constexpr float kGraveSize = 88;
constexpr float kCellHalf = 48;
constexpr engine::Vec2 kPlateSize{300, 56};
constexpr float kPlateFont = 32;
constexpr engine::Color kGraveColor{255, 244, 220, 255};

// The text key is the kind's number with a suffix, so kind 3 looks up "3_NAME". Without a language
// manager the name is empty, while Text falls back to its key.
std::string KindName(AntTypeS type) {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  return language ? language->GetText(std::to_string(ToInt(type)) + "_NAME") : std::string();
}

template <class... Args>
std::string Text(const char* key, const Args&... args) {
  const ui::LanguageManager* language = ui::LanguageManager::Instance();
  return language ? language->Format(key, args...) : std::string(key);
}

// Replaces the alpha instead of multiplying it, so calling this every frame on the same colour
// does not compound the fade. An alpha of 0.5 gives 127.
engine::Color WithAlpha(engine::Color c, float alpha) {
  c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
  return c;
}

}  // namespace

void NestNews::Awake() {
  live_ = this;
}

void NestNews::Start() {
  ShowLines();
}

// New lines go in at the front, which keeps the list sorted by age. Both the trimming here and the
// expiry in Update rely on this and take from the back only.
void NestNews::Post(const std::string& text) {
  lines_.push_front({text, 0});
  while (lines_.size() > lineSlots.size()) lines_.pop_back();
  ShowLines();
}

std::vector<std::string> NestNews::Lines() const {
  std::vector<std::string> texts;
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

// The points are where the graves stand, 4 below the point passed to AntDied, not that point
// itself.
std::vector<engine::Vec2> NestNews::GravesShown() const {
  std::vector<engine::Vec2> graves;
  for (const Effect& effect : effects_)
    if (effect.look == Look::Grave && effect.object) graves.push_back(effect.from);
  return graves;
}

// Arrivals are kept by ant id and looked up at each call, so a marker follows its ant, and an ant
// no longer on the roster is skipped.
std::vector<engine::Vec2> NestNews::ArrivalsShown() const {
  std::vector<engine::Vec2> arrivals;
  const ants::AntManager* roster = ants::AntManager::Instance();
  if (!roster) return arrivals;
  for (const Arrival& arrival : arrivals_)
    if (const ants::AntItem* ant = roster->GetAntByID(arrival.antId))
      arrivals.push_back(ant->gameObject().WorldPosition());
  return arrivals;
}

void NestNews::ShowLines() {
  for (std::size_t i = 0; i < lineSlots.size(); ++i) {
    engine::GameObject* slot = lineSlots[i].Get();
    if (!slot) continue;
    const bool shown = i < lines_.size();
    if (shown)
      if (auto* label = slot->GetComponentInChildren<engine::Label>()) label->text = lines_[i].text;
    if (slot->activeSelf() != shown) slot->SetActive(shown);
  }
}

// The new effect is the last of `effects_` until another is added. The points serve as local
// positions under `effectsRoot`, while callers pass world points, so the root must stay at the
// world's origin. A delay does not hide the object: the caller must switch it off, and Update
// switches it on when due.
engine::GameObject& NestNews::AddEffect(Look look, engine::Vec2 at, engine::Vec2 to, float delay,
                                        float life) {
  engine::GameObject& object = runtime().CreateObject("newsEffect", effectsRoot.Get());
  object.SetLocalPosition({at.x, at.y, kEffectDepth});
  effects_.push_back({look, engine::Ref<engine::GameObject>(&object), at, to, delay, 0, life, {}});
  return object;
}

void NestNews::AddName(const std::string& text, engine::Vec2 at, float delay, engine::Color color) {
  engine::GameObject& name = AddEffect(Look::Name, at, at, delay, kNameLife);
  auto& label = name.AddComponent<engine::Label>(text, 40, engine::Vec2{400, 60});
  label.color = color;
  // On a plate of its own behind it, as a grave's name: a pale name alone is lost on the sky.
  engine::GameObject& plate = runtime().CreateObject("namePlate", &name);
  plate.SetLocalPosition({0, 0, 0.05f});
  auto& back = plate.AddComponent<engine::SpriteRenderer>(uiCollection, art::ui_sprite::kBar,
                                                          engine::Vec2{kPlateSize.x + 40, 64});
  back.slice = art::kBarSlice;
  name.SetActive(delay <= 0);
}

void NestNews::AntDied(AntTypeS type, engine::Vec2 where) {
  // Puts the grave's lower edge on the cell's floor, taking `where` as the cell's centre. For y =
  // 0 the centre is 0 - 48 + 44 = -4, and the edge lies at -48.
  const engine::Vec2 stands{where.x, where.y - kCellHalf + kGraveSize / 2};
  engine::GameObject& grave = AddEffect(Look::Grave, stands, stands, 0, kGraveLife);
  grave.AddComponent<engine::SpriteRenderer>(uiCollection, art::ui_sprite::kGrave,
                                             engine::Vec2{kGraveSize, kGraveSize});
  engine::GameObject& plate = runtime().CreateObject("graveName", &grave);
  // Half the grave, half the plate and a gap of 4: 44 + 28 + 4 = 76 above the grave's centre.
  plate.SetLocalPosition({0, kGraveSize / 2 + kPlateSize.y / 2 + 4, -0.1f});
  auto& back =
      plate.AddComponent<engine::SpriteRenderer>(uiCollection, art::ui_sprite::kBar, kPlateSize);
  back.slice = art::kBarSlice;
  engine::GameObject& caption = runtime().CreateObject("graveNameText", &plate);
  caption.SetLocalPosition({0, 0, -0.1f});
  caption
      .AddComponent<engine::Label>(KindName(type), kPlateFont,
                                   engine::Vec2{kPlateSize.x - 28, kPlateSize.y - 8})
      .color = kGraveColor;
  Post(Text("ANT_DIED", KindName(type)));
}

// Unlike a death or a merge, a hatching posts no line and leaves the view where it is. The arrival
// noted at the end is what ArrivalsShown reports until it expires.
void NestNews::AntHatched(int antId) {
  const ants::AntManager* roster = ants::AntManager::Instance();
  const ants::AntItem* ant = roster ? roster->GetAntByID(antId) : nullptr;
  if (!ant) return;
  const engine::Vec2 at = ant->gameObject().WorldPosition();
  AddEffect(Look::Light, at, at, 0, kLightLife)
      .AddComponent<engine::SpriteRenderer>(uiCollection, art::ui_sprite::kSparkle,
                                            engine::Vec2{96, 96})
      .color = kHatchColor;
  AddName(KindName(ant->kind()), at, 0, kNameColor);
  // Hatching is often done from afar, many at a time: the player keeps their place.
  arrivals_.push_back({antId, 0});
}

void NestNews::AntsCombined(int antId, AntTypeS kindA, engine::Vec2 fromA, AntTypeS kindB,
                            engine::Vec2 fromB) {
  const ants::AntManager* roster = ants::AntManager::Instance();
  const ants::AntItem* ant = roster ? roster->GetAntByID(antId) : nullptr;
  if (!ant) return;
  const engine::Vec2 at = ant->gameObject().WorldPosition();
  // The new ant keeps out of sight until the two figures have met in it.
  // The figures stand on their cells' floors, as the ants do.
  const auto standing = [](engine::Vec2 p, AntTypeS kind) {
    return engine::Vec2{p.x, p.y - art::StandDrop(art::kAnts, ToInt(kind), 96)};
  };
  // Both figures end at the standing point of the new ant's kind, not their own, so they meet
  // where its figure will appear.
  for (const auto& [kind, from] : {std::pair{kindA, fromA}, std::pair{kindB, fromB}})
    AddEffect(Look::Figure, standing(from, kind), standing(at, ant->kind()), 0, kMergeTime)
        .AddComponent<engine::SpriteRenderer>(antCollection, ToInt(kind), engine::Vec2{96, 96});
  engine::GameObject& light = AddEffect(Look::Light, at, at, kMergeTime, kLightLife);
  light.AddComponent<engine::SpriteRenderer>(uiCollection, art::ui_sprite::kSparkle,
                                             engine::Vec2{96, 96});
  light.SetActive(false);
  // Only the new ant's figure hides (the ant itself keeps running).
  if (engine::GameObject* body = ant->backImg.Get()) {
    body->SetActive(false);
    // This must come before AddName, because `back()` has to be the light just added. The light
    // falls due after kMergeTime, when the figures have met, and brings the body back.
    effects_.back().showWhenDue = body;
  }
  AddName(KindName(ant->kind()), at, kMergeTime, kNameColor);
  Post(Text("ANTS_COMBINED", KindName(kindA), KindName(kindB), KindName(ant->kind())));
  Reveal(at);
}

// Moves the view by the least amount that brings the point inside the view area, less a margin on
// each side. With a width of 1000 centred on 500, a point at 950 is clamped to 880, so dx is 70;
// at zoom 2 that is 35 in the world, and 175 is passed on.
void NestNews::Reveal(engine::Vec2 world) {
  terrain::SoilManager* grid = terrain::SoilManager::Instance();
  if (!grid) return;
  const engine::Camera& camera = runtime().camera();
  const engine::Vec2 seen = camera.WorldToCanvas(world);
  // The floor of 0 keeps the clamp's lower bound from passing its upper one when the view is
  // narrower than two margins.
  const float halfW = std::max(view.width / 2 - kRevealMargin, 0.0f);
  const float halfH = std::max(view.height / 2 - kRevealMargin, 0.0f);
  const float dx = seen.x - std::clamp(seen.x, view.x - halfW, view.x + halfW);
  const float dy = seen.y - std::clamp(seen.y, view.y - halfH, view.y + halfH);
  if (dx == 0 && dy == 0) return;
  // SoilMove takes five times the camera's movement, as a drag gives it.
  grid->SoilMove(dx / camera.zoom * 5, dy / camera.zoom * 5);
}

// Each look is computed afresh from the effect's age, so nothing builds up from frame to frame.
// `life` must be above 0, as the age is divided by it.
void NestNews::Animate(Effect& effect) const {
  engine::GameObject* object = effect.object.Get();
  if (!object) return;
  const float t = std::clamp(effect.age / effect.life, 0.0f, 1.0f);
  switch (effect.look) {
    case Look::Grave: {
      // Stands, then fades in its last second.
      const float fade = std::clamp((effect.life - effect.age) / 1.0f, 0.0f, 1.0f);
      if (auto* picture = object->GetComponent<engine::SpriteRenderer>())
        picture->color = WithAlpha(picture->color, fade);
      for (engine::GameObject* plate : object->children())
        if (auto* back = plate->GetComponent<engine::SpriteRenderer>())
          back->color = WithAlpha(back->color, fade);
      // The caption hangs under the plate, not directly under the grave, so the loop over children
      // misses it and this deeper search is needed.
      if (auto* label = object->GetComponentInChildren<engine::Label>())
        label->color = WithAlpha(label->color, fade);
      break;
    }
    case Look::Light: {
      const float scale = 0.5f + 1.3f * t;
      object->SetLocalScale({scale, scale});
      if (auto* picture = object->GetComponent<engine::SpriteRenderer>())
        picture->color = WithAlpha(picture->color, 1 - t);
      break;
    }
    case Look::Name: {
      object->SetLocalPosition(
          {effect.from.x, effect.from.y + 70 + kNameRise * t, kEffectDepth - 0.1f});
      // Full strength for the first two thirds of the life, then a straight fade: at t = 0.9 the
      // alpha is 0.3.
      const float alpha = std::min(1.0f, (1 - t) * 3);
      if (auto* label = object->GetComponent<engine::Label>())
        label->color = WithAlpha(label->color, alpha);
      for (engine::GameObject* plate : object->children())
        if (auto* back = plate->GetComponent<engine::SpriteRenderer>())
          back->color = WithAlpha(back->color, alpha * 0.9f);
      break;
    }
    case Look::Figure: {
      // Smoothstep: the figure starts and stops gently. At t = 0.25 it has covered about 0.16 of
      // the way, at 0.5 exactly half.
      const float ease = t * t * (3 - 2 * t);
      const engine::Vec2 p = effect.from + (effect.to - effect.from) * ease;
      object->SetLocalPosition({p.x, p.y, kEffectDepth});
      const float scale = 1 - 0.5f * t;
      object->SetLocalScale({scale, scale});
      if (auto* picture = object->GetComponent<engine::SpriteRenderer>())
        picture->color = WithAlpha(picture->color, 1 - 0.6f * t);
      break;
    }
  }
}

// Keeps each enemy's id and stars from the last frame, because the stars can't be read once the
// enemy has gone. Ids in the old list but not in the new one add to the wave's total: three
// enemies worth 3 stars each give 9.
void NestNews::WatchWave() {
  const EnemyManager* enemies = EnemyManager::Instance();
  if (!enemies) return;
  std::vector<std::pair<std::int32_t, std::int32_t>> seen;
  seen.reserve(enemies->enemys.size());
  for (const auto& entry : enemies->enemys)
    if (const EnemyItem* enemy = entry.Get())
      seen.emplace_back(enemy->id, enemy->enemyType ? enemy->enemyType->gainStar : 0);
  // An enemy leaves the list only by dying, which pays its stars.
  for (const auto& [id, stars] : enemiesSeen_)
    if (std::none_of(seen.begin(), seen.end(), [id = id](const auto& e) { return e.first == id; }))
      waveStars_ += stars;
  // Only the change from some enemies to none posts the line, so an empty nest stays quiet. If new
  // enemies come before the last one falls, the total runs on into one line.
  if (seen.empty() && !enemiesSeen_.empty()) {
    Post(Text("WAVE_CLEARED", waveStars_));
    waveStars_ = 0;
  }
  enemiesSeen_ = std::move(seen);
}

void NestNews::Update() {
  WatchWave();
  const float dt = runtime().clock().unscaledDeltaTime();
  bool changed = false;
  // The back line is the oldest, so the search stops at the first one with time left. The test
  // adds `dt` because the ages are raised only afterwards.
  while (!lines_.empty() && lines_.back().age + dt >= kNewsLineLife) {
    lines_.pop_back();
    changed = true;
  }
  for (Line& line : lines_) line.age += dt;
  if (changed) ShowLines();
  for (Arrival& arrival : arrivals_) arrival.age += dt;
  std::erase_if(arrivals_, [](const Arrival& arrival) { return arrival.age >= kArrivalLife; });

  for (Effect& effect : effects_) {
    // In the frame the delay runs out, the age stays 0 and Animate still runs, so the object is
    // first shown in its starting look.
    if (effect.delay > 0) {
      effect.delay -= dt;
      if (effect.delay > 0) continue;
      if (engine::GameObject* object = effect.object.Get()) object->SetActive(true);
      if (engine::GameObject* shown = effect.showWhenDue.Get()) shown->SetActive(true);
    } else {
      effect.age += dt;
    }
    if (effect.age >= effect.life) {
      // An effect made with no delay never enters the branch above, so a body it hides would come
      // back here.
      if (engine::GameObject* shown = effect.showWhenDue.Get()) shown->SetActive(true);
      if (engine::GameObject* object = effect.object.Get()) runtime().Destroy(*object);
      // Clearing the reference marks the effect for the sweep after the loop; erasing it here
      // would upset the iteration.
      effect.object = nullptr;
      continue;
    }
    Animate(effect);
  }
  std::erase_if(effects_, [](const Effect& effect) { return !effect.object; });
}

}  // namespace nest
