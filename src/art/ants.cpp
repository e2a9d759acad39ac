// The ant collection: every kind seen from above, head to the left (an ant walking right is
// turned by 180 degrees), in three frames: the base pose, the second idle frame (legs in the
// other half of their stride, antennae swung) and the second action frame (jaws open, front
// legs reaching forward, the kind's own action where it has one).

#include <array>
#include <cmath>

#include "art/ant_sprites.h"
#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

// Draws the sprite collection of the ants, from one table row of proportions and colours per kind.
// PaintAnts turns each row and pose into a painting step, and PaintAnt runs it by laying an
// AntFrame over a blank canvas and passing that frame through the part painters from the lowest
// layer to the highest. The painters work in body units along and across the ant, and the frame
// alone turns these into pixels, so one set of shapes serves every size. Later strokes cover
// earlier ones, so the order of the calls is part of the picture. Five plain sprites follow the
// ants in the order of the indices in ant_sprites.h.
constexpr int kSize = 96;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{16, 14, 14, 255};
constexpr Color kGold{242, 196, 58, 255};
constexpr Color kGoldDark{176, 124, 26, 255};

enum class Pose { Base, Idle, Action };

// PaintMarks has one case for each mark and no default, so a new mark needs a case there as well
// as a row in kLooks. Some marks also change the shared painters: Machine alters antennae, body
// and eyes, Crocodile the jaws, Ninja drops the shine, and Angel and Zorb paint below the body.
enum class Mark {
  Queen,
  Worker,
  Soldier,
  HardHat,
  Armor,
  Pale,
  Ninja,
  Camouflage,
  Aphid,
  Honey,
  Tipsy,
  Patches,
  Ice,
  Fire,
  Zombie,
  Rubber,
  Steel,
  Afro,
  Glasses,
  Crocodile,
  Fossil,
  Developer,
  Millionaire,
  Fruit,
  Zorb,
  Headphones,
  Machine,
  Jedi,
  Angel,
};

// How one kind looks: colours, its length in pixels (its size among the kinds), the size of
// head, gaster and jaws against a plain worker, and its markings.
struct Look {
  Color body;
  // The span in pixels from the room for the antennae to the room behind the gaster, centred on
  // the 96-pixel sprite. It must be above zero, since it sets the scale that rims are divided by.
  // The longest row, 90, leaves 3 pixels at either end.
  float length;
  // Head, gaster and jaws are factors, with 1 for the plain worker. Because the whole ant is then
  // fitted to its length, a bigger head or gaster makes the other parts smaller in pixels instead
  // of making the ant longer.
  float head;
  float gaster;
  float jaws;
  Mark mark;
  // Only the alpha is tested, so opaque black legs are possible. A row that sets girth but wants
  // the default legs must still write the transparent colour, as the Queen's does.
  Color legs = {0, 0, 0, 0};  // transparent: a darker shade of the body
  // Multiplies only the radii across the body, so a value above 1 gives a stouter ant of the same
  // length. Thorax and waist keep their size.
  float girth = 1;            // breadth of head and gaster against their length
};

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

// Places an ant of `look` on the sprite: u runs along the body (negative towards the head, on
// the left), v across it, both in body units; a plain worker is about 81 units long.
class AntFrame {
 public:
  AntFrame(Painter& p, const Look& look) : p_(p), look_(look) {
    // The back of the head stays at u = -16 whatever its size: the centre is -16 - 10h and the
    // radius 10h. A larger head therefore grows forward and never into the thorax.
    headU = -16 - 10 * look.head;
    headRx = 10 * look.head;
    headRy = 10 * look.head * look.girth;
    // In the same way the front of the gaster stays at u = 9, where it meets the waist, and a
    // larger one grows only backwards.
    gasterU = 9 + 15 * look.gaster;
    gasterRx = 15 * look.gaster;
    gasterRy = 13 * look.gaster * look.girth;
    // The antennae reach furthest forward; behind the gaster is room for its rim and marks.
    const float front = headU - headRx - std::max(17.0f, 6 * look.jaws);
    // For the plain worker front is -26 - 10 - 17 = -53 and back is 24 + 15 + 3 = 42.
    const float back = gasterU + gasterRx + 3;
    // The worker's 62 pixels over 95 units give a scale of about 0.65 pixels to the unit.
    s = look.length / (back - front);
    // Puts the middle of the span, not u = 0, at the centre of the sprite. For the worker cx is 48
    // + 5.5 * 0.65, about 51.6, so the ant runs from pixel 17 to pixel 79.
    cx = kSize / 2.0f - (front + back) / 2 * s;
    cy = kSize / 2.0f;
  }

  float X(float u) const { return cx + u * s; }
  float Y(float v) const { return cy + v * s; }
  void Ellipse(float u, float v, float ru, float rv, Color c, float degrees = 0) {
    p_.FillEllipse(X(u), Y(v), ru * s, rv * s, c, degrees);
  }
  // An ellipse with a dark rim, the way every body part is drawn.
  void Part(float u, float v, float ru, float rv, Color c, float degrees = 0) {
    // Dividing by the scale cancels the multiplication in Ellipse, so the rim is 1.4 pixels wide
    // on a small ant and a large one alike.
    const float rim = 1.4f / s;
    Ellipse(u, v, ru + rim, rv + rim, Edge(), degrees);
    Ellipse(u, v, ru, rv, c, degrees);
  }
  // The width is in body units but never falls below 1.4 pixels, so that fine strokes stay visible
  // on the small kinds. At the worker's scale a width of 0.9 would be about 0.6 pixels and is
  // raised to 1.4.
  void Line(float u0, float v0, float u1, float v1, float width, Color c) {
    p_.Line(X(u0), Y(v0), X(u1), Y(v1), std::max(width * s, 1.4f), c);
  }
  void Circle(float u, float v, float r, Color c) { p_.FillCircle(X(u), Y(v), r * s, c); }
  // Has its own floor of 1.2 pixels for the width. The radius has none and simply scales.
  void Ring(float u, float v, float r, float width, Color c) {
    p_.StrokeCircle(X(u), Y(v), r * s, std::max(width * s, 1.2f), c);
  }
  void Triangle(float u0, float v0, float u1, float v1, float u2, float v2, Color c) {
    p_.FillTriangle(X(u0), Y(v0), X(u1), Y(v1), X(u2), Y(v2), c);
  }
  void Rect(float u0, float v0, float u1, float v1, float r, Color c) {
    p_.FillRoundRect(X(u0), Y(v0), X(u1), Y(v1), r * s, c);
  }

  Color Edge() const { return Shade(look_.body, -0.55f); }
  // An alpha of zero in the row means that no leg colour was given. The antennae take their colour
  // from here too.
  Color LegColour() const { return look_.legs.a ? look_.legs : Shade(look_.body, -0.3f); }
  Color Shine() const { return Shade(look_.body, 0.35f); }

  float s = 1, cx = 0, cy = 0;
  float headU = 0, headRx = 0, headRy = 0;
  float gasterU = 0, gasterRx = 0, gasterRy = 0;
  // The thorax and waist are the same for every kind, which lets the legs, wings and robe be
  // placed from them with fixed offsets.
  static constexpr float kThoraxU = -4, kThoraxRx = 8.5f, kThoraxRy = 7;
  static constexpr float kWaistU = 6.5f;

 private:
  // Both references belong to the caller, so the painter and the look must outlive the frame.
  Painter& p_;
  const Look& look_;
};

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

// Shared by two layers: Angel calls it before the body, so that the wings come out from
// underneath, and Queen after it, so that they lie over the gaster.
void PaintWings(AntFrame& f, Pose pose, Color colour, bool feathered) {
  const float spread = pose == Pose::Action ? 34.0f : 20.0f;
  for (int side : {-1, 1}) {
    const float angle = static_cast<float>(side) * spread;
    const float u = AntFrame::kThoraxU + 16, v = side * 9.0f;
    if (feathered) {
      for (int k = 0; k < 4; ++k) {
        const float kk = static_cast<float>(k);
        // Each feather starts 4 units further back and 3 further out than the last, is 3 units
        // shorter and turns 6 degrees more, which fans the wing out. Multiplying by side mirrors
        // the fan.
        f.Ellipse(u + kk * 4, v + side * kk * 3, 22 - kk * 3, 7, colour, angle + side * kk * 6);
      }
      f.Ellipse(u, v, 18, 5, Shade(colour, -0.08f), angle);
    } else {
      f.Ellipse(u, v, 24, 8, colour, angle);
      f.Line(u - 18, v - side * 2, u + 20, v + side * 6, 0.9f, Color{255, 255, 255, 120});
    }
  }
}

// Marks drawn under the body: wings, the zorb's ball, the jedi's saber behind the head.
void PaintUnder(AntFrame& f, Pose pose, const Look& look) {
  switch (look.mark) {
    case Mark::Angel:
      PaintWings(f, pose, Color{255, 255, 255, 235}, true);
      break;
    case Mark::Zorb: {
      // Dividing by the scale fixes the ball at a radius of 40 pixels, so it takes up 80 of the
      // sprite's 96 whatever the length in the row.
      const float r = 40 / f.s;
      // The midpoint between the front of the head and the end of the gaster, so the ball is
      // centred on the body without the antennae.
      const float centre = (f.headU - f.headRx + f.gasterU + f.gasterRx) / 2;
      f.Ellipse(centre, 0, r, r, Color{150, 230, 255, 70});
      f.Ring(centre, 0, r, 1.8f, Color{200, 245, 255, 220});
      break;
    }
    // The other marks have nothing below the body and wait for PaintMarks.
    default:
      break;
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

void PaintBands(AntFrame& f, Color c, int count) {
  for (int i = 0; i < count; ++i) {
    // The bands stand at -0.2, 0.15 and 0.5 of the gaster's half length from its centre.
    const float u = f.gasterU - f.gasterRx * 0.2f + f.gasterRx * 0.35f * static_cast<float>(i);
    // The height of the ellipse at this u, so that a band ends at the edge of the gaster. At 0.5
    // of the half length it is about 0.87 of the half breadth. The lower bound of zero keeps the
    // square root valid should a larger count place a band beyond the end.
    const float half =
        f.gasterRy * std::sqrt(std::max(0.0f, 1 - std::pow((u - f.gasterU) / f.gasterRx, 2.0f)));
    // Using 92 percent of the height keeps the ends of the stroke off the dark rim, and the shift
    // of one unit tilts the band slightly.
    f.Line(u, -half * 0.92f, u + 1, half * 0.92f, 1.8f, c);
  }
}

// Only the length grows with the pose, while the base keeps its width, so the flame seems to
// flicker and not to swell. With size 6 in the action frame h is 8.1, the outer flame is about 13
// long and the inner one 8.1. The sign of dir chooses the way it points along the body.
void PaintFlame(AntFrame& f, float u, float v, float size, float dir, Pose pose) {
  const float grow = pose == Pose::Action ? 1.35f : pose == Pose::Idle ? 1.15f : 1.0f;
  const float h = size * grow;
  f.Triangle(u, v - size * 0.6f, u, v + size * 0.6f, u + dir * h * 1.6f, v, {255, 140, 20, 255});
  f.Triangle(u, v - size * 0.35f, u, v + size * 0.35f, u + dir * h, v, {255, 230, 90, 255});
}

// The kinds' own markings, drawn over the body.
void PaintMarks(AntFrame& f, Pose pose, const Look& look) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  const float tu = AntFrame::kThoraxU;
  switch (look.mark) {
    case Mark::Queen:
      PaintBands(f, Shade(look.body, -0.3f), 3);
      // A golden crown on the head: a band with five points.
      for (int k = 0; k < 5; ++k) {
        // The five points are 72 degrees apart. Each is a triangle with its base on a circle of
        // 5.5 and its tip at 10.5, and (pu, pv) is the step at right angles to the spoke that
        // gives the base its breadth.
        const float a = static_cast<float>(k) * 2 * 3.14159265f / 5;
        const float cu = hu + 1 + std::cos(a) * 5.5f, cv = std::sin(a) * 5.5f;
        const float ou = hu + 1 + std::cos(a) * 10.5f, ov = std::sin(a) * 10.5f;
        const float pu = -std::sin(a) * 2.6f, pv = std::cos(a) * 2.6f;
        f.Triangle(cu - pu, cv - pv, cu + pu, cv + pv, ou, ov, kGold);
      }
      // The ring is drawn after the points because it covers their bases and joins them into one
      // band.
      f.Ring(hu + 1, 0, 5.5f, 2.6f, kGoldDark);
      f.Circle(hu + 1, 0, 1.8f, Color{230, 40, 60, 255});
      // Wings folded back over the gaster, see-through.
      PaintWings(f, pose, Color{225, 238, 255, 150}, false);
      break;
    case Mark::Worker:
      PaintBands(f, Shade(look.body, 0.25f), 2);
      break;
    case Mark::Soldier:
      PaintBands(f, Shade(look.body, -0.3f), 2);
      f.Line(hu - 2, 0, hu + hr * 0.8f, 0, 1.2f, Shade(look.body, -0.4f));
      break;
    case Mark::HardHat:
      PaintBands(f, {250, 210, 60, 255}, 2);
      // The larger dark ellipse goes first and stays visible only as the rim of the yellow helmet.
      f.Ellipse(hu + 1, 0, hr * 0.95f, hv * 1.05f, {90, 70, 20, 255});
      f.Ellipse(hu + 1, 0, hr * 0.85f, hv * 0.95f, {250, 206, 40, 255});
      f.Line(hu - hr * 0.6f, 0, hu + hr * 0.7f, 0, 1.6f, {210, 160, 20, 255});
      break;
    case Mark::Armor:
      f.Rect(tu - 6, -4.5f, tu + 6, 4.5f, 2, {170, 176, 186, 255});
      f.Line(tu - 5, -3, tu + 5, -3, 0.9f, kWhite);
      f.Rect(hu - 2, -hv * 0.7f, hu + hr * 0.7f, hv * 0.7f, 2, {150, 156, 168, 255});
      PaintBands(f, {170, 176, 186, 255}, 3);
      break;
    case Mark::Pale:
      PaintBands(f, {200, 184, 150, 255}, 3);
      break;
    case Mark::Ninja: {
      // A red headband with its two tails flying behind.
      const Color red{214, 30, 36, 255};
      f.Line(hu + 2, -hv - 0.5f, hu + 2, hv + 0.5f, 3.4f, red);
      // The sway is added to one tail and taken from the other. Their ends lie 8 and 13 units
      // beyond the head's edge at rest and 12 and 9 in the idle frame, so the tails cross.
      const float sway = pose == Pose::Idle ? 4.0f : 0.0f;
      f.Line(hu + 3, hv * 0.6f, hu + 16, hv + 8 + sway, 2.2f, red);
      f.Line(hu + 3, hv * 0.6f, hu + 14, hv + 13 - sway, 2.0f, red);
      for (int side : {-1, 1})
        f.Line(hu - hr * 0.55f, side * hv * 0.55f, hu - hr * 0.1f, side * hv * 0.62f, 1.3f, kWhite);
      break;
    }
    case Mark::Camouflage: {
      const Color dark{54, 70, 30, 255}, light{150, 150, 90, 255};
      f.Ellipse(gu - 5, -4, 5, 3, dark, 20);
      f.Ellipse(gu + 6, 4, 4, 3, light, -30);
      f.Ellipse(gu + 2, -6, 3, 2, light);
      f.Ellipse(gu - 4, 6, 3.5f, 2.5f, dark);
      f.Ellipse(tu, 2, 3, 2, dark);
      // Helmet.
      f.Ellipse(hu + 1, 0, hr * 0.9f, hv, {60, 80, 36, 255});
      f.Ellipse(hu + 0, -2, hr * 0.5f, hv * 0.4f, {110, 130, 70, 255});
      break;
    }
    case Mark::Aphid:
      for (int side : {-1, 1})
        f.Line(gu + gr * 0.6f, side * 4.0f, gu + gr + 5, side * 7.0f, 2.2f,
               Shade(look.body, -0.3f));
      f.Circle(gu - 3, -3, 2, {200, 240, 160, 255});
      f.Circle(gu + 4, 3, 1.6f, {200, 240, 160, 255});
      break;
    case Mark::Honey:
      // A swollen, see-through store of honey with the segments stretched far apart.
      f.Ellipse(gu, 0, gr * 0.85f, gv * 0.85f, {255, 196, 60, 200});
      for (int i = -1; i <= 1; ++i)
        f.Rect(gu + i * gr * 0.5f - 1.5f, -gv * 0.35f, gu + i * gr * 0.5f + 1.5f, gv * 0.35f, 1,
               {150, 90, 20, 200});
      f.Ellipse(gu - gr * 0.3f, -gv * 0.4f, gr * 0.3f, gv * 0.18f, {255, 250, 220, 230}, -15);
      break;
    case Mark::Tipsy:
      for (int side : {-1, 1}) f.Circle(hu - 1, side * hv * 0.4f, 2.6f, {255, 120, 150, 220});
      f.Circle(gu + gr * 0.4f, -gv - 6, 2.5f, {250, 220, 255, 220});
      f.Circle(gu + gr * 0.1f, -gv - 11, 1.8f, {250, 220, 255, 200});
      f.Circle(gu + gr * 0.6f, -gv - 14, 1.4f, {250, 220, 255, 180});
      PaintBands(f, {200, 90, 140, 255}, 2);
      break;
    case Mark::Patches:
      // Bright patches sewn on with white stitches.
      f.Rect(gu - 10, -9, gu + 1, 1, 1.5f, {50, 40, 30, 255});
      f.Rect(gu - 9, -8, gu, 0, 1, {70, 130, 220, 255});
      f.Rect(gu + 1, 0, gu + 11, 9, 1.5f, {50, 40, 30, 255});
      f.Rect(gu + 2, 1, gu + 10, 8, 1, {120, 196, 80, 255});
      f.Line(gu - 8, -4, gu - 1, -4, 0.9f, kWhite);
      f.Line(gu + 3, 4.5f, gu + 9, 4.5f, 0.9f, kWhite);
      f.Rect(tu - 4, -4, tu + 4, 3, 1, {220, 80, 60, 255});
      break;
    case Mark::Ice:
      // Each crystal is a centre and an arm length. The diagonals use 0.7, close to the cosine of
      // 45 degrees, so all eight arms look equally long. Only the first entry names its type, and
      // the loop needs that to know the type of the list.
      for (auto [u, v, r] : {std::array<float, 3>{gu - 4, -3, 4}, {gu + 6, 4, 3}, {tu, 0, 2.5f}}) {
        f.Line(u - r, v, u + r, v, 1.2f, kWhite);
        f.Line(u, v - r, u, v + r, 1.2f, kWhite);
        f.Line(u - r * 0.7f, v - r * 0.7f, u + r * 0.7f, v + r * 0.7f, 1.0f, kWhite);
        f.Line(u - r * 0.7f, v + r * 0.7f, u + r * 0.7f, v - r * 0.7f, 1.0f, kWhite);
      }
      break;
    case Mark::Fire:
      // The rear flame is the tightest fit: in the action frame its tip comes to about pixel 93 of
      // 96, so a larger size would soon be cut off.
      PaintFlame(f, gu + gr - 1, 0, 6, 1, pose);
      PaintFlame(f, gu + gr * 0.2f, -gv + 1, 4, 1, pose);
      PaintFlame(f, gu + gr * 0.2f, gv - 1, 4, 1, pose);
      PaintBands(f, {255, 170, 40, 255}, 2);
      break;
    case Mark::Zombie: {
      const Color stitch{50, 40, 40, 255};
      f.Line(gu - gr * 0.6f, -2, gu + gr * 0.6f, 2, 1.2f, stitch);
      for (int i = -2; i <= 2; ++i) {
        const float u = gu + static_cast<float>(i) * gr * 0.25f;
        // Each stitch moves 0.8 units across for every step along, which keeps it centred on the
        // slanting seam drawn above.
        f.Line(u - 1, -2.2f + i * 0.8f, u + 1, 2.2f + i * 0.8f, 1.0f, stitch);
      }
      f.Ellipse(tu + 1, 2, 3, 2, {120, 60, 60, 255});
      // One big staring eye.
      f.Circle(hu - hr * 0.3f, -hv * 0.55f, 3.4f, kWhite);
      f.Circle(hu - hr * 0.35f, -hv * 0.55f, 1.4f, {200, 20, 20, 255});
      break;
    }
    case Mark::Rubber:
      f.Ellipse(gu - gr * 0.25f, -gv * 0.35f, gr * 0.35f, gv * 0.3f, {255, 220, 240, 230});
      f.Circle(gu + gr * 0.45f, gv * 0.3f, 2, {255, 200, 230, 230});
      f.Circle(hu, -hv * 0.3f, 2.5f, {255, 220, 240, 230});
      break;
    case Mark::Steel:
      for (float u : {gu - gr * 0.5f, gu, gu + gr * 0.5f})
        for (int side : {-1, 1}) f.Circle(u, side * gv * 0.45f, 1.3f, {70, 76, 90, 255});
      f.Line(gu - gr * 0.8f, -gv * 0.55f, gu + gr * 0.6f, -gv * 0.65f, 1.6f, kWhite);
      f.Line(tu - 5, -2.5f, tu + 4, -2.5f, 1.2f, kWhite);
      break;
    case Mark::Afro: {
      // A big round afro over the head: a cloud of curls with a darker rim.
      const std::array<std::array<float, 2>, 8> curls = {
          {{0, 0}, {-5, -6}, {-5, 6}, {3, -7}, {3, 7}, {7, 0}, {-7, 0}, {8, -5}}};
      // Every curl is drawn in the rim colour before any is filled. Drawn one by one, the rim of a
      // later curl would cut through the ones before it.
      for (auto [du, dv] : curls) f.Circle(hu + 3 + du, dv, 8.2f, {70, 46, 30, 255});
      for (auto [du, dv] : curls) f.Circle(hu + 3 + du, dv, 6.8f, {26, 18, 14, 255});
      for (auto [du, dv] : curls)
        f.Circle(hu + 2 + du * 0.9f, dv * 0.9f - 1.5f, 1.6f, {90, 70, 58, 255});
      break;
    }
    case Mark::Glasses: {
      const Color rim{20, 20, 24, 255};
      for (int side : {-1, 1}) {
        // The lenses are wide enough to cover the eyes that PaintBody drew.
        f.Circle(hu - hr * 0.35f, side * hv * 0.5f, 4.2f, rim);
        f.Circle(hu - hr * 0.35f, side * hv * 0.5f, 3.0f, {220, 240, 255, 255});
      }
      // The bridge runs a little way into both rims, from about 1.6 units on one side to 1.6 on
      // the other where the rims begin at about 1, so no gap shows.
      f.Line(hu - hr * 0.35f, -hv * 0.15f, hu - hr * 0.35f, hv * 0.15f, 1.2f, rim);
      break;
    }
    case Mark::Crocodile: {
      const Color scale = Shade(look.body, -0.3f);
      for (int i = 0; i < 5; ++i) {
        const float u = gu - gr * 0.7f + gr * 0.35f * static_cast<float>(i);
        f.Triangle(u - 2.5f, -1.5f, u + 2.5f, -1.5f, u, 2.5f, scale);
      }
      f.Triangle(tu - 3, -1.5f, tu + 3, -1.5f, tu, 2.5f, scale);
      f.Circle(hu + 2, -hv * 0.6f, 2.4f, {240, 220, 60, 255});
      f.Circle(hu + 2, hv * 0.6f, 2.4f, {240, 220, 60, 255});
      break;
    }
    case Mark::Fossil: {
      const Color crack{110, 90, 64, 255};
      f.Line(gu - gr * 0.7f, -4, gu - 2, 1, 1.1f, crack);
      f.Line(gu - 2, 1, gu + 3, -3, 1.1f, crack);
      f.Line(gu + 3, -3, gu + gr * 0.7f, 3, 1.1f, crack);
      // An ammonite shell set in the stone.
      f.Ring(gu + 1, 4, 4, 1.2f, crack);
      f.Ring(gu + 1.5f, 4.5f, 2, 1.0f, crack);
      f.Line(tu - 4, 2, tu + 3, -2, 1.0f, crack);
      break;
    }
    case Mark::Developer: {
      // A laptop held in front, and lines of code on the back.
      const float lu = hu - hr - (pose == Pose::Action ? 11.0f : 9.0f);
      f.Rect(lu - 4, -8, lu + 4, 8, 1.5f, {170, 174, 184, 255});
      f.Rect(lu - 2.5f, -6.5f, lu + 2.5f, 6.5f, 1, {90, 230, 255, 255});
      const Color code{110, 240, 130, 255};
      f.Line(gu - gr * 0.5f, -4, gu - gr * 0.5f, 3, 1.2f, code);
      f.Line(gu, -5, gu, 1, 1.2f, code);
      f.Line(gu + gr * 0.5f, -3, gu + gr * 0.5f, 4, 1.2f, code);
      break;
    }
    case Mark::Millionaire:
      // A top hat seen from above and a green banknote tucked under the arm.
      f.Rect(gu - 4, -gv - 3, gu + 8, -gv + 4, 1, {90, 170, 90, 255});
      f.Circle(gu + 2, -gv + 0.5f, 1.8f, {50, 120, 60, 255});
      f.Circle(hu + 1, 0, hr * 0.95f, kBlack);
      f.Circle(hu + 1, 0, hr * 0.62f, {50, 46, 50, 255});
      f.Ring(hu + 1, 0, hr * 0.62f, 1.6f, {200, 40, 50, 255});
      PaintBands(f, kGoldDark, 2);
      break;
    case Mark::Fruit:
      // The offsets are given for a gaster of factor 1 and multiplied by the kind's own factor, so
      // the seeds spread with the fruit. The one at 10 lands at 12.5 with the factor 1.25.
      for (auto [du, dv] : {std::array<float, 2>{-6, -4},
                            {-1, 3},
                            {4, -5},
                            {7, 2},
                            {-4, 6},
                            {1, -1},
                            {10, -2},
                            {-9, 1}})
        f.Ellipse(gu + du * look.gaster, dv * look.gaster, 0.9f, 1.4f, {255, 230, 110, 255});
      for (int side : {-1, 1})
        f.Ellipse(hu + 4, side * 4.0f, 5, 2.4f, {70, 170, 60, 255}, side * 35.0f);
      f.Ellipse(hu + 5, 0, 4, 2.2f, {90, 190, 70, 255});
      break;
    case Mark::Zorb:
      PaintBands(f, Shade(look.body, 0.3f), 2);
      break;
    case Mark::Headphones: {
      const Color band{30, 30, 36, 255};
      f.Line(hu + 3, -hv - 2, hu + 3, hv + 2, 2.4f, band);
      for (int side : {-1, 1}) {
        f.Ellipse(hu + 3, side * (hv + 1.5f), 3.6f, 2.6f, band);
        f.Ellipse(hu + 3, side * (hv + 1.5f), 2.2f, 1.4f, {0, 230, 220, 255});
      }
      // The microphone reaching round to the mouth.
      f.Line(hu + 3, hv + 1.5f, hu - hr * 0.6f, hv * 0.5f, 1.2f, band);
      f.Circle(hu - hr * 0.6f, hv * 0.5f, 1.8f, band);
      // The rings of sound in front of the head belong to the action frame alone, with radii of 3
      // and 6 units.
      if (pose == Pose::Action) {
        for (int i = 1; i <= 2; ++i)
          f.Ring(hu - hr - 4, hv * 0.5f, 3.0f * static_cast<float>(i), 0.9f, {255, 160, 255, 200});
      }
      break;
    }
    case Mark::Machine: {
      const Color plate = Shade(look.body, 0.25f);
      f.Line(gu - gr * 0.35f, -gv * 0.8f, gu - gr * 0.35f, gv * 0.8f, 1.2f,
             Shade(look.body, -0.4f));
      f.Line(gu + gr * 0.35f, -gv * 0.8f, gu + gr * 0.35f, gv * 0.8f, 1.2f,
             Shade(look.body, -0.4f));
      // A gear on the back; it turns between frames.
      const float turn = pose == Pose::Base ? 0.0f : pose == Pose::Idle ? 0.4f : 0.8f;
      for (int t = 0; t < 8; ++t) {
        const float a = turn + static_cast<float>(t) * 3.14159265f / 4;
        f.Line(gu + std::cos(a) * 3, std::sin(a) * 3, gu + std::cos(a) * 6, std::sin(a) * 6, 2.0f,
               plate);
      }
      f.Circle(gu, 0, 4.2f, plate);
      f.Circle(gu, 0, 1.6f, Shade(look.body, -0.4f));
      f.Rect(tu - 4, -3, tu + 4, 3, 1, plate);
      break;
    }
    case Mark::Jedi: {
      // A hooded robe over thorax and gaster, and the light saber held out in front.
      const Color robe{150, 110, 70, 255};
      f.Ellipse(gu - 2, 0, gr * 0.95f, gv * 0.95f, robe);
      f.Ellipse(tu + 2, 0, 9, 7, robe);
      f.Line(tu - 4, 0, gu + gr * 0.8f, 0, 1.2f, Shade(robe, -0.3f));
      f.Ellipse(hu + 4, 0, hr * 0.6f, hv * 0.95f, Shade(robe, -0.15f));
      // Hand and tip change sign together, so the whole blade passes from one side of the body to
      // the other in the action frame.
      const float tipV = pose == Pose::Action ? 19.0f : -19.0f;
      const float tipU = hu - hr - (pose == Pose::Action ? 6.0f : 4.0f);
      const float handU = tu - 8, handV = pose == Pose::Action ? 10.0f : -10.0f;
      // The broad translucent stroke is the glow and must come before the thin bright core. The
      // hilt goes last to cover the end of both.
      f.Line(handU, handV, tipU, tipV, 4.2f, {90, 255, 110, 150});
      f.Line(handU, handV, tipU, tipV, 1.8f, {230, 255, 230, 255});
      f.Circle(handU, handV, 1.8f, {60, 60, 70, 255});
      break;
    }
    case Mark::Angel:
      f.Ring(hu + 1, 0, hr * 0.85f, 2.0f, kGold);
      f.Ring(hu + 1, 0, hr * 0.85f + 1, 0.8f, {255, 250, 200, 255});
      break;
  }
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
