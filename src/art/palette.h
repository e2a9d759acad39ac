#pragma once
// The colours every collection shares: the same ink outlines, cream highlights and gold, so the
// world and the interface read as one painting. Light falls from the upper left everywhere.

#include "engine/render.h"

namespace art::palette {

/// The dark brown outline of icons and marks.
inline constexpr engine::Color kInk{58, 36, 22, 255};
/// The light face of icons drawn on buttons and marks.
inline constexpr engine::Color kCream{255, 244, 220, 255};
/// Light wood (handles, frames).
inline constexpr engine::Color kWoodLight{184, 136, 88, 255};
/// Dark wood.
inline constexpr engine::Color kWoodDark{138, 94, 58, 255};
/// Steel of tools.
inline constexpr engine::Color kSteel{200, 206, 214, 255};
/// Packed earth, the soil cell's own colour.
inline constexpr engine::Color kSoil{124, 84, 52, 255};
/// An open tunnel.
inline constexpr engine::Color kTunnel{48, 32, 22, 255};
/// The dig mark's warning yellow and the fill mark's water blue.
inline constexpr engine::Color kDigMark{255, 200, 36, 255};
inline constexpr engine::Color kFillMark{70, 196, 255, 255};

/// The soft light rim round every figure of the nest (ants, food, buildings), see Halo().
inline constexpr engine::Color kHalo{255, 236, 200, 90};

/// The warmer, redder rim for the nest's enemies, so a foe is told from an ant at a glance.
inline constexpr engine::Color kFoeHalo{255, 110, 90, 110};

// A warning written on a light panel: a party weaker than its target, a place that cannot be
// built on.
inline constexpr engine::Color kWarningInk{176, 30, 24, 255};

}  // namespace art::palette
