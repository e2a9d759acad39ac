#pragma once
// The pictures of the settings and the stick: the stick, its knob, the language tick, the music
// and effect icons and the how-to-play card's arrow, painted on first use.

#include "engine/runtime.h"

namespace ui {

/// Name of the collection that holds the stick, its knob and the settings icons.
inline constexpr const char* kPartsCollection = "ui_parts";
namespace parts_sprite {
inline constexpr int kStick = 0;   // the stick's round base, 256 x 256
inline constexpr int kKnob = 1;    // the knob, 128 x 128
inline constexpr int kTick = 2;    // the mark of the chosen language, 64 x 64
inline constexpr int kMusic = 3;   // a note, 64 x 64
inline constexpr int kEffect = 4;  // a speaker, 64 x 64
inline constexpr int kArrow = 5;   // an arrow to the right, from one step to the next, 64 x 64
inline constexpr int kCount = 6;
}  // namespace parts_sprite

/// Paints the parts' pictures (once per process).
engine::SpriteCollection PaintParts();
/// The parts' collection index in this runtime, registering it the first time.
int PartsCollection(engine::Runtime& runtime);

}  // namespace ui
