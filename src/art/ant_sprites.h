#pragma once
// Indices in the ant sprite collection beyond the kinds' own three sprites each.

namespace art::ant_sprite {

/// The empty slot of the selection panel (the first index after the 29 kinds).
inline constexpr int kBlank = 87;
/// The pin shown over a pinned ant.
inline constexpr int kPinned = 88;
/// The selection marker that bobs above a selected ant.
inline constexpr int kChoice = 89;
/// The hit-point bar's fill, stretched to the hit points.
inline constexpr int kHpBar = 90;
/// The hit-point bar's background.
inline constexpr int kHpBack = 91;
/// How many sprites the collection holds.
inline constexpr int kCount = 92;

}  // namespace art::ant_sprite
