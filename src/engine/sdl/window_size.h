#pragma once
// The size a desktop window opens at: as tall as the display lets a portrait 9:16 game be, or
// the size the player left it at.

#include <optional>

namespace engine::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};

/// The size a window opens at when no display can be asked (the canvas at three quarters).
inline constexpr WindowSize kFallbackWindowSize{540, 960};
/// No window opens smaller than this, however small the room: the game stays usable.
inline constexpr WindowSize kLeastWindowSize{180, 320};

/// The window's size at opening, in a room of `room` (the display's usable area less the
/// window's frame): the size the player left it at when there is one, shrunk to the room with
/// its shape kept if the display is smaller now; otherwise the largest 9:16 size that fits the
/// room. A room of no size gives kFallbackWindowSize.
WindowSize OpeningWindowSize(WindowSize room, std::optional<WindowSize> remembered);

}  // namespace engine::sdl
