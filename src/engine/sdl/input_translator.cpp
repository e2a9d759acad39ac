/*
 * Each SDL event goes through one switch that appends nothing, one event or several to the
 * caller's vector. Mouse positions are scaled from points to pixels and touches from fractions to
 * pixels, and both then pass through the letterbox, so SetSpace has to run before Translate and
 * again after a change of window size. Between events the translator remembers whether a left
 * press is open and which pointer number each touching finger holds; moves and releases that match
 * no press are dropped.
 */
#include "engine/sdl/input_translator.h"

namespace engine::sdl {
namespace {

// Zero means "not a pan key", so no PanKey may have that value. The focus-loss branch of Translate
// also counts on the four values being 1 to 4.
long long PanKeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT:
      return static_cast<long long>(PanKey::Left);
    case SDL_SCANCODE_RIGHT:
      return static_cast<long long>(PanKey::Right);
    case SDL_SCANCODE_UP:
      return static_cast<long long>(PanKey::Up);
    case SDL_SCANCODE_DOWN:
      return static_cast<long long>(PanKey::Down);
    default:
      return 0;
  }
}

// This goes by keycode, not scancode, because plus and minus sit on different physical keys from
// layout to layout. The result is the signed number of zoom steps, 0 for other keys.
float ZoomKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + without Shift on most keyboards
    case SDLK_KP_PLUS:
      return 1;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

void InputTranslator::SetSpace(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // A window of 540 points with 1080 pixels of output gives a factor of 2, so a click at x 270
  // lands on pixel 540. A zero size falls back to 1 to avoid the division.
  pointsToPixelsX_ = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1.0f;
  pointsToPixelsY_ = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1.0f;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  box_ = Letterbox::Fit(pixelWidth, pixelHeight);
}

Point InputTranslator::FromWindow(float x, float y) const {
  return box_.ToCanvas(x * pointsToPixelsX_, y * pointsToPixelsY_);
}

Point InputTranslator::FromTouch(float x, float y) const {
  // Fractions scale by the pixel size directly, without the points factor: 0.5 of 1080 pixels is
  // pixel 540.
  return box_.ToCanvas(x * static_cast<float>(pixelWidth_), y * static_cast<float>(pixelHeight_));
}

void InputTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  auto emit = [&](InputEvent::Kind kind, Point at, long long pointer) {
    out.push_back(InputEvent{kind, at.x, at.y, pointer});
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as finger events; SDL's mouse copies of them would double every tap.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      emit(InputEvent::Kind::Press, FromWindow(event.button.x, event.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      // Both tests matter: the flag rejects drags whose press was not seen here, and SDL's button
      // state rejects moves after a release that never arrived.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ ||
          (event.motion.state & SDL_BUTTON_LMASK) == 0)
        break;
      emit(InputEvent::Kind::Move, FromWindow(event.motion.x, event.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        break;
      mouseDown_ = false;
      emit(InputEvent::Kind::Release, FromWindow(event.button.x, event.button.y), 0);
      break;
    case SDL_FINGERDOWN: {
      // The device id is part of the key, so equal finger ids on two touch devices stay apart.
      const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
      const long long pointer = nextPointer_++;
      fingers_[key] = pointer;
      emit(InputEvent::Kind::Press, FromTouch(event.tfinger.x, event.tfinger.y), pointer);
      break;
    }
    case SDL_FINGERMOTION: {
      const auto it = fingers_.find({event.tfinger.touchId, event.tfinger.fingerId});
      if (it == fingers_.end()) break;
      emit(InputEvent::Kind::Move, FromTouch(event.tfinger.x, event.tfinger.y), it->second);
      break;
    }
    case SDL_FINGERUP: {
      const auto it = fingers_.find({event.tfinger.touchId, event.tfinger.fingerId});
      if (it == fingers_.end()) break;
      emit(InputEvent::Kind::Release, FromTouch(event.tfinger.x, event.tfinger.y), it->second);
      // The entry goes only after the emit, which still reads the pointer number through the
      // iterator.
      fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, so holding a key gives one KeyDown or one zoom step.
      if (event.key.repeat != 0) break;
      // The first match wins, and a key's number travels in the pointer field. Function keys are
      // numbered from 1: F5 gives SDLK_F5 - SDLK_F1 + 1 = 5.
      if (const long long key = PanKeyOf(event.key.keysym.scancode); key != 0)
        emit(InputEvent::Kind::KeyDown, {}, key);
      else if (const float steps = ZoomKeyOf(event.key.keysym.sym); steps != 0)
        out.push_back(InputEvent{InputEvent::Kind::Zoom, 0, 0, 0, steps});
      else if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
               event.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
               event.key.keysym.sym == SDLK_AC_BACK)
        emit(InputEvent::Kind::Escape, {}, 0);
      else if (event.key.keysym.sym >= SDLK_F1 && event.key.keysym.sym <= SDLK_F12)
        emit(InputEvent::Kind::FunctionKey, {}, event.key.keysym.sym - SDLK_F1 + 1);
      break;
    case SDL_KEYUP:
      if (const long long key = PanKeyOf(event.key.keysym.scancode); key != 0)
        emit(InputEvent::Kind::KeyUp, {}, key);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reports reversed amounts for a flipped wheel; the sign undoes that, so one direction
      // means the same on both settings.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // With Ctrl held the wheel zooms about the mouse, as in most programs that show a map.
      if ((SDL_GetModState() & KMOD_CTRL) != 0) {
        const Point at = FromWindow(static_cast<float>(event.wheel.mouseX),
                                    static_cast<float>(event.wheel.mouseY));
        out.push_back(
            InputEvent{InputEvent::Kind::Zoom, at.x, at.y, 0, event.wheel.preciseY * flip});
        break;
      }
      // Here x and y hold scroll amounts, not a position, so they skip the canvas mapping.
      out.push_back(InputEvent{InputEvent::Kind::Wheel, event.wheel.preciseX * flip,
                               event.wheel.preciseY * flip, 0});
      break;
    }
    case SDL_WINDOWEVENT:
      // All four pan keys are released whether held or not, so the receiver has to accept a KeyUp
      // for a key that is not down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A key let go in another window never reaches us: stop panning.
        for (long long key = 1; key <= 4; ++key) emit(InputEvent::Kind::KeyUp, {}, key);
        break;
      }
      if (event.window.event != SDL_WINDOWEVENT_CLOSE) break;
      [[fallthrough]];
    case SDL_QUIT:
      // Closing the last window brings both events; one quit is enough.
      if (out.empty() || out.back().kind != InputEvent::Kind::Quit)
        emit(InputEvent::Kind::Quit, {}, 0);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
