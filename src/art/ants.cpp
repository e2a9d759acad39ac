// The ant collection: every kind seen from above, head to the left (an ant walking right is
// turned by 180 degrees), in three frames: the base pose, the second idle frame (legs in the
// other half of their stride, antennae swung) and the second action frame (jaws open, front
// legs reaching forward, the kind's own action where it has one).

#include <array>
#include <cmath>

#include "art/ant_look.h"
#include "art/ant_sprites.h"
#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

using ant_look::AntFrame;
using ant_look::kClear;
using ant_look::kSize;
using ant_look::kWhite;
using ant_look::Look;
using ant_look::Mark;
using ant_look::PaintMarks;
using ant_look::PaintUnder;
using ant_look::Pose;

namespace {

// In kind order (value / 3).
const std::array<Look, 29> kLooks = {{
    {{150, 58, 30, 255}, 90, 1.1f, 1.6f, 0.9f, Mark::Queen, {0, 0, 0, 0}, 1.2f},
    {{176, 102, 52, 255}, 62, 1.0f, 1.0f, 1.0f, Mark::Worker},
    {{120, 36, 24, 255}, 73, 1.4f, 0.95f, 2.0f, Mark::Soldier},
    {{190, 116, 54, 255}, 68, 1.0f, 1.05f, 1.1f, Mark::HardHat},
    {{100, 26, 22, 255}, 79, 1.45f, 1.0f, 2.4f, Mark::Armor},
    {{238, 226, 200, 255}, 70, 1.0f, 1.1f, 1.1f, Mark::Pale, {150, 130, 100, 255}},
    {{50, 50, 66, 255}, 73, 1.05f, 0.95f, 1.3f, Mark::Ninja},
    {{92, 110, 52, 255}, 79, 1.15f, 1.05f, 1.6f, Mark::Camouflage},
    {{140, 206, 90, 255}, 62, 0.8f, 1.35f, 0.6f, Mark::Aphid},
    {{204, 140, 40, 255}, 73, 0.85f, 1.7f, 0.7f, Mark::Honey},
    {{140, 40, 86, 255}, 68, 1.0f, 1.1f, 0.8f, Mark::Tipsy},
    {{150, 118, 80, 255}, 73, 1.0f, 1.1f, 1.0f, Mark::Patches},
    {{150, 214, 236, 255}, 77, 1.05f, 1.1f, 1.2f, Mark::Ice, {60, 110, 160, 255}},
    {{240, 96, 24, 255}, 77, 1.05f, 1.1f, 1.3f, Mark::Fire},
    {{120, 146, 110, 255}, 79, 1.1f, 1.1f, 1.3f, Mark::Zombie},
    {{246, 96, 170, 255}, 75, 1.0f, 1.25f, 0.8f, Mark::Rubber},
    {{150, 158, 170, 255}, 84, 1.1f, 1.1f, 1.5f, Mark::Steel},
    {{132, 80, 44, 255}, 77, 1.0f, 1.05f, 1.0f, Mark::Afro},
    {{112, 86, 178, 255}, 75, 1.05f, 1.05f, 1.0f, Mark::Glasses},
    {{64, 140, 64, 255}, 88, 1.1f, 1.1f, 2.6f, Mark::Crocodile},
    {{178, 164, 140, 255}, 84, 1.1f, 1.15f, 1.3f, Mark::Fossil, {110, 96, 76, 255}},
    {{44, 70, 140, 255}, 77, 1.05f, 1.05f, 1.0f, Mark::Developer},
    {{226, 178, 48, 255}, 81, 1.05f, 1.2f, 1.0f, Mark::Millionaire},
    {{214, 36, 50, 255}, 73, 1.0f, 1.25f, 0.8f, Mark::Fruit},
    {{40, 160, 150, 255}, 57, 1.0f, 1.0f, 1.0f, Mark::Zorb},
    {{186, 50, 196, 255}, 79, 1.05f, 1.1f, 1.1f, Mark::Headphones},
    {{90, 116, 150, 255}, 88, 1.1f, 1.1f, 1.6f, Mark::Machine},
    {{110, 72, 40, 255}, 88, 1.05f, 1.1f, 1.2f, Mark::Jedi},
    {{244, 240, 230, 255}, 86, 1.0f, 1.15f, 1.0f, Mark::Angel, {170, 150, 110, 255}},
}};

// Six legs from the thorax. In the idle frame the two tripods swap (one steps forward, the
// other back); in the action frame the front pair reaches forward past the head.
void PaintLegs(AntFrame& f, Pose pose) {
  // First the outlines of all six legs, then the legs, so that no outline crosses a leg.
  for (int pass = 0; pass < 2; ++pass)
    for (int side : {-1, 1}) {
      for (int pair = 0; pair < 3; ++pair) {
        // The front, middle and hind legs leave the thorax at u = -8, -4 and 0. The tables below
        // are worked out from this point, so only the entry for the current pair has a meaning.
        const float attach = AntFrame::kThoraxU - 4 + 4.0f * static_cast<float>(pair);
        const float kneeU[3] = {attach - 7, attach + 1, attach + 9};
        const float kneeV[3] = {14, 16, 14};
        float footU[3] = {attach - 17, attach + 3, attach + 21};
        float footV[3] = {22, 25, 23};
        // The v values are distances from the midline. They get their sign from side when the
        // lines are drawn, which mirrors the two rows of legs.
        float ku = kneeU[pair], kv = kneeV[pair];
        float fu = footU[pair], fv = footV[pair];
        // Tripod: front and hind legs of one side move with the middle leg of the other.
        const bool firstTripod = (pair == 1) == (side > 0);
        if (pose == Pose::Idle) {
          // The first tripod is the front and hind legs on the side of negative v with the middle
          // leg on the other. It steps 6 units towards the head while the other goes 6 back, and
          // the knees follow by half, 3 units, so the legs bend instead of sliding.
          const float step = firstTripod ? -6.0f : 6.0f;
          fu += step;
          ku += step / 2;
        }
        if (pose == Pose::Action && pair == 0) {
          ku = attach - 10, kv = 15;
          // The foot is placed from the head and not from the thorax, so it ends 4 units beyond
          // the head of every kind, large or small. For the worker that is u = -40 instead of -25.
          fu = f.headU - f.headRx - 4, fv = 18;
        }
        if (pose == Pose::Action && pair == 1) fu -= 5;
        const Color c = pass == 0 ? f.Edge() : f.LegColour();
        // The outline is the same line drawn 1.5 pixels wider. Dividing by the scale undoes the
        // one in Line, so it does not grow with the ant.
        const float rim = pass == 0 ? 1.5f / f.s : 0.0f;
        // The leg starts 3.5 units from the midline, well inside the thorax's radius of 7. The
        // thorax is painted later and hides the joint.
        f.Line(attach, side * 3.5f, ku, side * kv, 3.0f + rim, c);
        f.Line(ku, side * kv, fu, side * fv, 2.3f + rim, c);
      }
    }
}

void PaintAntennae(AntFrame& f, Pose pose, const Look& look) {
  // The root lies inside the outline of the head, which is painted afterwards and covers it.
  const float baseU = f.headU - f.headRx * 0.55f;
  for (int pass = 0; pass < 2; ++pass)
    for (int side : {-1, 1}) {
      const Color c = pass == 0 ? f.Edge() : f.LegColour();
      const float rim = pass == 0 ? 1.5f / f.s : 0.0f;
      const float elbowU = f.headU - f.headRx - 4;
      const float elbowV = f.headRy + 5;
      // For the worker the elbow is at (-40, 15) and the tip at (-48, 11), still inside the 17
      // units kept free in front of the head.
      float tipU = elbowU - 8, tipV = f.headRy + 1;
      // tipV is a distance from the midline, so on one side the tip swings 5 units outwards and on
      // the other 3 inwards. The uneven swing keeps the idle frame from looking mirrored.
      if (pose == Pose::Idle) tipV += side > 0 ? 5.0f : -3.0f, tipU += 2;
      if (pose == Pose::Action) tipU -= 2, tipV += 5;
      if (look.mark == Mark::Machine) {
        // Straight rods with a light at the end.
        f.Line(baseU, side * f.headRy * 0.4f, tipU, side * tipV, 1.6f + rim, c);
        // The light waits for the second pass, otherwise the rod of that pass would be drawn
        // across it.
        if (pass == 1)
          f.Circle(tipU, side * tipV, 2.4f,
                   pose == Pose::Action ? kWhite : Color{255, 70, 60, 255});
        continue;
      }
      f.Line(baseU, side * f.headRy * 0.4f, elbowU, side * elbowV, 1.7f + rim, c);
      f.Line(elbowU, side * elbowV, tipU, side * tipV, 1.5f + rim, c);
    }
}

// The jaws: closed they nearly meet in front of the head, open they spread wide.
void PaintJaws(AntFrame& f, Pose pose, const Look& look) {
  // Scales the reach, the spread and the thickness of the jaws together. With 2.0 a closed jaw
  // reaches 11 units beyond the head, and with the worker's 1.0 it reaches 5.5.
  const float m = look.jaws;
  const float front = f.headU - f.headRx * 0.8f;
  const Color c =
      look.mark == Mark::Crocodile ? Shade(look.body, -0.25f) : Shade(look.body, -0.62f);
  for (int side : {-1, 1}) {
    const float midU = f.headU - f.headRx - 2.5f * m;
    // The middle point lies further out than the root and the closed tip, which gives each jaw its
    // hooked shape.
    const float midV = pose == Pose::Action ? 4 + 3 * m : 3 + 1.5f * m;
    // Open jaws reach a little less far forward, 4.5 units against 5.5 for each unit of jaw size,
    // as they swing sideways. At size 2 the tip goes from 1.2 to 13 units off the midline.
    const float tipU = f.headU - f.headRx - (pose == Pose::Action ? 4.5f : 5.5f) * m;
    const float tipV = pose == Pose::Action ? 5 + 4 * m : 1.2f;
    const float width = 2.2f + 1.0f * m;
    f.Line(front, side * 3.0f, midU, side * midV, width, c);
    f.Line(midU, side * midV, tipU, side * tipV, width * 0.8f, c);
    if (look.mark == Mark::Crocodile)
      for (int t = 0; t < 3; ++t) {
        // The teeth sit at 30, 55 and 80 percent of the straight line from root to tip, and their
        // points face the midline, so the two rows face each other.
        const float k = 0.3f + 0.25f * static_cast<float>(t);
        const float u = front + (tipU - front) * k;
        const float v = side * (3.0f + (tipV - 3.0f) * k);
        f.Triangle(u - 1.2f, v, u + 1.2f, v, u, v - side * 2.4f, kWhite);
      }
  }
}

// The three body parts with their rims, shine and eyes.
void PaintBody(AntFrame& f, const Look& look) {
  const Color body = look.body;
  const Color shine = f.Shine();
  const bool machine = look.mark == Mark::Machine;
  if (machine) {
    const Color edge = f.Edge();
    f.Rect(f.gasterU - f.gasterRx - 1, -f.gasterRy - 1, f.gasterU + f.gasterRx + 1, f.gasterRy + 1,
           5, edge);
    f.Rect(f.gasterU - f.gasterRx, -f.gasterRy, f.gasterU + f.gasterRx, f.gasterRy, 4, body);
  } else {
    // The parts go from back to front, gaster, waist, thorax and head, so each covers the rim of
    // the one before where they touch.
    f.Part(f.gasterU, 0, f.gasterRx, f.gasterRy, body);
  }
  f.Part(AntFrame::kWaistU, 0, 3.2f, 2.6f, Shade(body, -0.1f));
  f.Part(AntFrame::kThoraxU, 0, AntFrame::kThoraxRx, AntFrame::kThoraxRy, body);
  if (machine) {
    const Color edge = f.Edge();
    f.Rect(f.headU - f.headRx - 1, -f.headRy - 1, f.headU + f.headRx + 1, f.headRy + 1, 4, edge);
    f.Rect(f.headU - f.headRx, -f.headRy, f.headU + f.headRx, f.headRy, 3, body);
  } else {
    f.Part(f.headU, 0, f.headRx, f.headRy, body);
  }
  // Shine on the upper left of each part.
  if (look.mark != Mark::Ninja) {
    // The highlight is placed by fractions of the radii and so keeps its place on a gaster of any
    // size.
    f.Ellipse(f.gasterU - f.gasterRx * 0.3f, -f.gasterRy * 0.45f, f.gasterRx * 0.4f,
              f.gasterRy * 0.25f, Color{shine.r, shine.g, shine.b, 170}, -10);
    f.Ellipse(AntFrame::kThoraxU - 2, -2.5f, 3.5f, 1.8f, Color{shine.r, shine.g, shine.b, 170});
    f.Ellipse(f.headU - f.headRx * 0.25f, -f.headRy * 0.45f, f.headRx * 0.35f, f.headRy * 0.22f,
              Color{shine.r, shine.g, shine.b, 170});
  }
  // Eyes on the sides of the head.
  const Color eye = machine ? Color{255, 60, 50, 255} : Color{20, 16, 16, 255};
  // The square root lets the eyes grow more slowly than the head: at a head of 1.45 they are about
  // 1.2 times the normal size. Marks are painted later and may cover them.
  for (int side : {-1, 1})
    f.Circle(f.headU - f.headRx * 0.35f, side * f.headRy * 0.62f, 2.1f * std::sqrt(look.head), eye);
}

Image PaintAnt(const Look& look, Pose pose) {
  Painter p(kSize, kSize, kClear);
  AntFrame f(p, look);
  // The legs, antennae and jaws go before the body because their roots lie under it, and the marks
  // go last because they rest on it.
  PaintUnder(f, pose, look);
  PaintLegs(f, pose);
  PaintAntennae(f, pose, look);
  PaintJaws(f, pose, look);
  PaintBody(f, look);
  PaintMarks(f, pose, look);
  Image image = p.Take();
  // Works on the finished picture, after the marks, so that parts standing clear of the body such
  // as flames, bubbles or a saber are included. The plain sprites below do without it.
  Halo(image, palette::kHalo);
  return image;
}

// The empty slot: a faint ring with the shadow of an ant in it.
Image PaintBlank() {
  Painter p(kSize, kSize, kClear);
  p.FillCircle(48, 48, 40, Color{255, 255, 255, 28});
  p.StrokeCircle(48, 48, 40, 3, Color{255, 255, 255, 90});
  const Color shadow{255, 255, 255, 50};
  // Gaster, thorax and head from right to left, so the shadow faces the same way as the real ants.
  p.FillEllipse(62, 48, 12, 9, shadow);
  p.FillEllipse(45, 48, 7, 5, shadow);
  p.FillEllipse(31, 48, 7, 6, shadow);
  return p.Take();
}

// A red drawing pin: the pinned ant stays where it is.
Image PaintPin() {
  Painter p(kSize, kSize, kClear);
  p.Line(40, 58, 22, 82, 6, Color{90, 90, 100, 255});
  p.Line(40, 58, 24, 80, 2.5f, Color{220, 220, 230, 255});
  p.FillEllipse(54, 44, 26, 14, Color{120, 10, 20, 255}, -40);
  p.FillEllipse(56, 40, 22, 24, Color{120, 10, 20, 255});
  p.FillEllipse(56, 40, 19, 21, Color{226, 40, 48, 255});
  p.FillEllipse(50, 33, 7, 5, Color{255, 160, 160, 255}, -30);
  return p.Take();
}

// The selection marker: a bright downward arrow.
Image PaintChoice() {
  Painter p(kSize, kSize, kClear);
  const Color edge{120, 70, 0, 255}, fill{255, 214, 40, 255};
  // The whole arrow is drawn in the edge colour first and then again smaller in the fill colour,
  // which leaves the difference as its outline.
  p.FillTriangle(48, 90, 8, 40, 88, 40, edge);
  p.FillRect(28, 6, 68, 44, edge);
  p.FillTriangle(48, 82, 16, 44, 80, 44, fill);
  // The shaft goes 2 pixels past the top of the arrowhead at 44, so the two fills join without a
  // dark line between them.
  p.FillRect(33, 11, 63, 46, fill);
  p.FillRect(38, 14, 46, 40, Color{255, 250, 200, 255});
  return p.Take();
}

// The hit-point bar: a green fill with a light top, and its dark frame.
Image PaintHpBar() {
  // Exactly the size of the inner field of PaintHpBack. This sprite gets stretched, so it has no
  // rim of its own that would be distorted.
  Painter p(64, 16, kClear);
  p.VerticalGradient(0, 0, 64, 16, Color{150, 240, 110, 255}, Color{40, 150, 40, 255});
  p.FillRect(0, 2, 64, 5, Color{220, 255, 200, 120});
  return p.Take();
}

Image PaintHpBack() {
  // 2 pixels larger than the bar on every side: the field from (2, 2) to (66, 18) is 64 by 16.
  // Change both sizes together.
  Painter p(68, 20, kClear);
  p.FillRoundRect(0, 0, 68, 20, 5, Color{20, 12, 8, 230});
  p.FillRoundRect(2, 2, 66, 18, 4, Color{90, 20, 16, 255});
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintAnts() {
  std::vector<PaintStep> steps;
  steps.reserve(ant_sprite::kCount);
  // The order of the steps is the sprite index: three for each kind, so kind 1 has 3 to 5 and the
  // 29 kinds fill 0 to 86. The poses must stay in the order base, idle, action.
  for (const Look& look : kLooks)
    for (Pose pose : {Pose::Base, Pose::Idle, Pose::Action})
      steps.push_back([&look, pose] { return PaintAnt(look, pose); });
  // These five must follow the order of kBlank to kHpBack, 87 to 91, which brings the total to
  // kCount. The steps can hold references to their rows however late they run, because kLooks
  // lives as long as the program.
  steps.push_back(PaintBlank);
  steps.push_back(PaintPin);
  steps.push_back(PaintChoice);
  steps.push_back(PaintHpBar);
  steps.push_back(PaintHpBack);
  return PaintOnDemand(kAnts, std::move(steps));
}

}  // namespace art
