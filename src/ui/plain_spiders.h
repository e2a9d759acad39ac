#pragma once
// The "plain spiders" setting: players who fear spiders see the nest's spiders drawn as a
// plain beetle. Only the picture changes; the spider keeps its kind, strength and saved record.

#include <cstdint>

#include "engine/runtime.h"

namespace ui {

/// Stored under this key: 1 draws spiders as beetles, 0 or missing draws them as spiders.
inline constexpr const char* kPlainSpidersKey = "PlainSpiders";
/// The spider's first picture in the enemy collection (its kind's value).
inline constexpr int kSpiderSprite = 6;
/// The beetle's first picture: its two idle frames and its attack frame follow the three kinds.
inline constexpr int kPlainSpiderSprite = 9;

/// Whether the store asks for plain spiders.
bool PlainSpidersOn(const engine::Runtime& runtime);

/// The first of the three pictures an enemy of the kind whose first picture is `kindSprite`
/// is drawn with: the beetle's for a spider while the setting is on, else the kind's own.
int EnemyFigureSprite(const engine::Runtime& runtime, int kindSprite);

}  // namespace ui
