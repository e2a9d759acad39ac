#pragma once
// The runtime's stock components: sprites, labels, touch items and buttons, trigger volumes,
// sprite animations and sound sources.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {

class Runtime;

/// Something that puts draw commands into the frame.
class Drawable : public Component {
 public:
  Drawable() = default;
  // A copy is a new drawable: the drawing index places it on its own.
  Drawable(const Drawable& other) : Component(other), clip(other.clip) {}
  /// Appends this frame's commands: the object's point lands at `canvasPos`, `scale` is canvas
  /// units per layer unit, `placed` is where the object stands in its layer.
  virtual void Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
                    const Placement& placed) const = 0;
  /// Sort key inside a layer: larger is further away (drawn first).
  float Depth() const;
  /// Clip applied to this drawable's commands (scroll views), in canvas units.
  std::optional<Rect> clip;

 private:
  friend class DrawIndex;
  friend class DrawListBuilder;
  // Kept by the drawing index: where the object was when last placed, and in which bucket.
  Placement placed_;
  int bucket_ = -1;
  std::uint32_t slot_ = 0;
  // Kept by the draw list: the list this drawable was last drawn in, its place and its depth
  // there.
  mutable std::uint32_t drawnIn_ = 0;
  mutable std::uint32_t drawnAt_ = 0;
  mutable float drawnDepth_ = 0;
};

/// A sprite chosen by index from a collection; `size` zero means the picture's own size.
class SpriteRenderer : public Cloneable<SpriteRenderer, Drawable> {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(int collection, int index, Vec2 size = {})
      : collection(collection), index(index), size(size) {}
  int collection = 0;
  int index = 0;
  Vec2 size;
  Color color;
  bool flipX = false;
  float slice = 0;  // nine-slice border in canvas units; 0 draws the picture stretched
  /// Where the sprite is anchored relative to its object (0.5, 0.5 centres it).
  Vec2 pivot{0.5f, 0.5f};
  void Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
            const Placement& placed) const override;
};

/// A filled rectangle (bars, backgrounds, progress).
class FillRect : public Cloneable<FillRect, Drawable> {
 public:
  FillRect() = default;
  FillRect(Vec2 size, Color color) : size(size), color(color) {}
  Vec2 size;
  Color color;
  /// Where the rectangle is anchored (0,0.5: grows to the right, for a progress bar).
  Vec2 pivot{0.5f, 0.5f};
  void Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
            const Placement& placed) const override;
};

/// A text label. Named labels are what the automation dump reports.
class Label : public Cloneable<Label, Drawable> {
 public:
  Label() = default;
  Label(std::string text, float fontSize, Vec2 box)
      : text(std::move(text)), fontSize(fontSize), box(box) {}
  std::string text;
  float fontSize = 32;
  Vec2 box{200, 50};
  Color color{255, 255, 255, 255};
  TextAlign align = TextAlign::Center;
  void Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
            const Placement& placed) const override;
};

/// A rectangle that takes touches. The nearest (smallest z) shown item under a touch wins;
/// at equal z the one created last.
class TouchItem : public Cloneable<TouchItem> {
 public:
  TouchItem() = default;
  explicit TouchItem(Vec2 size) : size(size) {}
  Vec2 size{100, 100};
  std::function<void(TouchItem&, Vec2)> onPress;    // canvas point
  std::function<void(TouchItem&, Vec2)> onDrag;     // canvas point while held
  std::function<void(TouchItem&, Vec2)> onRelease;  // canvas point
  std::function<void(TouchItem&)> onTap;            // released over the item
  /// The least side of the item's rectangle on the canvas, in canvas units and in the screen's
  /// points, whatever the zoom: a small thing seen from afar still takes a finger. 0: none.
  float minCanvasSide = 0;
  float minScreenPoints = 0;
  /// Among such items overlapping at one depth, a press goes to the one whose centre is
  /// nearest to it (an ant in a crowd), not to the one made last.
  bool nearestWins = false;
  /// When set, the item takes presses only while this holds; otherwise the hit test looks past
  /// it to what lies under it (an ant lets a press through to its cell in most command modes).
  std::function<bool()> takesPresses;
  /// A second finger down turns this item's press into one finger of a pinch: the item is
  /// released and lets go of the finger (the joystick, which a thumb rests on).
  bool yieldsToPinch = false;
  /// Whether the item takes a press now (by `takesPresses`; always when that is not set).
  bool TakesPresses() const { return !takesPresses || takesPresses(); }
  /// Whether a canvas point lies on the item.
  bool Contains(Vec2 canvas) const;
  /// The item's rectangle in canvas units.
  Rect CanvasRect() const;
  /// Runs the tap as a player's tap would (buttons, automation).
  virtual void Tap();
};

/// A button bound to one game operation, named "Component.Operation" (e.g. "StatusBtn.Dig").
class Button : public Cloneable<Button, TouchItem> {
 public:
  Button() = default;
  Button(std::string binding, Vec2 size, std::function<void(Button&)> onClick)
      : binding(std::move(binding)), onClick(std::move(onClick)) {
    this->size = size;
  }
  std::string binding;
  /// Runs on tap. Buttons in templates reach their own object through the argument.
  std::function<void(Button&)> onClick;
  bool interactable = true;
  void Tap() override;
};

/// A trigger volume: a box around the object that reports new overlaps with other volumes.
class TriggerVolume : public Cloneable<TriggerVolume> {
 public:
  TriggerVolume() = default;
  explicit TriggerVolume(Vec2 size) : size(size) {}
  /// Two volumes meet only if each one's layer is in the other's mask (ants, say, need not
  /// meet ants: their overlaps would cost every frame and mean nothing). Read of every volume
  /// every frame, so kept beside the component's own fields.
  std::uint32_t contactLayer = 1;
  std::uint32_t contactMask = ~0u;
  Vec2 size{40, 40};
};

/// Named clips of sprite frames, played on the SpriteRenderer of the same object. The runtime
/// advances a playing clip once a frame, in game time, right after the frame's updates; its
/// sprite is looked at only when the clip's frame changes.
class SpriteAnimator : public Cloneable<SpriteAnimator> {
 public:
  struct Clip {
    std::vector<int> frames;
    float fps = 8;
    bool loop = true;
  };
  SpriteAnimator() = default;
  /// A copy plays the same clip from the same time; it looks up its own clip and sprite.
  SpriteAnimator(const SpriteAnimator& other) = default;
  /// Starts a clip from its first frame (does nothing if it is already playing).
  void Play(const std::string& name);
  void Stop() { playing_.clear(), found_.clip = nullptr; }
  const std::string& Playing() const { return playing_; }
  void Awake() override;
  /// Adds a frame's game time to the clip's time; shows the clip's frame when it has changed.
  void Advance(float deltaTime);

 private:
  friend class UpdateStep;
  void Show();
  void Enlist();
  // What each frame's advance reads comes first, beside the component's own fields.
  float time_ = 0;
  // What the animator found or was told of itself, which a copy looks up again.
  struct Found {
    // The clip's frame cannot change before its time reaches this (a little before the exact
    // boundary, which Show then finds exactly).
    float nextCheck = 0;
    const Clip* clip = nullptr;  // the playing clip, looked up once per Play
    bool listed = false;         // in the runtime's list of animators to advance
    Ref<SpriteRenderer> sprite;  // the sprite of this object, found once
  };
  Fresh<Found> found_;
  std::string playing_;

 public:
  /// Named clips. Changing them takes effect at the next Play.
  std::map<std::string, Clip> clips;
};

/// A sound player with its own volume; tagged "Music" or "Effect" by the game.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(std::string clipPath, bool loop) : clipPath(std::move(clipPath)), loop(loop) {}
  std::string clipPath;  // relative to the audio asset folder
  bool loop = false;
  bool playOnAwake = false;
  float volume() const { return volume_; }
  void SetVolume(float v);
  void Play();
  /// Plays another clip once on this source.
  void PlayOneShot(const std::string& clip);
  void Stop();
  void Awake() override;
  void OnDisable() override;
  int PlayCount() const { return playCount_; }  // for tests: the headless device is silent

 private:
  int Source();
  float volume_ = 1;
  int source_ = 0;
  int playCount_ = 0;
};

}  // namespace engine

namespace engine {

/// Marks an object as one of the game's panels or popups (the automation dump lists them).
class PanelMarker : public Cloneable<PanelMarker> {};

/// Stops game time while its object is shown (a question or an outcome the player must answer
/// before the game goes on); real-time waits run on.
class GameTimeHold : public Cloneable<GameTimeHold> {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool holding_ = false;
};

}  // namespace engine
