// Device input as the window delivers it, free of any windowing library's types.
// The host turns window events into these and hands them to the event system (pointers) and the
// controller layer (keys and pads). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace tw::engine {

// One finger. The mouse is finger 0; touch fingers get ids from 1.
struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel };
  int id = 0;
  Phase phase = Phase::Down;
  Vec2 position;  // window pixels, y down
  // How hard a touch presses, 0..1 as the screen reports it; 1 for the mouse and for screens
  // that report no pressure.
  float pressure = 1;
  bool reportsPressure = false;
};

// Keys that the app uses; everything else arrives as Other.
enum class Key {
  Other,
  Up,
  Down,
  Left,
  Right,
  Z,
  X,
  C,
  A,
  S,
  D,
  Q,
  W,
  E,
  Enter,
  Space,
  Escape,  // the back key
  Tab,
  Backspace,
  Delete,
  Home,
  End,
  LeftShift,
  RightShift,
  // The digit keys, from the top row or the number pad alike.
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};

struct KeyEvent {
  Key key = Key::Other;
  bool down = true;
  bool repeat = false;
};

// Text typed into a focused input field, UTF-8.
struct TextEvent {
  std::string text;
};

// The standard pad layout: face buttons by position (south, east, west, north).
enum class PadButton {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Misc,
  Count
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct PadEvent {
  enum class Kind { Added, Removed, Button, Axis };
  Kind kind = Kind::Button;
  int deviceId = 0;        // stable while the pad is connected
  std::string name;        // Added only
  bool recognised = true;  // Added only: the pad has a known standard layout
  PadButton button = PadButton::South;
  PadAxis axis = PadAxis::LeftX;
  bool down = false;
  float value = 0;  // axis value, -1..1 (triggers 0..1); vertical stick axes grow downwards
};

}  // namespace tw::engine
