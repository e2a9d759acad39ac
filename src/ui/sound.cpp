/*
 * Plays sound effects by name and keeps one music player and one effects player alive across
 * scenes. AttachSound builds both on first use, and everything else finds them again by tag, so no
 * pointer to them is stored here. PlayEffect leads to EffectPlayer, which checks the name and
 * hands the clip to the next of its sources. Buttons get their press effect by having their click
 * handler wrapped, so AttachSound has to run after the buttons exist.
 */
#include "ui/sound.h"

#include <algorithm>

#include "engine/kvstore.h"
#include "engine/log.h"

namespace ui {
namespace {

// Effects may overlap this many at a time; a fifth one cuts the oldest.
constexpr int kEffectVoices = 4;

// Marks a button that already plays the press effect, so a second pass adds no second one.
class ButtonSound : public engine::Cloneable<ButtonSound> {};

// A missing key counts as 0, which is on, and so does a missing store; a stored 1 gives volume 0.
float StoredVolume(engine::Runtime& runtime, const char* key) {
  engine::KeyValueStore* store = runtime.store();
  if (!store) return 1;
  return store->GetInt(key).value_or(0) == 0 ? 1.0f : 0.0f;
}

void WrapButtons(engine::GameObject& object) {
  if (auto* button = object.GetComponent<engine::Button>();
      button && !object.GetComponent<ButtonSound>()) {
    object.AddComponent<ButtonSound>();
    // The old handler moves into the new one before the assignment replaces it. The effect plays
    // first because the old handler may load a scene or destroy the button. A handler assigned
    // after this pass drops the effect, and the marker keeps a later pass from adding it back.
    button->onClick = [inner = std::move(button->onClick)](engine::Button& pressed) {
      PlayEffect(pressed.gameObject().runtime(), effect::kButton);
      if (inner) inner(pressed);
    };
  }
  for (engine::GameObject* child : object.children())
    if (child->IsAlive()) WrapButtons(*child);
}

}  // namespace

const std::array<std::string_view, 10>& EffectNames() {
  // The views point at string literals, so they stay valid for the whole run. A new effect needs
  // an entry here and a larger array size in both files.
  static const std::array<std::string_view, 10> names{
      effect::kDig,     effect::kFill,   effect::kEat,    effect::kBlow,      effect::kKill,
      effect::kWarning, effect::kButton, effect::kDayEnd, effect::kDiscovery, effect::kRaid};
  return names;
}

std::string EffectClip(std::string_view name) {
  const auto& names = EffectNames();
  // Only listed names become file names; callers test for the empty result.
  if (std::find(names.begin(), names.end(), name) == names.end()) return {};
  return "effect_" + std::string(name) + ".ogg";
}

void EffectPlayer::Play(std::string_view name) {
  const std::string clip = EffectClip(name);
  if (clip.empty()) {
    engine::Log::Warning("no sound effect named " + std::string(name));
    return;
  }
  const std::vector<engine::AudioSource*> sources =
      gameObject().GetComponents<engine::AudioSource>();
  if (sources.empty()) return;
  // Four sources are used in the order 0, 1, 2, 3, 0. The list is fetched on each call, so the
  // modulo here keeps the index in range even if sources were removed since the last one.
  engine::AudioSource* source = sources[next_ % sources.size()];
  next_ = (next_ + 1) % sources.size();
  source->PlayOneShot(clip);
  // Reached only once a source has been given the clip, so an unknown name or a holder without
  // sources leaves the count and the last name alone.
  ++played_;
  last_ = std::string(name);
}

void PlayEffect(engine::Runtime& runtime, std::string_view name) {
  engine::GameObject* holder = runtime.FindWithTag(kEffectTag);
  if (!holder) return;
  if (auto* player = holder->GetComponent<EffectPlayer>()) {
    player->Play(name);
  } else if (auto* source = holder->GetComponent<engine::AudioSource>()) {
    // A tagged object with a bare source still plays, but here an unknown name is dropped without
    // a log line.
    const std::string clip = EffectClip(name);
    if (!clip.empty()) source->PlayOneShot(clip);
  }
}

std::vector<engine::AudioSource*> TaggedSources(engine::Runtime& runtime, const std::string& tag) {
  engine::GameObject* holder = runtime.FindWithTag(tag);
  if (!holder) return {};
  return holder->GetComponents<engine::AudioSource>();
}

void AttachSound(engine::Runtime& runtime, engine::GameObject& parent) {
  // The two players outlive the scene, so the music runs on from one scene into the next and
  // a button that changes the scene still clicks.
  if (!runtime.FindWithTag(kMusicTag)) {
    engine::GameObject& music = runtime.CreateObject("Music");
    music.tag = kMusicTag;
    runtime.DontDestroyOnLoad(music);
    auto& source = music.AddComponent<engine::AudioSource>(kMusicClip, true);
    // The stored volume is read only when the player is created; a later scene finds the tag and
    // keeps the player as it is.
    source.SetVolume(StoredVolume(runtime, "music"));
    source.Play();
  }
  if (!runtime.FindWithTag(kEffectTag)) {
    engine::GameObject& effects = runtime.CreateObject("Effect");
    effects.tag = kEffectTag;
    runtime.DontDestroyOnLoad(effects);
    const float volume = StoredVolume(runtime, "effect");
    // Every voice gets the same volume, since any of them may play the next effect.
    for (int i = 0; i < kEffectVoices; ++i)
      effects.AddComponent<engine::AudioSource>().SetVolume(volume);
    effects.AddComponent<EffectPlayer>();
  }
  AddButtonSounds(parent);
}

void AddButtonSounds(engine::GameObject& root) {
  WrapButtons(root);
}

}  // namespace ui
