#pragma once
// How the ant collection draws one ant: the kinds' looks, the three frames, and the frame that
// places body parts on the sprite in body units. Shared by the body and the markings painters.

#include <algorithm>
#include <cstddef>

#include "art/painter.h"

namespace art::ant_look {

inline constexpr int kSize = 96;
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{16, 14, 14, 255};
inline constexpr Color kGold{242, 196, 58, 255};
inline constexpr Color kGoldDark{176, 124, 26, 255};

enum class Pose { Base, Idle, Action };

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

inline constexpr std::size_t kMarkCount = static_cast<std::size_t>(Mark::Angel) + 1;

// How one kind looks: colours, its length in pixels (its size among the kinds), the size of
// head, gaster and jaws against a plain worker, and its markings.
struct Look {
  Color body;
  float length;
  float head;
  float gaster;
  float jaws;
  Mark mark;
  Color legs = {0, 0, 0, 0};  // transparent: a darker shade of the body
  float girth = 1;            // breadth of head and gaster against their length
};

// Places an ant of `look` on the sprite: u runs along the body (negative towards the head, on
// the left), v across it, both in body units; a plain worker is about 81 units long.
class AntFrame {
 public:
  AntFrame(Painter& p, const Look& look) : p_(p), look_(look) {
    headU = -16 - 10 * look.head;
    headRx = 10 * look.head;
    headRy = 10 * look.head * look.girth;
    gasterU = 9 + 15 * look.gaster;
    gasterRx = 15 * look.gaster;
    gasterRy = 13 * look.gaster * look.girth;
    // The antennae reach furthest forward; behind the gaster is room for its rim and marks.
    const float front = headU - headRx - std::max(17.0f, 6 * look.jaws);
    const float back = gasterU + gasterRx + 3;
    s = look.length / (back - front);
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
    const float rim = 1.4f / s;
    Ellipse(u, v, ru + rim, rv + rim, Edge(), degrees);
    Ellipse(u, v, ru, rv, c, degrees);
  }
  void Line(float u0, float v0, float u1, float v1, float width, Color c) {
    p_.Line(X(u0), Y(v0), X(u1), Y(v1), std::max(width * s, 1.4f), c);
  }
  void Circle(float u, float v, float r, Color c) { p_.FillCircle(X(u), Y(v), r * s, c); }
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
  Color LegColour() const { return look_.legs.a ? look_.legs : Shade(look_.body, -0.3f); }
  Color Shine() const { return Shade(look_.body, 0.35f); }

  float s = 1, cx = 0, cy = 0;
  float headU = 0, headRx = 0, headRy = 0;
  float gasterU = 0, gasterRx = 0, gasterRy = 0;
  static constexpr float kThoraxU = -4, kThoraxRx = 8.5f, kThoraxRy = 7;
  static constexpr float kWaistU = 6.5f;

 private:
  Painter& p_;
  const Look& look_;
};

// Marks drawn under the body: wings, the zorb's ball.
void PaintUnder(AntFrame& f, Pose pose, const Look& look);
// The kinds' own markings, drawn over the body.
void PaintMarks(AntFrame& f, Pose pose, const Look& look);

}  // namespace art::ant_look
