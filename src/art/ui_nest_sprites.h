#pragma once
// The nest's interface sprites, painted into the interface collection after the shared ones:
// menu and command icons, the speed and pin icons, the status bar's day and level icons and
// the badge of a cell no ant can reach.

#include <vector>

#include "art/art.h"
#include "art/painter.h"

namespace art::ui_sprite {

inline constexpr int kIconRole = kCount + 0;           // a scroll of duties
inline constexpr int kIconHatch = kCount + 1;          // an egg
inline constexpr int kIconLibrary = kCount + 2;        // an open book
inline constexpr int kIconBuild = kCount + 3;          // a hammer
inline constexpr int kIconMap = kCount + 4;            // a folded map with its mark
inline constexpr int kIconDig = kCount + 5;            // a pick
inline constexpr int kIconFill = kCount + 6;           // soil poured into a hole
inline constexpr int kIconReset = kCount + 7;          // an undo arrow
inline constexpr int kIconMove = kCount + 8;           // a flag to walk to
inline constexpr int kIconFocus = kCount + 9;          // a sight that picks ants
inline constexpr int kIconDouble = kCount + 10;        // double speed
inline constexpr int kIconClose = kCount + 11;         // a cross
inline constexpr int kIconDay = kCount + 12;           // the sun
inline constexpr int kIconLevel = kCount + 13;         // a rising chevron
inline constexpr int kIconPin = kCount + 14;           // a pin: stay here
inline constexpr int kIconUnpin = kCount + 15;         // a struck-out pin: move again
inline constexpr int kBadgeUnreachable = kCount + 16;  // red no-way sign
// What the nest shows as things happen (white bodies, tinted where drawn).
inline constexpr int kEdgeArrow = kCount + 17;  // an arrow pointing right, to what lies off view
inline constexpr int kDropArrow = kCount + 18;  // a thick arrow pointing down: enemies drop here
inline constexpr int kSparkle = kCount + 19;    // a burst of light: an ant hatches or forms
inline constexpr int kGrave = kCount + 20;      // a small grave stone: an ant died here
// The goals: the ring that points the way, a done goal's tick, a goal still open, and the
// checklist's button icon.
inline constexpr int kGoalRing = kCount + 21;   // a bright ring, round a button or a cell
inline constexpr int kGoalTick = kCount + 22;   // a green disc with a white tick
inline constexpr int kGoalOpen = kCount + 23;   // an empty round box
inline constexpr int kIconGoals = kCount + 24;  // a clipboard with ticked lines
/// How many sprites the interface collection holds with the nest's.
inline constexpr int kNestCount = kCount + 25;

/// Adds the steps that paint the nest's event sprites (kEdgeArrow to kIconGoals) to those of the
/// interface collection.
void PaintNestEventSprites(std::vector<PaintStep>& steps);

}  // namespace art::ui_sprite
