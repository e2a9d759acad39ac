/*
 * Picks a window's opening size by scaling a shape into the room with Fit, then raising each side
 * to the least size.
 */
#include "engine/sdl/window_size.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// The largest size of the given shape (width over height) within the room.
WindowSize Fit(WindowSize room, double shape) {
  // Height leads and width follows; only when that is too wide does width lead. A 1920x1040 room
  // at 9:16 gives 585x1040.
  int height = room.height;
  int width = static_cast<int>(std::floor(height * shape));
  if (width > room.width) {
    width = room.width;
    height = static_cast<int>(std::floor(width / shape));
  }
  return {width, height};
}

}  // namespace

WindowSize OpeningWindowSize(WindowSize room, std::optional<WindowSize> remembered) {
  if (room.width <= 0 || room.height <= 0) return remembered.value_or(kFallbackWindowSize);
  room.width = std::max(room.width, kLeastWindowSize.width);
  room.height = std::max(room.height, kLeastWindowSize.height);
  WindowSize size = Fit(room, 9.0 / 16.0);
  if (remembered && remembered->width > 0 && remembered->height > 0) {
    size = *remembered;
    if (size.width > room.width || size.height > room.height)
      size = Fit(room, static_cast<double>(size.width) / size.height);
  }
  // A shrunk wide shape can fall below the least height: 2000x400 in a 1000x800 room becomes
  // 1000x200, then 1000x320, losing its shape.
  size.width = std::max(size.width, kLeastWindowSize.width);
  size.height = std::max(size.height, kLeastWindowSize.height);
  return size;
}

}  // namespace engine::sdl
