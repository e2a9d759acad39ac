#pragma once
// Turns SDL's events into the runtime's input: presses, moves and releases in canvas units
// for the mouse (pointer 0) and each finger (its own pointer), the back key, and quitting.

#include <SDL2/SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/letterbox.h"

namespace engine::sdl {

class InputTranslator {
 public:
  /// Sets the window's size in points and its output in pixels (they differ on high-DPI
  /// screens); positions are mapped through the letterbox of the pixel size.
  void SetSpace(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Appends what one SDL event means to the game, if anything.
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  Point FromWindow(float x, float y) const;
  Point FromTouch(float x, float y) const;  // SDL gives fingers in 0..1 of the window

  float pointsToPixelsX_ = 1;
  float pointsToPixelsY_ = 1;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  Letterbox box_;
  bool mouseDown_ = false;
  // Fingers get ids from 1 up, never reused, so none clashes with the mouse.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, long long> fingers_;
  long long nextPointer_ = 1;
};

}  // namespace engine::sdl
