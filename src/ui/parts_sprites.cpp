/*
 * Paints six small interface pictures in code and offers them to a runtime as one sprite
 * collection. Each Paint function draws on its own canvas from back to front, so the order of
 * calls decides what covers what. PaintParts puts these functions in a table indexed by the
 * parts_sprite constants and hands it to art::PaintOnDemand. PartsCollection registers the result
 * under kPartsCollection and gives back its index.
 */
#include "ui/parts_sprites.h"

#include <cmath>
#include <numbers>

#include "art/art.h"
#include "art/painter.h"

namespace ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Color kInk{58, 36, 22, 255};
constexpr Color kGoldLight{252, 214, 104, 255};
constexpr Color kGoldDark{214, 158, 52, 255};
constexpr Color kGoldEdge{122, 84, 22, 255};
constexpr Color kLeaf{78, 128, 52, 255};
constexpr Color kLeafEdge{30, 60, 24, 255};

// An arc of a circle drawn as short strokes (angles in degrees, counter-clockwise from east).
void Arc(art::Painter& p, float cx, float cy, float r, float from, float to, float width, Color c) {
  // Sixteen strokes cover any span, so a 90 degree arc is made of pieces of 5.625 degrees each.
  constexpr int kSteps = 16;
  const float k = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = (from + (to - from) * static_cast<float>(i) / kSteps) * k;
    const float a1 = (from + (to - from) * static_cast<float>(i + 1) / kSteps) * k;
    // The sine is subtracted because y grows downwards on the canvas. With centre (32, 32), radius
    // 12 and 45 degrees the point is about (40.5, 23.5), up and to the right.
    p.Line(cx + r * std::cos(a0), cy - r * std::sin(a0), cx + r * std::cos(a1),
           cy - r * std::sin(a1), width, c);
  }
}

engine::Image PaintStick() {
  art::Painter p(256, 256);
  p.FillCircle(128, 130, 124, Color{0, 0, 0, 60});
  p.FillCircle(128, 128, 122, Color{40, 26, 16, 120});
  p.StrokeCircle(128, 128, 118, 6, Color{243, 226, 190, 180});
  p.StrokeCircle(128, 128, 58, 2, Color{243, 226, 190, 70});
  const Color arrow{243, 226, 190, 190};
  p.FillTriangle(128, 18, 112, 40, 144, 40, arrow);
  p.FillTriangle(128, 238, 112, 216, 144, 216, arrow);
  p.FillTriangle(18, 128, 40, 112, 40, 144, arrow);
  p.FillTriangle(238, 128, 216, 112, 216, 144, arrow);
  return p.Take();
}

// The discs shrink from edge to light gold, and the lightest sits 5 higher than the two below it,
// which leaves more dark gold at the bottom and makes the knob look raised.
engine::Image PaintKnob() {
  art::Painter p(128, 128);
  p.FillCircle(64, 68, 56, Color{0, 0, 0, 90});
  p.FillCircle(64, 62, 56, kGoldEdge);
  p.FillCircle(64, 62, 51, kGoldDark);
  p.FillCircle(64, 57, 43, kGoldLight);
  p.FillEllipse(50, 40, 20, 11, Color{255, 255, 255, 100}, -20);
  return p.Take();
}

// Both wide dark strokes come before the narrow green ones; finishing one arm at a time would let
// the second dark stroke cut across the green at the corner (26, 48).
engine::Image PaintTick() {
  art::Painter p(64, 64);
  p.Line(12, 34, 26, 48, 12, kLeafEdge);
  p.Line(26, 48, 52, 16, 12, kLeafEdge);
  p.Line(12, 34, 26, 48, 7, kLeaf);
  p.Line(26, 48, 52, 16, 7, kLeaf);
  return p.Take();
}

engine::Image PaintNote() {
  art::Painter p(64, 64);
  p.FillEllipse(20, 50, 11, 8, kInk, 20);
  p.FillEllipse(46, 44, 11, 8, kInk, 20);
  p.Line(29, 47, 29, 12, 4, kInk);
  p.Line(55, 41, 55, 6, 4, kInk);
  p.Line(29, 13, 55, 7, 8, kInk);
  return p.Take();
}

// The two triangles meet only at (32, 32), and the second rectangle fills the wedge left between
// them.
engine::Image PaintSpeaker() {
  art::Painter p(64, 64);
  p.FillRect(6, 24, 18, 40, kInk);
  p.FillTriangle(14, 24, 32, 8, 32, 32, kInk);
  p.FillTriangle(14, 40, 32, 56, 32, 32, kInk);
  p.FillRect(14, 24, 32, 40, kInk);
  Arc(p, 32, 32, 12, -45, 45, 4, kInk);
  Arc(p, 32, 32, 22, -50, 50, 4, kInk);
  return p.Take();
}

// The same arrow is drawn twice, the lighter one inset, so the dark one remains as its outline.
// Both shafts run a little into their heads to leave no seam.
engine::Image PaintArrow() {
  art::Painter p(64, 64);
  p.FillRect(8, 26, 40, 38, kGoldEdge);
  p.FillTriangle(36, 12, 60, 32, 36, 52, kGoldEdge);
  p.FillRect(11, 29, 40, 35, kGoldDark);
  p.FillTriangle(39, 18, 55, 32, 39, 46, kGoldDark);
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintParts() {
  // Slots are matched by constant, not by the order of these lines; a new picture needs its
  // constant, a larger kCount and a line here.
  std::vector<art::PaintStep> steps(parts_sprite::kCount);
  steps[parts_sprite::kStick] = PaintStick;
  steps[parts_sprite::kKnob] = PaintKnob;
  steps[parts_sprite::kTick] = PaintTick;
  steps[parts_sprite::kMusic] = PaintNote;
  steps[parts_sprite::kEffect] = PaintSpeaker;
  steps[parts_sprite::kArrow] = PaintArrow;
  return art::PaintOnDemand(kPartsCollection, std::move(steps));
}

int PartsCollection(engine::Runtime& runtime) {
  // The collection is built once and shared by every runtime, while the index is looked up anew
  // because it belongs to the runtime passed in.
  static const engine::SpriteCollection painted = PaintParts();
  const int index = runtime.CollectionIndex(kPartsCollection);
  return index >= 0 ? index : runtime.AddCollection(painted);
}

}  // namespace ui
