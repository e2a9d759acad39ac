// The enemy collection: the grasshopper (0-2), the larva (3-5), the spider (6-8) and the plain
// beetle drawn for spiders when the player asks for it (9-11), seen from above with the head to the
// left like the ants (a step to the right mirrors the figure), each in three frames: the base pose,
// the second idle frame (legs in the other half of their stride, feelers swung, the larva's body in
// the other half of its wriggle) and the attack frame (jaws or fangs open, front legs reaching
// forward). Dark rims and a soft shine, as the ants have.

#include <cmath>

#include "art/art.h"
#include "art/painter.h"
#include "art/palette.h"

namespace art {

namespace {

constexpr int kSize = 96;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kEye{20, 16, 14, 255};
constexpr Color kGlint{255, 255, 255, 220};

enum class Pose { Base, Idle, Action };

// Coordinates: u along the body (negative towards the head, on the left), v across it, in
// pixels from the sprite's centre.
class Figure {
 public:
  explicit Figure(Painter& p) : p_(p) {}
  float X(float u) const { return 48 + u; }
  float Y(float v) const { return 48 + v; }
  void Ellipse(float u, float v, float ru, float rv, Color c, float degrees = 0) {
    p_.FillEllipse(X(u), Y(v), ru, rv, c, degrees);
  }
  // A body part with a dark rim.
  void Part(float u, float v, float ru, float rv, Color c, Color rim, float degrees = 0) {
    p_.FillEllipse(X(u), Y(v), ru + 1.6f, rv + 1.6f, rim, degrees);
    p_.FillEllipse(X(u), Y(v), ru, rv, c, degrees);
  }
  void Line(float u0, float v0, float u1, float v1, float width, Color c) {
    p_.Line(X(u0), Y(v0), X(u1), Y(v1), width, c);
  }
  void Circle(float u, float v, float r, Color c) { p_.FillCircle(X(u), Y(v), r, c); }
  void Triangle(float u0, float v0, float u1, float v1, float u2, float v2, Color c) {
    p_.FillTriangle(X(u0), Y(v0), X(u1), Y(v1), X(u2), Y(v2), c);
  }
  // A leg of two segments with a rim, from the body to the knee to the foot.
  void Leg(float u0, float v0, float ku, float kv, float fu, float fv, float width, Color c,
           Color rim) {
    Line(u0, v0, ku, kv, width + 1.6f, rim);
    Line(ku, kv, fu, fv, width * 0.8f + 1.6f, rim);
    Line(u0, v0, ku, kv, width, c);
    Line(ku, kv, fu, fv, width * 0.8f, c);
  }

 private:
  Painter& p_;
};

// --- the grasshopper: long and leaf green, the big jumping legs folded along its sides.
Image PaintGrasshopper(Pose pose) {
  Painter p(kSize, kSize, kClear);
  Figure f(p);
  const Color body{112, 172, 58, 255}, rim{36, 70, 20, 255}, wing{150, 160, 70, 255};
  const Color leg{92, 146, 46, 255}, stripe{190, 226, 120, 255};
  const float lunge = pose == Pose::Action ? -4.0f : 0.0f;

  // Front and middle legs, short, under the thorax.
  for (int side : {-1, 1}) {
    const float step = pose == Pose::Idle ? (side > 0 ? 4.0f : -4.0f) : 0.0f;
    const bool reach = pose == Pose::Action;
    f.Leg(-12 + lunge, side * 5, -18 + lunge + step, side * 13, reach ? -32 + lunge : -24 + step,
          side * (reach ? 14 : 18), 2.4f, leg, rim);
    f.Leg(-4 + lunge, side * 6, -2 + lunge - step, side * 15, -8 + lunge - step, side * 21, 2.4f,
          leg, rim);
  }
  // The jumping legs: a thick striped thigh back along the side, the shin folded under it.
  for (int side : {-1, 1}) {
    const float kick = pose == Pose::Idle ? 2.0f : 0.0f;
    f.Line(2 + lunge, side * 7, 34 + kick, side * 17, 9.5f, rim);
    f.Line(2 + lunge, side * 7, 34 + kick, side * 17, 7, leg);
    f.Line(6 + lunge, side * 8.5f, 30 + kick, side * 15.5f, 2, stripe);
    f.Leg(34 + kick, side * 17, 34 + kick, side * 17, 10, side * 23, 2.2f, leg, rim);
  }
  // Abdomen, the folded wings over it, the saddle-shaped thorax and the head.
  f.Part(18 + lunge / 2, 0, 22, 8.5f, body, rim);
  for (float u = 6; u < 38; u += 5)
    f.Line(u + lunge / 2, -7, u + lunge / 2, 7, 1, Shade(body, -0.2f));
  f.Part(16 + lunge / 2, 0, 20, 5, wing, Shade(wing, -0.5f));
  f.Line(0 + lunge / 2, 0, 34 + lunge / 2, 0, 1, Shade(wing, -0.35f));
  f.Part(-6 + lunge, 0, 10, 8, Shade(body, 0.08f), rim);
  f.Ellipse(-8 + lunge, -3, 5, 2.5f, Shade(body, 0.35f));
  f.Part(-20 + lunge, 0, 8, 7, body, rim);
  // Big eyes on the sides of the head, each with a glint.
  for (int side : {-1, 1}) {
    f.Circle(-22 + lunge, side * 5.5f, 3.4f, kEye);
    f.Circle(-23 + lunge, side * 5.5f - 1, 1.1f, kGlint);
  }
  // Jaws: closed, or spread wide in the attack.
  const Color jaw{70, 50, 20, 255};
  if (pose == Pose::Action) {
    for (int side : {-1, 1}) f.Line(-27 + lunge, side * 2, -34 + lunge, side * 6, 3, jaw);
  } else {
    f.Circle(-28 + lunge, 0, 2.6f, jaw);
  }
  // Long feelers sweeping forward.
  for (int side : {-1, 1}) {
    const float swing = pose == Pose::Idle ? (side > 0 ? 6.0f : -3.0f) : 0.0f;
    f.Line(-25 + lunge, side * 3, -40 + lunge, side * 12 + swing, 1.6f, rim);
    f.Line(-40 + lunge, side * 12 + swing, -46, side * 22 + swing, 1.4f, rim);
  }
  return p.Take();
}

// --- the larva: a pale, fat grub of soft rings behind a brown head.
Image PaintLarva(Pose pose) {
  Painter p(kSize, kSize, kClear);
  Figure f(p);
  const Color skin{240, 226, 190, 255}, rim{150, 120, 80, 255}, fold{210, 188, 146, 255};
  const Color head{150, 86, 36, 255}, headRim{70, 36, 14, 255};
  const float rear = pose == Pose::Action ? 3.0f : 0.0f;
  // Rings from the tail forward, the body bending one way or the other as it wriggles.
  const float bend = pose == Pose::Idle ? -1.0f : 1.0f;
  for (int i = 6; i >= 0; --i) {
    const float t = static_cast<float>(i);
    const float u = -14 + t * 8 + rear;
    const float v = bend * 3.5f * std::sin(t * 0.9f);
    const float r = 13 - std::abs(t - 2) * 1.3f;
    f.Part(u, v, 6.5f, r, skin, rim);
    f.Ellipse(u - 1, v - r * 0.45f, 3, r * 0.3f, Shade(skin, 0.12f));
    f.Line(u + 5.5f, v - r + 2, u + 5.5f, v + r - 2, 1.2f, fold);
  }
  // Stubby legs on the first three rings.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      const float u = -14 + static_cast<float>(i) * 8 + rear;
      const float step = pose == Pose::Idle ? (i % 2 == 0 ? 2.0f : -2.0f) : 0.0f;
      f.Line(u, side * 11, u - 2 + step, side * 16, 2.4f, headRim);
    }
  // The head capsule with its jaws: closed, or spread over a red mouth in the attack.
  const float hu = pose == Pose::Action ? -27.0f : -24.0f;
  f.Part(hu, 0, 8, 9, head, headRim);
  f.Ellipse(hu - 1, -4, 4, 2.5f, Shade(head, 0.35f));
  for (int side : {-1, 1}) f.Circle(hu - 3, side * 5, 1.3f, kEye);
  if (pose == Pose::Action) {
    f.Ellipse(hu - 8, 0, 3.5f, 4, {180, 30, 30, 255});
    for (int side : {-1, 1}) f.Line(hu - 6, side * 3, hu - 14, side * 8, 3, headRim);
  } else {
    for (int side : {-1, 1}) f.Line(hu - 6, side * 2.5f, hu - 10, side * 1, 2.6f, headRim);
  }
  return p.Take();
}

// --- the spider: a round dark body with an orange mark, eight bent legs and fangs.
Image PaintSpider(Pose pose) {
  Painter p(kSize, kSize, kClear);
  Figure f(p);
  const Color body{72, 46, 38, 255}, rim{24, 14, 12, 255}, legC{92, 60, 46, 255};
  const Color mark{236, 128, 36, 255};
  // Four legs a side: where each leaves the body, its knee and its foot.
  struct LegShape {
    float u0, ku, kv, fu, fv;
  };
  const LegShape legs[4] = {
      {-12, -22, 20, -36, 30}, {-8, -10, 24, -18, 40}, {-4, 4, 24, 8, 40}, {0, 14, 20, 28, 34}};
  for (int side : {-1, 1})
    for (int i = 0; i < 4; ++i) {
      LegShape l = legs[i];
      // The stride alternates: legs 1 and 3 of one side move with 2 and 4 of the other.
      const bool first = (i % 2 == 0) == (side > 0);
      if (pose == Pose::Idle) {
        const float step = first ? -5.0f : 5.0f;
        l.fu += step;
        l.ku += step / 2;
      }
      if (pose == Pose::Action && i == 0) {
        l.ku = -28, l.kv = 14, l.fu = -44, l.fv = 12;
      }
      if (pose == Pose::Action && i == 1) l.fu -= 6, l.ku -= 4;
      f.Leg(l.u0, side * 5, l.ku, side * l.kv, l.fu, side * l.fv, 3, legC, rim);
    }
  // Abdomen with its mark, the head-and-chest, the eyes and the fangs.
  f.Part(14, 0, 17, 15, body, rim);
  f.Ellipse(10, -7, 8, 4, Shade(body, 0.25f), -10);
  f.Triangle(8, 0, 18, -6, 18, 6, mark);
  f.Triangle(28, 0, 18, -6, 18, 6, mark);
  f.Circle(24, 0, 2, Shade(mark, 0.3f));
  f.Part(-10, 0, 10, 9, Shade(body, -0.1f), rim);
  f.Ellipse(-12, -4, 4, 2.5f, Shade(body, 0.3f));
  for (int side : {-1, 1}) {
    f.Circle(-17, side * 2.5f, 2, kEye);
    f.Circle(-17.5f, side * 2.5f - 0.7f, 0.7f, kGlint);
    f.Circle(-14, side * 5, 1.4f, kEye);
  }
  const Color fang{200, 60, 40, 255};
  if (pose == Pose::Action) {
    for (int side : {-1, 1}) {
      f.Line(-19, side * 3, -27, side * 7, 3.5f, rim);
      f.Line(-27, side * 7, -29, side * 3, 2.2f, fang);
    }
  } else {
    for (int side : {-1, 1}) f.Line(-19, side * 2.5f, -24, side * 2, 3, rim);
  }
  return p.Take();
}

// --- the plain beetle drawn in place of the spider for players who would rather not see
// spiders: a smooth round shell split down the back, six short legs, stubby feelers; nothing
// hairy or eight-legged.
Image PaintBeetle(Pose pose) {
  Painter p(kSize, kSize, kClear);
  Figure f(p);
  const Color shell{70, 104, 92, 255}, rim{22, 36, 32, 255}, legC{46, 62, 56, 255};
  const Color head{44, 58, 52, 255};
  const float lunge = pose == Pose::Action ? -4.0f : 0.0f;
  // Three legs a side: where each leaves the body, its knee and its foot.
  struct LegShape {
    float u0, ku, kv, fu, fv;
  };
  const LegShape legs[3] = {{-10, -18, 16, -26, 24}, {0, 0, 20, -4, 30}, {10, 18, 18, 24, 28}};
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      LegShape l = legs[i];
      const bool first = (i % 2 == 0) == (side > 0);
      if (pose == Pose::Idle) {
        const float step = first ? -4.0f : 4.0f;
        l.fu += step;
        l.ku += step / 2;
      }
      if (pose == Pose::Action && i == 0) l.ku += lunge, l.fu -= 6;
      f.Leg(l.u0, side * 6, l.ku, side * l.kv, l.fu, side * l.fv, 3.2f, legC, rim);
    }
  // The shell: two wing cases meeting along the back, a soft shine on each.
  f.Part(8, 0, 22, 17, shell, rim);
  f.Line(-6, 0, 29, 0, 1.6f, rim);
  for (int side : {-1, 1}) f.Ellipse(6, side * 8, 9, 3.5f, Shade(shell, 0.3f), side * -8.0f);
  // The shield behind the head, then the head with round eyes.
  f.Part(-14 + lunge / 2, 0, 7, 11, Shade(shell, -0.15f), rim);
  f.Ellipse(-15 + lunge / 2, -4, 3, 3, Shade(shell, 0.2f));
  f.Part(-23 + lunge, 0, 6, 7, head, rim);
  for (int side : {-1, 1}) {
    f.Circle(-25 + lunge, side * 4.5f, 1.8f, kEye);
    f.Circle(-25.5f + lunge, side * 4.5f - 0.6f, 0.6f, kGlint);
  }
  // Short jaws, spread in the attack, and two stubby feelers.
  if (pose == Pose::Action) {
    for (int side : {-1, 1}) f.Line(-28 + lunge, side * 2, -34 + lunge, side * 5, 2.6f, rim);
  } else {
    for (int side : {-1, 1}) f.Line(-28, side * 1.5f, -31, side * 1, 2.4f, rim);
  }
  for (int side : {-1, 1}) {
    const float swing = pose == Pose::Idle ? (side > 0 ? 3.0f : -2.0f) : 0.0f;
    f.Line(-27 + lunge, side * 4, -36 + lunge, side * 10 + swing, 1.6f, rim);
    f.Circle(-36 + lunge, side * 10 + swing, 1.8f, rim);
  }
  return p.Take();
}

}  // namespace

engine::SpriteCollection PaintEnemies() {
  // A reddish rim, where the ants have a light one: foes stand out on the dark tunnels and are
  // never taken for the colony's own.
  std::vector<PaintStep> steps;
  auto add = [&steps](Image (*paint)(Pose)) {
    for (Pose pose : {Pose::Base, Pose::Idle, Pose::Action})
      steps.push_back([paint, pose] {
        Image enemy = paint(pose);
        Halo(enemy, palette::kFoeHalo);
        return enemy;
      });
  };
  add(PaintGrasshopper);
  add(PaintLarva);
  add(PaintSpider);
  // 9-11: the plain beetle the "plain spiders" setting draws in the spider's place.
  add(PaintBeetle);
  return PaintOnDemand(kEnemies, std::move(steps));
}

}  // namespace art
