// The kinds' markings: each kind's own painter, drawn over the body (and, for wings and the
// zorb's ball, under it), chosen from a table in kind order.

#include <array>
#include <cmath>
#include <cstddef>

#include "art/ant_look.h"

namespace art::ant_look {

namespace {

using MarkPainter = void (*)(AntFrame&, Pose, const Look&);

// Draws one wing on each side, mirrored by letting side flip both the offset across the body and
// the angle. The roots sit at u = -4 + 16 = 12, behind the thorax centre. Only the action pose
// opens them, from 20 to 34 degrees; idle shares the base angle.
void PaintWings(AntFrame& f, Pose pose, Color colour, bool feathered) {
  const float spread = pose == Pose::Action ? 34.0f : 20.0f;
  for (int side : {-1, 1}) {
    const float angle = static_cast<float>(side) * spread;
    const float u = AntFrame::kThoraxU + 16, v = side * 9.0f;
    if (feathered) {
      // Four overlapping feathers fan outwards: each starts 4 units further back and 3 further
      // out, is 3 shorter in its half-length (22, 19, 16, 13) and turns 6 degrees more. At a
      // spread of 34 the angles on the positive side are 34, 40, 46 and 52.
      for (int k = 0; k < 4; ++k) {
        const float kk = static_cast<float>(k);
        f.Ellipse(u + kk * 4, v + side * kk * 3, 22 - kk * 3, 7, colour, angle + side * kk * 6);
      }
      f.Ellipse(u, v, 18, 5, Shade(colour, -0.08f), angle);
    } else {
      f.Ellipse(u, v, 24, 8, colour, angle);
      f.Line(u - 18, v - side * 2, u + 20, v + side * 6, 0.9f, Color{255, 255, 255, 120});
    }
  }
}

// Draws count bands across the gaster, starting 0.2 of its half-length ahead of the centre and
// stepping back by 0.35. Three bands therefore sit at -0.2, 0.15 and 0.5 of gasterRx. Position and
// length both derive from the gaster's size, so the bands fit every kind; a count of zero draws
// nothing.
void PaintBands(AntFrame& f, Color c, int count) {
  for (int i = 0; i < count; ++i) {
    const float u = f.gasterU - f.gasterRx * 0.2f + f.gasterRx * 0.35f * static_cast<float>(i);
    // The ellipse equation gives the gaster's half-breadth at u. With gasterRy 13, the band at 0.5
    // gets 13 * sqrt(0.75), about 11.3. The max keeps sqrt from a negative argument once a band
    // passes the gaster's end: a fifth band would sit at 1.2, where 1 - 1.44 is below zero, and
    // shrinks to a mere dash.
    const float half =
        f.gasterRy * std::sqrt(std::max(0.0f, 1 - std::pow((u - f.gasterU) / f.gasterRx, 2.0f)));
    // Stopping at 0.92 of the half-breadth keeps the band's ends off the dark rim.
    f.Line(u, -half * 0.92f, u + 1, half * 0.92f, 1.8f, c);
  }
}

void PaintFlame(AntFrame& f, float u, float v, float size, float dir, Pose pose) {
  const float grow = pose == Pose::Action ? 1.35f : pose == Pose::Idle ? 1.15f : 1.0f;
  const float h = size * grow;
  f.Triangle(u, v - size * 0.6f, u, v + size * 0.6f, u + dir * h * 1.6f, v, {255, 140, 20, 255});
  f.Triangle(u, v - size * 0.35f, u, v + size * 0.35f, u + dir * h, v, {255, 230, 90, 255});
}

// Runs before legs and body are drawn, so the body hides the wing roots. The queen's wings differ:
// they are painted in the later pass and lie on top of her.
void PaintAngelUnder(AntFrame& f, Pose pose, const Look&) {
  PaintWings(f, pose, Color{255, 255, 255, 235}, true);
}

void PaintZorbUnder(AntFrame& f, Pose, const Look&) {
  // Dividing by the scale cancels the multiplication in Ellipse and Ring, so the ball has a radius
  // of 40 pixels whatever the kind's length. Its diameter of 80 leaves 16 of the sprite's 96
  // pixels for the shift below.
  const float r = 40 / f.s;
  // The ball is centred on the body from head front to gaster end, not on the sprite, whose middle
  // also allows for the antennae. With head and gaster at 1 the centre is (-36 + 39) / 2 = 1.5
  // units, slightly to the right of the sprite's middle.
  const float centre = (f.headU - f.headRx + f.gasterU + f.gasterRx) / 2;
  f.Ellipse(centre, 0, r, r, Color{150, 230, 255, 70});
  f.Ring(centre, 0, r, 1.8f, Color{200, 245, 255, 220});
}

void PaintQueen(AntFrame& f, Pose pose, const Look& look) {
  const float hu = f.headU;
  PaintBands(f, Shade(look.body, -0.3f), 3);
  // A golden crown on the head: a band with five points.
  for (int k = 0; k < 5; ++k) {
    // The points stand 72 degrees apart. Each triangle has its base at radius 5.5 and its tip at
    // 10.5; (pu, pv) is at right angles to the radius and gives the base its half-width of 2.6.
    // For k = 0 the base runs from v = -2.6 to 2.6 at hu + 6.5 and the tip lies at hu + 11.5.
    const float a = static_cast<float>(k) * 2 * 3.14159265f / 5;
    const float cu = hu + 1 + std::cos(a) * 5.5f, cv = std::sin(a) * 5.5f;
    const float ou = hu + 1 + std::cos(a) * 10.5f, ov = std::sin(a) * 10.5f;
    const float pu = -std::sin(a) * 2.6f, pv = std::cos(a) * 2.6f;
    f.Triangle(cu - pu, cv - pv, cu + pu, cv + pv, ou, ov, kGold);
  }
  // Drawn after the points so that the band covers their bases and joins them into one crown.
  f.Ring(hu + 1, 0, 5.5f, 2.6f, kGoldDark);
  f.Circle(hu + 1, 0, 1.8f, Color{230, 40, 60, 255});
  // Wings folded back over the gaster, see-through.
  PaintWings(f, pose, Color{225, 238, 255, 150}, false);
}

// The bands are lighter than the body here, where the queen's and the soldier's are darker.
void PaintWorker(AntFrame& f, Pose, const Look& look) {
  PaintBands(f, Shade(look.body, 0.25f), 2);
}

void PaintSoldier(AntFrame& f, Pose, const Look& look) {
  const float hu = f.headU, hr = f.headRx;
  PaintBands(f, Shade(look.body, -0.3f), 2);
  f.Line(hu - 2, 0, hu + hr * 0.8f, 0, 1.2f, Shade(look.body, -0.4f));
}

void PaintHardHat(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  PaintBands(f, {250, 210, 60, 255}, 2);
  // The dark ellipse goes first and is larger by a tenth of the head each way, which leaves a rim
  // of about 1 unit round the yellow shell. At 1.05 of the head's half-breadth it also juts out
  // slightly at the sides.
  f.Ellipse(hu + 1, 0, hr * 0.95f, hv * 1.05f, {90, 70, 20, 255});
  f.Ellipse(hu + 1, 0, hr * 0.85f, hv * 0.95f, {250, 206, 40, 255});
  f.Line(hu - hr * 0.6f, 0, hu + hr * 0.7f, 0, 1.6f, {210, 160, 20, 255});
}

void PaintArmor(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const float tu = AntFrame::kThoraxU;
  f.Rect(tu - 6, -4.5f, tu + 6, 4.5f, 2, {170, 176, 186, 255});
  f.Line(tu - 5, -3, tu + 5, -3, 0.9f, kWhite);
  // The plate starts just behind the eyes. For a head of 1.45 they are centred about 5.1 units
  // ahead of hu with a radius of about 2.5, so they end near hu - 2.6 and stay visible.
  f.Rect(hu - 2, -hv * 0.7f, hu + hr * 0.7f, hv * 0.7f, 2, {150, 156, 168, 255});
  PaintBands(f, {170, 176, 186, 255}, 3);
}

void PaintPale(AntFrame& f, Pose, const Look&) {
  PaintBands(f, {200, 184, 150, 255}, 3);
}

void PaintNinja(AntFrame& f, Pose pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  // A red headband with its two tails flying behind.
  const Color red{214, 30, 36, 255};
  f.Line(hu + 2, -hv - 0.5f, hu + 2, hv + 0.5f, 3.4f, red);
  // Idle moves the two tails in opposite directions, so they cross. With a head half-breadth of
  // 10.5 their tips lie at v = 18.5 and 23.5 in the base pose and at 22.5 and 19.5 in idle.
  const float sway = pose == Pose::Idle ? 4.0f : 0.0f;
  f.Line(hu + 3, hv * 0.6f, hu + 16, hv + 8 + sway, 2.2f, red);
  f.Line(hu + 3, hv * 0.6f, hu + 14, hv + 13 - sway, 2.0f, red);
  // The white slits run across the dark eyes that PaintBody has already drawn.
  for (int side : {-1, 1})
    f.Line(hu - hr * 0.55f, side * hv * 0.55f, hu - hr * 0.1f, side * hv * 0.62f, 1.3f, kWhite);
}

void PaintCamouflage(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const float gu = f.gasterU;
  const float tu = AntFrame::kThoraxU;
  const Color dark{54, 70, 30, 255}, light{150, 150, 90, 255};
  // The blotches use fixed body units and do not grow with the gaster, unlike the helmet below,
  // which follows the head's size.
  f.Ellipse(gu - 5, -4, 5, 3, dark, 20);
  f.Ellipse(gu + 6, 4, 4, 3, light, -30);
  f.Ellipse(gu + 2, -6, 3, 2, light);
  f.Ellipse(gu - 4, 6, 3.5f, 2.5f, dark);
  f.Ellipse(tu, 2, 3, 2, dark);
  // Helmet.
  f.Ellipse(hu + 1, 0, hr * 0.9f, hv, {60, 80, 36, 255});
  f.Ellipse(hu + 0, -2, hr * 0.5f, hv * 0.4f, {110, 130, 70, 255});
}

void PaintAphid(AntFrame& f, Pose, const Look& look) {
  const float gu = f.gasterU, gr = f.gasterRx;
  // The two tubes end 5 units behind the gaster, 2 more than AntFrame reserves there. They still
  // fit because this kind is only 62 pixels long on a sprite of 96.
  for (int side : {-1, 1})
    f.Line(gu + gr * 0.6f, side * 4.0f, gu + gr + 5, side * 7.0f, 2.2f, Shade(look.body, -0.3f));
  f.Circle(gu - 3, -3, 2, {200, 240, 160, 255});
  f.Circle(gu + 4, 3, 1.6f, {200, 240, 160, 255});
}

void PaintHoney(AntFrame& f, Pose, const Look&) {
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  // A swollen, see-through store of honey with the segments stretched far apart.
  f.Ellipse(gu, 0, gr * 0.85f, gv * 0.85f, {255, 196, 60, 200});
  // The bars stand half a gaster half-length apart, so they spread as the gaster grows: with
  // gaster 1.7 the half-length is 25.5 and the gap between their centres 12.75.
  for (int i = -1; i <= 1; ++i)
    f.Rect(gu + i * gr * 0.5f - 1.5f, -gv * 0.35f, gu + i * gr * 0.5f + 1.5f, gv * 0.35f, 1,
           {150, 90, 20, 200});
  f.Ellipse(gu - gr * 0.3f, -gv * 0.4f, gr * 0.3f, gv * 0.18f, {255, 250, 220, 230}, -15);
}

void PaintTipsy(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  for (int side : {-1, 1}) f.Circle(hu - 1, side * hv * 0.4f, 2.6f, {255, 120, 150, 220});
  // The bubbles rise on the negative v side, outside the gaster, each smaller and fainter than the
  // one before.
  f.Circle(gu + gr * 0.4f, -gv - 6, 2.5f, {250, 220, 255, 220});
  f.Circle(gu + gr * 0.1f, -gv - 11, 1.8f, {250, 220, 255, 200});
  f.Circle(gu + gr * 0.6f, -gv - 14, 1.4f, {250, 220, 255, 180});
  PaintBands(f, {200, 90, 140, 255}, 2);
}

void PaintPatches(AntFrame& f, Pose, const Look&) {
  const float gu = f.gasterU;
  const float tu = AntFrame::kThoraxU;
  // Bright patches sewn on with white stitches.
  f.Rect(gu - 10, -9, gu + 1, 1, 1.5f, {50, 40, 30, 255});
  // Each patch is laid on a dark rectangle one unit larger all round, which shows as its outline,
  // so the dark one has to be drawn first.
  f.Rect(gu - 9, -8, gu, 0, 1, {70, 130, 220, 255});
  f.Rect(gu + 1, 0, gu + 11, 9, 1.5f, {50, 40, 30, 255});
  f.Rect(gu + 2, 1, gu + 10, 8, 1, {120, 196, 80, 255});
  f.Line(gu - 8, -4, gu - 1, -4, 0.9f, kWhite);
  f.Line(gu + 3, 4.5f, gu + 9, 4.5f, 0.9f, kWhite);
  f.Rect(tu - 4, -4, tu + 4, 3, 1, {220, 80, 60, 255});
}

void PaintIce(AntFrame& f, Pose, const Look&) {
  const float gu = f.gasterU;
  const float tu = AntFrame::kThoraxU;
  // Each entry is a snowflake's centre and arm length. Only the first entry names its type; the
  // loop deduces the element type from it and the bare braces after it rely on that.
  for (auto [u, v, r] : {std::array<float, 3>{gu - 4, -3, 4}, {gu + 6, 4, 3}, {tu, 0, 2.5f}}) {
    f.Line(u - r, v, u + r, v, 1.2f, kWhite);
    f.Line(u, v - r, u, v + r, 1.2f, kWhite);
    // The factor 0.7 is close to the cosine of 45 degrees, so the diagonal arms match the straight
    // ones: for r = 4 they reach 2.8 each way, about 3.96 in length.
    f.Line(u - r * 0.7f, v - r * 0.7f, u + r * 0.7f, v + r * 0.7f, 1.0f, kWhite);
    f.Line(u - r * 0.7f, v + r * 0.7f, u + r * 0.7f, v - r * 0.7f, 1.0f, kWhite);
  }
}

void PaintFire(AntFrame& f, Pose pose, const Look&) {
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  // The root sits 1 unit inside the gaster so that no gap shows. The tip is the furthest mark
  // behind the body: in action it passes the gaster by about 12 units, or 9.3 pixels at this
  // kind's scale of about 0.78, where just under 12 pixels remain to the sprite's edge. Check this
  // when changing the flame's size or the kind's length.
  PaintFlame(f, gu + gr - 1, 0, 6, 1, pose);
  PaintFlame(f, gu + gr * 0.2f, -gv + 1, 4, 1, pose);
  PaintFlame(f, gu + gr * 0.2f, gv - 1, 4, 1, pose);
  PaintBands(f, {255, 170, 40, 255}, 2);
}

void PaintZombie(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx;
  const float tu = AntFrame::kThoraxU;
  const Color stitch{50, 40, 40, 255};
  f.Line(gu - gr * 0.6f, -2, gu + gr * 0.6f, 2, 1.2f, stitch);
  for (int i = -2; i <= 2; ++i) {
    // The cross stitches follow the slanted scar. At i = 2 a stitch is centred on half the
    // gaster's half-length and v = 1.6, where the scar itself is at about 1.67.
    const float u = gu + static_cast<float>(i) * gr * 0.25f;
    f.Line(u - 1, -2.2f + i * 0.8f, u + 1, 2.2f + i * 0.8f, 1.0f, stitch);
  }
  f.Ellipse(tu + 1, 2, 3, 2, {120, 60, 60, 255});
  // One big staring eye.
  f.Circle(hu - hr * 0.3f, -hv * 0.55f, 3.4f, kWhite);
  f.Circle(hu - hr * 0.35f, -hv * 0.55f, 1.4f, {200, 20, 20, 255});
}

void PaintRubber(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  f.Ellipse(gu - gr * 0.25f, -gv * 0.35f, gr * 0.35f, gv * 0.3f, {255, 220, 240, 230});
  f.Circle(gu + gr * 0.45f, gv * 0.3f, 2, {255, 200, 230, 230});
  f.Circle(hu, -hv * 0.3f, 2.5f, {255, 220, 240, 230});
}

void PaintSteel(AntFrame& f, Pose, const Look&) {
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  const float tu = AntFrame::kThoraxU;
  for (float u : {gu - gr * 0.5f, gu, gu + gr * 0.5f})
    for (int side : {-1, 1}) f.Circle(u, side * gv * 0.45f, 1.3f, {70, 76, 90, 255});
  // Both ends are fractions of the gaster's half-axes that lie inside its ellipse (0.8² + 0.55² is
  // about 0.94), so the gloss never spills over the edge.
  f.Line(gu - gr * 0.8f, -gv * 0.55f, gu + gr * 0.6f, -gv * 0.65f, 1.6f, kWhite);
  f.Line(tu - 5, -2.5f, tu + 4, -2.5f, 1.2f, kWhite);
}

void PaintAfro(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU;
  // A big round afro over the head: a cloud of curls with a darker rim.
  const std::array<std::array<float, 2>, 8> curls = {
      {{0, 0}, {-5, -6}, {-5, 6}, {3, -7}, {3, 7}, {7, 0}, {-7, 0}, {8, -5}}};
  // Each layer is finished for all curls before the next begins. Drawn curl by curl, the rims of
  // later curls would cut through the fill of earlier ones; this way the difference of 8.2 and 6.8
  // shows only round the outside of the cloud.
  for (auto [du, dv] : curls) f.Circle(hu + 3 + du, dv, 8.2f, {70, 46, 30, 255});
  for (auto [du, dv] : curls) f.Circle(hu + 3 + du, dv, 6.8f, {26, 18, 14, 255});
  for (auto [du, dv] : curls)
    f.Circle(hu + 2 + du * 0.9f, dv * 0.9f - 1.5f, 1.6f, {90, 70, 58, 255});
}

void PaintGlasses(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const Color rim{20, 20, 24, 255};
  for (int side : {-1, 1}) {
    // The lenses sit at the same u as the eyes from PaintBody and cover them, rim and opaque glass
    // together.
    f.Circle(hu - hr * 0.35f, side * hv * 0.5f, 4.2f, rim);
    f.Circle(hu - hr * 0.35f, side * hv * 0.5f, 3.0f, {220, 240, 255, 255});
  }
  // The bridge reaches the rims only while 0.5 * hv - 4.2 is at most 0.15 * hv, that is, for a
  // head half-breadth up to 12. This kind has 10.5.
  f.Line(hu - hr * 0.35f, -hv * 0.15f, hu - hr * 0.35f, hv * 0.15f, 1.2f, rim);
}

void PaintCrocodile(AntFrame& f, Pose, const Look& look) {
  const float hu = f.headU, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx;
  const float tu = AntFrame::kThoraxU;
  const Color scale = Shade(look.body, -0.3f);
  for (int i = 0; i < 5; ++i) {
    // Scales run from -0.7 to 0.7 of the gaster's half-length. With gaster 1.1 they are about 5.8
    // units apart and 5 wide, so they stand just clear of each other.
    const float u = gu - gr * 0.7f + gr * 0.35f * static_cast<float>(i);
    f.Triangle(u - 2.5f, -1.5f, u + 2.5f, -1.5f, u, 2.5f, scale);
  }
  f.Triangle(tu - 3, -1.5f, tu + 3, -1.5f, tu, 2.5f, scale);
  f.Circle(hu + 2, -hv * 0.6f, 2.4f, {240, 220, 60, 255});
  f.Circle(hu + 2, hv * 0.6f, 2.4f, {240, 220, 60, 255});
}

void PaintFossil(AntFrame& f, Pose, const Look&) {
  const float gu = f.gasterU, gr = f.gasterRx;
  const float tu = AntFrame::kThoraxU;
  const Color crack{110, 90, 64, 255};
  // The three segments form one jagged crack: each starts where the previous one ends, so a moved
  // joint must be changed in both lines.
  f.Line(gu - gr * 0.7f, -4, gu - 2, 1, 1.1f, crack);
  f.Line(gu - 2, 1, gu + 3, -3, 1.1f, crack);
  f.Line(gu + 3, -3, gu + gr * 0.7f, 3, 1.1f, crack);
  // An ammonite shell set in the stone.
  f.Ring(gu + 1, 4, 4, 1.2f, crack);
  // The smaller ring is shifted by half a unit each way, which makes the pair read as a coil
  // instead of a target.
  f.Ring(gu + 1.5f, 4.5f, 2, 1.0f, crack);
  f.Line(tu - 4, 2, tu + 3, -2, 1.0f, crack);
}

void PaintDeveloper(AntFrame& f, Pose pose, const Look&) {
  const float hu = f.headU, hr = f.headRx;
  const float gu = f.gasterU, gr = f.gasterRx;
  // A laptop held in front, and lines of code on the back.
  const float lu = hu - hr - (pose == Pose::Action ? 11.0f : 9.0f);
  f.Rect(lu - 4, -8, lu + 4, 8, 1.5f, {170, 174, 184, 255});
  f.Rect(lu - 2.5f, -6.5f, lu + 2.5f, 6.5f, 1, {90, 230, 255, 255});
  const Color code{110, 240, 130, 255};
  f.Line(gu - gr * 0.5f, -4, gu - gr * 0.5f, 3, 1.2f, code);
  f.Line(gu, -5, gu, 1, 1.2f, code);
  f.Line(gu + gr * 0.5f, -3, gu + gr * 0.5f, 4, 1.2f, code);
}

void PaintMillionaire(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx;
  const float gu = f.gasterU, gv = f.gasterRy;
  // A top hat seen from above and a green banknote tucked under the arm.
  f.Rect(gu - 4, -gv - 3, gu + 8, -gv + 4, 1, {90, 170, 90, 255});
  f.Circle(gu + 2, -gv + 0.5f, 1.8f, {50, 120, 60, 255});
  // The hat is built from the brim inwards: black disc, lighter crown, then the red ribbon over
  // the crown's edge.
  f.Circle(hu + 1, 0, hr * 0.95f, kBlack);
  f.Circle(hu + 1, 0, hr * 0.62f, {50, 46, 50, 255});
  f.Ring(hu + 1, 0, hr * 0.62f, 1.6f, {200, 40, 50, 255});
  PaintBands(f, kGoldDark, 2);
}

void PaintFruit(AntFrame& f, Pose, const Look& look) {
  const float hu = f.headU;
  const float gu = f.gasterU;
  // Seeds are placed in units of the gaster's scale, so the outermost at 10 stays two thirds of
  // the way to the end for any gaster size; the seeds themselves keep their size. As in PaintIce,
  // the first entry supplies the type for the others.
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
}

// Only the bands belong to this pass; PaintZorbUnder has already drawn the ball, so the ant
// appears in front of it.
void PaintZorb(AntFrame& f, Pose, const Look& look) {
  PaintBands(f, Shade(look.body, 0.3f), 2);
}

void PaintHeadphones(AntFrame& f, Pose pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const Color band{30, 30, 36, 255};
  f.Line(hu + 3, -hv - 2, hu + 3, hv + 2, 2.4f, band);
  for (int side : {-1, 1}) {
    // The cups are centred 1.5 units outside the head's sides and overlap the ends of the band
    // drawn before them.
    f.Ellipse(hu + 3, side * (hv + 1.5f), 3.6f, 2.6f, band);
    f.Ellipse(hu + 3, side * (hv + 1.5f), 2.2f, 1.4f, {0, 230, 220, 255});
  }
  // The microphone reaching round to the mouth.
  f.Line(hu + 3, hv + 1.5f, hu - hr * 0.6f, hv * 0.5f, 1.2f, band);
  f.Circle(hu - hr * 0.6f, hv * 0.5f, 1.8f, band);
  // Two sound rings of radius 3 and 6 appear in front of the mouth, in the action frame only.
  if (pose == Pose::Action) {
    for (int i = 1; i <= 2; ++i)
      f.Ring(hu - hr - 4, hv * 0.5f, 3.0f * static_cast<float>(i), 0.9f, {255, 160, 255, 200});
  }
}

void PaintMachine(AntFrame& f, Pose pose, const Look& look) {
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  const float tu = AntFrame::kThoraxU;
  const Color plate = Shade(look.body, 0.25f);
  f.Line(gu - gr * 0.35f, -gv * 0.8f, gu - gr * 0.35f, gv * 0.8f, 1.2f, Shade(look.body, -0.4f));
  f.Line(gu + gr * 0.35f, -gv * 0.8f, gu + gr * 0.35f, gv * 0.8f, 1.2f, Shade(look.body, -0.4f));
  // A gear on the back; it turns between frames.
  const float turn = pose == Pose::Base ? 0.0f : pose == Pose::Idle ? 0.4f : 0.8f;
  for (int t = 0; t < 8; ++t) {
    const float a = turn + static_cast<float>(t) * 3.14159265f / 4;
    f.Line(gu + std::cos(a) * 3, std::sin(a) * 3, gu + std::cos(a) * 6, std::sin(a) * 6, 2.0f,
           plate);
  }
  // The hub has to follow the teeth: they start at radius 3 and it covers them out to 4.2, leaving
  // 1.8 units of each standing out.
  f.Circle(gu, 0, 4.2f, plate);
  f.Circle(gu, 0, 1.6f, Shade(look.body, -0.4f));
  f.Rect(tu - 4, -3, tu + 4, 3, 1, plate);
}

void PaintJedi(AntFrame& f, Pose pose, const Look&) {
  const float hu = f.headU, hr = f.headRx, hv = f.headRy;
  const float gu = f.gasterU, gr = f.gasterRx, gv = f.gasterRy;
  const float tu = AntFrame::kThoraxU;
  // A hooded robe over thorax and gaster, and the light saber held out in front.
  const Color robe{150, 110, 70, 255};
  f.Ellipse(gu - 2, 0, gr * 0.95f, gv * 0.95f, robe);
  f.Ellipse(tu + 2, 0, 9, 7, robe);
  f.Line(tu - 4, 0, gu + gr * 0.8f, 0, 1.2f, Shade(robe, -0.3f));
  f.Ellipse(hu + 4, 0, hr * 0.6f, hv * 0.95f, Shade(robe, -0.15f));
  // The action pose swings the saber to the other side: tip and hand change sign together, so the
  // blade never crosses the body.
  const float tipV = pose == Pose::Action ? 19.0f : -19.0f;
  const float tipU = hu - hr - (pose == Pose::Action ? 6.0f : 4.0f);
  const float handU = tu - 8, handV = pose == Pose::Action ? 10.0f : -10.0f;
  // A wide translucent green line is the glow and the thin, nearly white one over it the core; the
  // hilt comes last to cover the blade's lower end.
  f.Line(handU, handV, tipU, tipV, 4.2f, {90, 255, 110, 150});
  f.Line(handU, handV, tipU, tipV, 1.8f, {230, 255, 230, 255});
  f.Circle(handU, handV, 1.8f, {60, 60, 70, 255});
}

void PaintAngel(AntFrame& f, Pose, const Look&) {
  const float hu = f.headU, hr = f.headRx;
  // The halo lies over the head. Its pale second ring is 1 unit larger and overlaps the gold one,
  // so it reads as a bright outer edge.
  f.Ring(hu + 1, 0, hr * 0.85f, 2.0f, kGold);
  f.Ring(hu + 1, 0, hr * 0.85f + 1, 0.8f, {255, 250, 200, 255});
}

// What each kind paints under the body (wings, the zorb's ball) and over it, in kind order.
struct MarkPainters {
  // Read only by the order check below; painters are looked up by position, not by searching for
  // this value.
  Mark mark;
  // Null for a kind with nothing beneath its body; PaintUnder tests for that.
  MarkPainter under;
  // Must be set for every kind, because PaintMarks calls it without a test.
  MarkPainter over;
};

// The size comes from kMarkCount, which counts up to Mark::Angel. A mark added after Angel needs
// that constant changed as well as a row here.
constexpr std::array<MarkPainters, kMarkCount> kMarkPainters = {{
    {Mark::Queen, nullptr, PaintQueen},
    {Mark::Worker, nullptr, PaintWorker},
    {Mark::Soldier, nullptr, PaintSoldier},
    {Mark::HardHat, nullptr, PaintHardHat},
    {Mark::Armor, nullptr, PaintArmor},
    {Mark::Pale, nullptr, PaintPale},
    {Mark::Ninja, nullptr, PaintNinja},
    {Mark::Camouflage, nullptr, PaintCamouflage},
    {Mark::Aphid, nullptr, PaintAphid},
    {Mark::Honey, nullptr, PaintHoney},
    {Mark::Tipsy, nullptr, PaintTipsy},
    {Mark::Patches, nullptr, PaintPatches},
    {Mark::Ice, nullptr, PaintIce},
    {Mark::Fire, nullptr, PaintFire},
    {Mark::Zombie, nullptr, PaintZombie},
    {Mark::Rubber, nullptr, PaintRubber},
    {Mark::Steel, nullptr, PaintSteel},
    {Mark::Afro, nullptr, PaintAfro},
    {Mark::Glasses, nullptr, PaintGlasses},
    {Mark::Crocodile, nullptr, PaintCrocodile},
    {Mark::Fossil, nullptr, PaintFossil},
    {Mark::Developer, nullptr, PaintDeveloper},
    {Mark::Millionaire, nullptr, PaintMillionaire},
    {Mark::Fruit, nullptr, PaintFruit},
    {Mark::Zorb, PaintZorbUnder, PaintZorb},
    {Mark::Headphones, nullptr, PaintHeadphones},
    {Mark::Machine, nullptr, PaintMachine},
    {Mark::Jedi, nullptr, PaintJedi},
    {Mark::Angel, PaintAngelUnder, PaintAngel},
}};

// Every kind's painters stand at its own place.
constexpr bool InKindOrder() {
  // Compares each row's mark with its index. Swapping the rows of Ice and Fire would put mark 13
  // at index 12 and return false. A forgotten row fails too: the array's tail is then zero-filled,
  // and its mark reads as Queen. Null painters are not checked.
  for (std::size_t i = 0; i < kMarkPainters.size(); ++i)
    if (kMarkPainters[i].mark != static_cast<Mark>(i)) return false;
  return true;
}
// Turns a misplaced row into a compile error; otherwise a kind would silently be drawn with
// another kind's markings.
static_assert(InKindOrder(), "every mark's painters at the place of its mark");

}  // namespace

// PaintAnt calls this first, on the still empty sprite, so that legs, jaws and body cover what it
// draws. The mark is used directly as an index and must be one of the enumerators.
void PaintUnder(AntFrame& f, Pose pose, const Look& look) {
  if (const MarkPainter under = kMarkPainters[static_cast<std::size_t>(look.mark)].under)
    under(f, pose, look);
}

// PaintAnt calls this after the body, so markings may cover eyes and shine, and before the halo is
// added to the image. The same rule for the mark as in PaintUnder applies.
void PaintMarks(AntFrame& f, Pose pose, const Look& look) {
  kMarkPainters[static_cast<std::size_t>(look.mark)].over(f, pose, look);
}

}  // namespace art::ant_look
