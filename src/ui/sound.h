#pragma once
// The game's sound: one looping music player tagged "Music" and one effects player tagged
// "Effect" in each scene. The settings set their volumes; the rest of the game plays effects
// by name through PlayEffect.

#include <array>
#include <string>
#include <string_view>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace ui {

/// Tags of the two sound players the settings look for.
inline constexpr const char* kMusicTag = "Music";
inline constexpr const char* kEffectTag = "Effect";
/// The music's file in the audio folder.
inline constexpr const char* kMusicClip = "music.ogg";

/// The names of the game's effects.
namespace effect {
inline constexpr const char* kDig = "dig";              // an ant digs out a cell
inline constexpr const char* kFill = "fill";            // an ant fills a cell
inline constexpr const char* kEat = "eat";              // food harvested
inline constexpr const char* kBlow = "blow";            // a blow in a fight
inline constexpr const char* kKill = "kill";            // an enemy killed
inline constexpr const char* kWarning = "warning";      // a refusal shown
inline constexpr const char* kButton = "button";        // a button pressed
inline constexpr const char* kDayEnd = "dayend";        // the day's end
inline constexpr const char* kDiscovery = "discovery";  // a new kind of ant
inline constexpr const char* kRaid = "raid";            // a raid's result
}  // namespace effect

/// Every effect name, in the order above.
const std::array<std::string_view, 10>& EffectNames();
/// The audio file of an effect ("effect_dig.ogg"), or empty for an unknown name.
std::string EffectClip(std::string_view name);

/// The effects player: a few sources on the object tagged "Effect", taken in turn, so that
/// quick effects overlap instead of cutting each other off.
class EffectPlayer : public engine::Cloneable<EffectPlayer> {
 public:
  /// Plays the effect once; an unknown name is logged and plays nothing.
  void Play(std::string_view name);
  /// How many effects this player has started (the headless device is silent).
  int played() const { return played_; }
  /// The name of the last effect started.
  const std::string& last() const { return last_; }

 private:
  std::size_t next_ = 0;
  int played_ = 0;
  std::string last_;
};

/// Plays an effect on the scene's "Effect" player; nothing when the scene has none.
void PlayEffect(engine::Runtime& runtime, std::string_view name);

/// Every sound source on the scene's object with that tag (empty when there is none).
std::vector<engine::AudioSource*> TaggedSources(engine::Runtime& runtime, const std::string& tag);

/// Puts the scene's two players under `parent` (music starting at once, at the stored
/// volume) and gives every button below `parent`, templates included, the press effect. Call
/// it once the scene's buttons exist.
void AttachSound(engine::Runtime& runtime, engine::GameObject& parent);

/// Gives every button under `root` (templates included) the press effect, once.
void AddButtonSounds(engine::GameObject& root);

}  // namespace ui
