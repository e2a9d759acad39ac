#pragma once
// What the nest tells the player as it happens: short lines near the top of the view (an ant's
// death, a cleared wave, a combination), graves where ants died, and the light of an ant that
// hatches or forms from two others. Never saved.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ants/ant_type.h"
#include "engine/components.h"
#include "engine/object.h"
#include "engine/render.h"

namespace nest {

using Assets::GameScript::Items::AntType::AntTypeS;

/// How long a line stays, how long a grave, and how long a new ant is pointed at, in seconds
/// of real time.
inline constexpr float kNewsLineLife = 5;
inline constexpr float kGraveLife = 8;
inline constexpr float kArrivalLife = 8;
/// How long two combined ants take to merge, in seconds of real time.
inline constexpr float kMergeTime = 0.7f;

/// The nest's news (one per nest, on the canvas; its world effects under `effectsRoot`).
class NestNews : public engine::Component {
 public:
  /// The line slots, top first: each a shown-or-hidden object with a Label on a child.
  std::vector<engine::Ref<engine::GameObject>> lineSlots;
  /// The world object the graves and lights hang under.
  engine::Ref<engine::GameObject> effectsRoot;
  /// The canvas area the nest shows through: a hatched ant outside it is brought into view.
  engine::Rect view;
  /// Sprite collections of the interface (grave, light) and of the ants (merging figures).
  int uiCollection = 0;
  int antCollection = 0;

  /// Becomes the nest's news, and hears the roster's deaths, hatchings and combinations.
  void Awake() override;
  void Start() override;
  /// Ages lines and effects, and says when a wave is cleared.
  void Update() override;

  /// Shows a line at the top; older lines move down, the oldest beyond the slots goes.
  void Post(const std::string& text);
  /// The lines shown now, top first.
  std::vector<std::string> Lines() const;
  /// Where graves stand now (world units).
  std::vector<engine::Vec2> GravesShown() const;
  /// Where the ants hatched lately stand now (world units), for the arrows at the view's edge.
  std::vector<engine::Vec2> ArrivalsShown() const;

  /// An ant of the kind died at `where`: a grave with its name there, and a line.
  void AntDied(AntTypeS type, engine::Vec2 where);
  /// A bred ant hatched: a light and its name over it. The view stays where the player left
  /// it; the new ant is pointed at from the view's edge for a while.
  void AntHatched(int antId);
  /// Two ants became the ant `antId`: their figures slide together into it, then its light and
  /// name, and a line naming all three.
  void AntsCombined(int antId, AntTypeS kindA, engine::Vec2 fromA, AntTypeS kindB,
                    engine::Vec2 fromB);

  /// The nest's news, or null (found without a log line).
  static NestNews* Live() { return live_.Get(); }

 private:
  enum class Look { Grave, Light, Name, Figure };
  struct Effect {
    Look look;
    engine::Ref<engine::GameObject> object;
    engine::Vec2 from, to;
    float delay = 0;
    float age = 0;
    float life = 1;
    engine::Ref<engine::GameObject> showWhenDue;  // hidden until the effect's delay is over
  };
  struct Line {
    std::string text;
    float age = 0;
  };
  struct Arrival {
    int antId = 0;
    float age = 0;
  };
  void ShowLines();
  void Animate(Effect& effect) const;
  engine::GameObject& AddEffect(Look look, engine::Vec2 at, engine::Vec2 to, float delay,
                                float life);
  void AddName(const std::string& text, engine::Vec2 at, float delay, engine::Color color);
  void Reveal(engine::Vec2 world);
  void WatchWave();

  std::deque<Line> lines_;
  std::vector<Effect> effects_;
  std::vector<Arrival> arrivals_;
  // The enemies seen last frame and the stars their deaths paid since the wave began.
  std::vector<std::pair<std::int32_t, std::int32_t>> enemiesSeen_;
  std::int64_t waveStars_ = 0;
  static inline engine::Ref<NestNews> live_;
};

}  // namespace nest
