/*
 * Turns components into draw commands, touch rectangles, animation frames and sound calls. Each
 * Emit receives the object's canvas point and layer placement and appends at most one command,
 * writing nothing back to the component. Touch items work out their rectangle afresh from the
 * object's transform and, in the world layer, the camera. Animators and sound sources keep state
 * between calls: Play picks a clip and enlists the animator, after which Advance moves its time on
 * and Show writes the frame into the sibling SpriteRenderer.
 */
#include "engine/components.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime.h"

namespace engine {

float Drawable::Depth() const {
  return gameObject().WorldZ();
}

namespace {

// Rects carry their centre, so the pivot becomes an offset from the object's point: a width of 200
// with pivot.x 0 puts the centre 100 to the right, and the rectangle grows rightwards. Scale signs
// are dropped to keep sizes positive; mirroring is left to the caller.
Rect Place(Vec2 canvasPos, Vec2 size, Vec2 pivot, float scale, Vec2 objectScale) {
  const float w = size.x * scale * std::abs(objectScale.x);
  const float h = size.y * scale * std::abs(objectScale.y);
  return {canvasPos.x + (0.5f - pivot.x) * w, canvasPos.y + (0.5f - pivot.y) * h, w, h};
}

}  // namespace

void SpriteRenderer::Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
                          const Placement& placed) const {
  Vec2 drawSize = size;
  // A zero in either dimension selects the picture's own size for both. Only this path needs the
  // picture, so only here does a bad collection or index drop the sprite.
  if (drawSize.x == 0 || drawSize.y == 0) {
    const SpriteCollection* c = gameObject().runtime().Collection(collection);
    if (!c || index < 0 || index >= static_cast<int>(c->sprites.size())) return;
    const Image& image = c->sprites[static_cast<std::size_t>(index)];
    drawSize = {static_cast<float>(image.width), static_cast<float>(image.height)};
  }
  const Vec2 objectScale = placed.scale;
  DrawSprite s;
  s.collection = collection;
  s.index = index;
  s.rect = Place(canvasPos, drawSize, pivot, scale, objectScale);
  s.rotation = placed.rotation;
  // A negative x scale mirrors the sprite, and together with flipX the two cancel out.
  s.flipX = flipX != (objectScale.x < 0);
  s.tint = color;
  s.slice = slice;
  out.push_back({s, clip});
}

void FillRect::Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
                    const Placement& placed) const {
  DrawFill f;
  f.rect = Place(canvasPos, size, pivot, scale, placed.scale);
  f.color = color;
  f.rotation = placed.rotation;
  out.push_back({f, clip});
}

void Label::Emit(std::vector<DrawCommand>& out, Vec2 canvasPos, float scale,
                 const Placement& placed) const {
  if (text.empty()) return;
  const Vec2 s = placed.scale;
  DrawText t;
  t.text = text;
  t.box = {canvasPos.x, canvasPos.y, box.x * scale * std::abs(s.x), box.y * scale * std::abs(s.y)};
  // Text height follows the y scale alone, so stretching an object sideways widens the box but not
  // the letters.
  t.size = fontSize * scale * std::abs(s.y);
  t.color = color;
  t.align = align;
  out.push_back({t, clip});
}

Rect TouchItem::CanvasRect() const {
  const GameObject& o = gameObject();
  const Vec2 s = o.WorldScale();
  Vec2 p = o.WorldPosition();
  float zoom = 1;
  if (o.layer() == Layer::World) {
    const Camera& camera = o.runtime().camera();
    p = camera.WorldToCanvas(p);
    zoom = camera.zoom;
  }
  float least = minCanvasSide;
  // Converts screen points to canvas units: 45 points at 0.75 points per unit need 60 units. The
  // larger of the two minimums wins, and a non-positive ratio is skipped to avoid dividing by it.
  if (minScreenPoints > 0) {
    const float points = o.runtime().ScreenPointsPerCanvasUnit();
    if (points > 0) least = std::max(least, minScreenPoints / points);
  }
  return {p.x, p.y, std::max(size.x * zoom * std::abs(s.x), least),
          std::max(size.y * zoom * std::abs(s.y), least)};
}

bool TouchItem::Contains(Vec2 canvas) const {
  const Rect r = CanvasRect();
  return std::abs(canvas.x - r.x) <= r.width / 2 && std::abs(canvas.y - r.y) <= r.height / 2;
}

void TouchItem::Tap() {
  if (onTap) Guarded("tap", [&] { onTap(*this); });
}

void Button::Tap() {
  if (!interactable) return;
  // The click handler runs before any onTap, and a button that is not interactable runs neither.
  if (onClick) Guarded(binding.empty() ? "button" : binding.c_str(), [&] { onClick(*this); });
  TouchItem::Tap();
}

void SpriteAnimator::Awake() {
  // A copy made playing joins the runtime's list here.
  if (!playing_.empty()) Enlist();
}

void SpriteAnimator::Enlist() {
  if (found_.listed || gameObject().IsTemplate()) return;
  found_.listed = true;
  runtime().ListAnimator(*this);
}

void SpriteAnimator::Play(const std::string& name) {
  // Asking for the current clip again never rewinds it, even one that has run out; Stop must clear
  // the name first. An unknown name leaves the current clip playing.
  if (playing_ == name) return;
  if (!clips.count(name)) return;
  playing_ = name;
  time_ = 0;
  found_.clip = nullptr;
  Show();
  Enlist();
}

void SpriteAnimator::Advance(float deltaTime) {
  time_ += deltaTime;
  if (time_ >= found_.nextCheck) Show();
}

void SpriteAnimator::Show() {
  found_.nextCheck = 0;  // until a frame is shown, look every frame
  if (!found_.clip) {
    auto it = clips.find(playing_);
    if (it == clips.end()) return;
    found_.clip = &it->second;
  }
  const Clip& clip = *found_.clip;
  if (clip.frames.empty()) return;
  const int count = static_cast<int>(clip.frames.size());
  const float step = std::floor(time_ * clip.fps);
  int frame = static_cast<int>(step);
  const bool last = !clip.loop && frame >= count - 1;
  // With 4 frames, step 5 shows frame 1 when looping and frame 3 otherwise.
  frame = clip.loop ? frame % count : std::min(frame, count - 1);
  if (!found_.sprite) found_.sprite = gameObject().GetComponent<SpriteRenderer>();
  SpriteRenderer* sprite = found_.sprite.Get();
  if (!sprite) return;
  sprite->index = clip.frames[static_cast<std::size_t>(frame)];
  if (last) {
    // A finished clip holds its last frame, so no later time needs a look until Play starts
    // another.
    found_.nextCheck = std::numeric_limits<float>::infinity();
  } else if (clip.fps > 0 && std::isfinite(clip.fps) && time_ >= 0) {
    // The frame changes when time x fps reaches the next whole number; look from a little
    // before that, so that rounding never lets a change go unseen.
    const float boundary = (step + 1) / clip.fps;
    // At 8 fps and time 0.3 the step is 2, the boundary 0.375 and the next look just under that.
    found_.nextCheck = boundary - std::max(boundary * 1e-4f, 1e-6f);
  }
}

int AudioSource::Source() {
  if (source_ == 0) source_ = runtime().NewAudioSource();
  return source_;
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  runtime().backend().Audio().SetVolume(Source(), v);
}

void AudioSource::Play() {
  if (clipPath.empty()) return;
  const int clip = runtime().Clip(clipPath);
  // Counts the request even when the clip fails to load.
  ++playCount_;
  if (clip >= 0) runtime().backend().Audio().Play(Source(), clip, volume_, loop);
}

void AudioSource::PlayOneShot(const std::string& clipName) {
  const int clip = runtime().Clip(clipName);
  ++playCount_;
  if (clip >= 0) runtime().backend().Audio().Play(Source(), clip, volume_, false);
}

void AudioSource::Stop() {
  runtime().backend().Audio().Stop(Source());
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Reads the field directly, so disabling a source that never played does not allocate one.
  if (source_ != 0) runtime().backend().Audio().Stop(source_);
}

}  // namespace engine

namespace engine {

void GameTimeHold::OnEnable() {
  // The flag limits each component to one hold, so the clock's count stays balanced when several
  // dialogs overlap.
  if (holding_) return;
  holding_ = true;
  runtime().clock().Hold();
}

void GameTimeHold::OnDisable() {
  if (!holding_) return;
  holding_ = false;
  runtime().clock().Release();
}

}  // namespace engine
