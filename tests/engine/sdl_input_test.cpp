// SDL events to the game's input: mouse and fingers through the letterbox, back key, quit.

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/input_translator.h"

namespace engine::sdl {
namespace {

// x and y are window points, not pixels, as SDL reports the mouse in a high-DPI window. The
// default which of 0 stands for a real mouse, while SDL_TOUCH_MOUSEID marks the events SDL makes
// up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// state is the mask of the buttons held during the motion, so 0 is a hover and SDL_BUTTON_LMASK a
// drag.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.state = state;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points. The fingers
// made here share one touchId, so only fingerId tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 7;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The keycode is left unknown, so a key made here can be recognised by its scancode alone. A
// repeat other than 0 marks the events the system sends while a key stays down.
SDL_Event Key(SDL_Scancode scancode, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDLK_UNKNOWN;
  event.key.repeat = repeat;
  return event;
}

using Kind = InputEvent::Kind;

TEST(SdlBackendInput, MouseMapsThroughHighDpiAndLetterbox) {
  InputTranslator input;
  // A 540 x 960 point window with twice as many pixels.
  input.SetSpace(540, 960, 1080, 1920);
  std::vector<InputEvent> out;
  input.Translate(MouseMotion(10, 10, 0), out);  // hovering is not touching
  input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), out);
  input.Translate(MouseMotion(0, 0, SDL_BUTTON_LMASK), out);
  input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 540, 960), out);
  input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), out);
  // The hover and the right button add nothing, which leaves the press, the move and the release.
  // The canvas is 720 x 1280 units with its origin in the middle and y pointing up, so the
  // window's corner (0, 0) is at (-360, 640).
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, Kind::Press);
  EXPECT_FLOAT_EQ(out[0].x, 0);
  EXPECT_FLOAT_EQ(out[0].y, 0);
  EXPECT_EQ(out[1].kind, Kind::Move);
  EXPECT_FLOAT_EQ(out[1].x, -360);
  EXPECT_FLOAT_EQ(out[1].y, 640);
  EXPECT_EQ(out[2].kind, Kind::Release);
  EXPECT_FLOAT_EQ(out[2].x, 360);
  EXPECT_FLOAT_EQ(out[2].y, -640);
  for (const InputEvent& e : out) EXPECT_EQ(e.pointer, 0);

  // Landscape: the canvas sits between bars, so a click on a bar lies off the canvas.
  input.SetSpace(960, 540, 960, 540);
  out.clear();
  input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 480, 270), out);
  input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 0), out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[0].x, 0);
  EXPECT_FLOAT_EQ(out[0].y, 0);
  // The scale is 540 / 1280, about 0.42 pixels per unit, so the canvas covers only x 328 to 632 of
  // the window. The release at x 100 comes out near -900: it is passed on as it is, neither
  // dropped nor clamped to the canvas edge.
  EXPECT_LT(out[1].x, -360);
  EXPECT_FLOAT_EQ(out[1].y, 640);
}

TEST(SdlBackendInput, FingersHaveTheirOwnPointersAndTouchMiceAreIgnored) {
  InputTranslator input;
  input.SetSpace(540, 960, 540, 960);
  std::vector<InputEvent> out;
  input.Translate(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), out);
  // SDL's mouse copy of the same touch.
  input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), out);
  input.Translate(MouseMotion(280, 480, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), out);
  input.Translate(Finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f), out);
  input.Translate(Finger(SDL_FINGERMOTION, 0, 0.75f, 0.5f), out);
  input.Translate(Finger(SDL_FINGERUP, 0, 0.75f, 0.5f), out);
  input.Translate(Finger(SDL_FINGERMOTION, 0, 0.8f, 0.5f), out);  // lifted already
  input.Translate(Finger(SDL_FINGERDOWN, 0, 1.0f, 1.0f), out);
  // Of the eight events, the two mouse copies and the motion after the lift add nothing.
  ASSERT_EQ(out.size(), 5u);
  const long long first = out[0].pointer;
  const long long second = out[1].pointer;
  // Pointer 0 belongs to the mouse, so a finger whose SDL id is also 0 needs another number.
  EXPECT_NE(first, 0) << "finger 0 is not the mouse";
  EXPECT_NE(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(out[0].kind, Kind::Press);
  EXPECT_FLOAT_EQ(out[0].x, 0);
  EXPECT_FLOAT_EQ(out[0].y, 0);
  EXPECT_FLOAT_EQ(out[1].x, -360);
  EXPECT_FLOAT_EQ(out[1].y, 640);
  EXPECT_EQ(out[2].kind, Kind::Move);
  EXPECT_EQ(out[2].pointer, first);
  // 0.75 of 540 points is 405, which is 135 right of the middle; at 0.75 points per unit that
  // makes 180.
  EXPECT_FLOAT_EQ(out[2].x, 180);
  EXPECT_EQ(out[3].kind, Kind::Release);
  EXPECT_EQ(out[3].pointer, first);
  EXPECT_EQ(out[4].kind, Kind::Press);
  EXPECT_NE(out[4].pointer, first) << "a new touch is a new pointer";
  EXPECT_FLOAT_EQ(out[4].x, 360);
  EXPECT_FLOAT_EQ(out[4].y, -640);
}

TEST(SdlBackendInput, BackKeysAndQuitting) {
  InputTranslator input;
  input.SetSpace(540, 960, 540, 960);
  std::vector<InputEvent> out;
  input.Translate(Key(SDL_SCANCODE_ESCAPE), out);
  input.Translate(Key(SDL_SCANCODE_ESCAPE, 1), out);  // held down
  input.Translate(Key(SDL_SCANCODE_AC_BACK), out);
  input.Translate(Key(SDL_SCANCODE_A), out);
  // Escape and the system's back key give the same kind. The repeat and the letter give nothing,
  // so holding the key down does not count as several presses.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::Escape);
  EXPECT_EQ(out[1].kind, Kind::Escape);

  out.clear();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_RESIZED;
  // SDL sends SDL_QUIT after its last window is asked to close, so one close can deliver both
  // events. They must come out as a single Quit, and the resize as nothing.
  input.Translate(resize, out);
  input.Translate(close, out);
  input.Translate(quit, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Quit);
}

TEST(SdlBackendInput, ArrowKeysAndTheWheelPan) {
  InputTranslator input;
  input.SetSpace(540, 960, 540, 960);
  std::vector<InputEvent> out;
  input.Translate(Key(SDL_SCANCODE_LEFT), out);
  input.Translate(Key(SDL_SCANCODE_LEFT, 1), out);  // the system's repeat adds nothing
  input.Translate(Key(SDL_SCANCODE_DOWN), out);
  input.Translate(Key(SDL_SCANCODE_LEFT, 0, SDL_KEYUP), out);
  input.Translate(Key(SDL_SCANCODE_B, 0, SDL_KEYUP), out);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling turns it round
  input.Translate(wheel, out);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Translate(focus, out);
  // No scancode is set, so the keypad plus can be recognised only by its keycode, the other way
  // round from the keys that Key() makes.
  SDL_Event plus{};
  plus.type = SDL_KEYDOWN;
  plus.key.keysym.sym = SDLK_KP_PLUS;
  input.Translate(plus, out);
  // The modifier state is global to SDL and not part of the wheel event, so it has to be set
  // before Translate. It is cleared afterwards, or wheel events in later tests of the same process
  // would still see Ctrl held.
  SDL_SetModState(KMOD_LCTRL);  // Ctrl with the wheel zooms about the mouse instead
  SDL_Event zoom = wheel;
  zoom.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  zoom.wheel.mouseX = 270;
  zoom.wheel.mouseY = 480;
  input.Translate(zoom, out);
  SDL_SetModState(KMOD_NONE);
  // In order: Left down, Down down, Left up, the wheel, four key releases for the lost focus, then
  // the zooms from plus and from Ctrl with the wheel. The release of B adds nothing, and all four
  // arrows are released although only Down was still held.
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out[8].kind, Kind::Zoom);
  EXPECT_FLOAT_EQ(out[8].amount, 1);
  EXPECT_EQ(out[9].kind, Kind::Zoom);
  EXPECT_FLOAT_EQ(out[9].amount, 2);
  EXPECT_NEAR(out[9].x, 0, 1);
  EXPECT_NEAR(out[9].y, 0, 1);
  EXPECT_EQ(out[0].kind, Kind::KeyDown);
  EXPECT_EQ(out[0].pointer, static_cast<long long>(PanKey::Left));
  EXPECT_EQ(out[1].kind, Kind::KeyDown);
  EXPECT_EQ(out[1].pointer, static_cast<long long>(PanKey::Down));
  EXPECT_EQ(out[2].kind, Kind::KeyUp);
  EXPECT_EQ(out[2].pointer, static_cast<long long>(PanKey::Left));
  EXPECT_EQ(out[3].kind, Kind::Wheel);
  EXPECT_FLOAT_EQ(out[3].y, -2);
  // Losing the focus lets every arrow go, since its release would go to another window.
  for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(out[i].kind, Kind::KeyUp);
}

}  // namespace
}  // namespace engine::sdl
