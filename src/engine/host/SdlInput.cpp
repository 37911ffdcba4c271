/*
 * Turns SDL events into the engine's own key, text, pointer, wheel and pad events, appended to the
 * caller's TranslatedInput in the order they arrive. Between calls it remembers which keys and
 * pointers are down, which small id each finger has and which controllers are open. When the
 * window loses focus, that memory is used to cancel the pointers and release the keys, since their
 * real endings may go to another window. Controllers stay open through this and are closed on
 * removal or with the object.
 */
#include "engine/host/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace tw::engine {

namespace {

Key TranslateKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_z:
      return Key::Z;
    case SDLK_x:
      return Key::X;
    case SDLK_c:
      return Key::C;
    case SDLK_a:
      return Key::A;
    case SDLK_s:
      return Key::S;
    case SDLK_d:
      return Key::D;
    case SDLK_q:
      return Key::Q;
    case SDLK_w:
      return Key::W;
    case SDLK_e:
      return Key::E;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    default:
      // Relies on the digits being consecutive in both enums: SDLK_5 is 5 past SDLK_0, which gives
      // Digit0 + 5.
      if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
      // SDL numbers the keypad 1 to 9 and then 0, so the range starts at Digit1 (keypad 3 is
      // Digit1 + 2) and zero needs its own test.
      if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
      if (code == SDLK_KP_0) return Key::Digit0;
      return Key::Other;
  }
}

PadButton TranslateButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    // Buttons without a case of their own share this value and cannot be told apart later.
    default:
      return PadButton::Misc;
  }
}

PadAxis TranslateAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    default:
      return PadAxis::RightTrigger;
  }
}

}  // namespace

void SdlInput::ControllerCloser::operator()(_SDL_GameController* c) const {
  SDL_GameControllerClose(c);
}

SdlInput::SdlInput() = default;
SdlInput::~SdlInput() = default;

// The copy gives SDL a terminated string, which a string_view need not be. "Back" is accepted as
// another name for Escape, and a key that SDL knows but TranslateKey does not handle still yields
// Other.
Key SdlInput::KeyFromName(std::string_view name) {
  std::string n(name);
  SDL_Keycode code = SDL_GetKeyFromName(n.c_str());
  if (n == "Escape" || n == "Back") code = SDLK_ESCAPE;
  return code == SDLK_UNKNOWN ? Key::Other : TranslateKey(code);
}

void SdlInput::OpenController(int deviceIndex, TranslatedInput& out) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  // The device index is only a place in SDL's current list and can shift as pads come and go; the
  // instance id stays with the pad while it is connected and is what its later events carry.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL counts opens of the same pad, so this close gives back only the extra one and the stored
  // handle stays valid. No second Added event is sent.
  if (controllers_.contains(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  controllers_.emplace(id, std::unique_ptr<_SDL_GameController, ControllerCloser>(c));
  PadEvent e;
  e.kind = PadEvent::Kind::Added;
  e.deviceId = id;
  const char* name = SDL_GameControllerName(c);
  e.name = name ? name : "Game Controller";
  e.recognised = SDL_GameControllerGetType(c) != SDL_CONTROLLER_TYPE_UNKNOWN ||
                 SDL_GameControllerMapping(c) != nullptr;
  out.pads.push_back(e);
}

void SdlInput::CloseController(int instanceId, TranslatedInput& out) {
  // Erasing the entry also closes the pad through its deleter. An id that was never opened here
  // erases nothing and reports nothing.
  if (controllers_.erase(instanceId) == 0) return;
  PadEvent e;
  e.kind = PadEvent::Kind::Removed;
  e.deviceId = instanceId;
  out.pads.push_back(e);
}

void SdlInput::Translate(const SDL_Event& ev, int windowWidth, int windowHeight,
                         TranslatedInput& out) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key = TranslateKey(ev.key.keysym.sym);
      bool down = ev.type == SDL_KEYDOWN;
      // Repeats are passed on below but not recorded again, so a key held for a while is still
      // released once on focus loss.
      if (down && !ev.key.repeat) heldKeys_.push_back(key);
      if (!down) std::erase(heldKeys_, key);
      out.keys.push_back({key, down, ev.key.repeat != 0});
      break;
    }
    case SDL_TEXTINPUT:
      out.texts.push_back({ev.text.text});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; the copies the window library makes are dropped.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      // The mouse is always pointer 0; finger ids start at 1, so the two cannot collide.
      mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
      out.pointers.push_back({0,
                              mouseDown_ ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                              {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}});
      if (mouseDown_)
        heldPointers_[0] = out.pointers.back().position;
      else
        heldPointers_.erase(0);
      break;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      // The turn is placed where SDL last saw the mouse, in window coordinates.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float lines = ev.wheel.preciseY;
      // A flipped device reports the opposite sign, so negating it keeps one meaning for `lines`.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
      out.wheels.push_back({{static_cast<float>(x), static_cast<float>(y)}, lines});
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      out.pointers.push_back({0,
                              PointerEvent::Phase::Move,
                              {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}});
      // Moves without a pressed button are reported too, but only a pressed mouse is recorded as
      // something to cancel.
      if (mouseDown_) heldPointers_[0] = out.pointers.back().position;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      long long key = static_cast<long long>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN && !fingerIds_.contains(key)) {
        // The new id is one above the highest in use: with 1 and 2 down, lifting 1 makes the next
        // finger 3, not 1. Numbering restarts at 1 once no finger is left.
        int next = 1;
        for (auto& [k, id] : fingerIds_) next = std::max(next, id + 1);
        fingerIds_[key] = next;
      }
      auto it = fingerIds_.find(key);
      // A finger without an id, such as one still moving after ReleaseAll cleared the table, is
      // ignored until it touches down again.
      if (it == fingerIds_.end()) break;
      // SDL gives finger positions as fractions of the window: x = 0.5 in a window 1136 wide
      // becomes 568.
      Vec2 p{ev.tfinger.x * static_cast<float>(windowWidth),
             ev.tfinger.y * static_cast<float>(windowHeight)};
      auto phase = ev.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                   : ev.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                             : PointerEvent::Phase::Move;
      PointerEvent finger{it->second, phase, p};
      finger.pressure = std::clamp(ev.tfinger.pressure, 0.0f, 1.0f);
      finger.reportsPressure = true;
      out.pointers.push_back(finger);
      if (phase == PointerEvent::Phase::Up) {
        // The id is read through `it` before the next line erases that entry and invalidates it.
        heldPointers_.erase(it->second);
        fingerIds_.erase(it);
      } else {
        heldPointers_[it->second] = p;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad `which` is a device index, but for a removed one it is the instance id,
      // hence the different parameters.
      OpenController(ev.cdevice.which, out);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(ev.cdevice.which, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadEvent e;
      e.kind = PadEvent::Kind::Button;
      e.deviceId = ev.cbutton.which;
      e.button = TranslateButton(ev.cbutton.button);
      e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      out.pads.push_back(e);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      PadEvent e;
      e.kind = PadEvent::Kind::Axis;
      e.deviceId = ev.caxis.which;
      e.axis = TranslateAxis(ev.caxis.axis);
      // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and is
      // clamped.
      e.value = std::clamp(static_cast<float>(ev.caxis.value) / 32767.f, -1.f, 1.f);
      out.pads.push_back(e);
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focusLost = true;
        ReleaseAll(out);
      }
      break;
    default:
      break;
  }
}

// Ends everything held: each pointer gets a Cancel at its last known position and each recorded
// key an up event that is not a repeat. The records are emptied as well, so a second call in a row
// adds nothing.
void SdlInput::ReleaseAll(TranslatedInput& out) {
  for (auto& [id, pos] : heldPointers_)
    out.pointers.push_back({id, PointerEvent::Phase::Cancel, pos});
  heldPointers_.clear();
  fingerIds_.clear();
  mouseDown_ = false;
  for (Key k : heldKeys_) out.keys.push_back({k, false, false});
  heldKeys_.clear();
}

}  // namespace tw::engine
