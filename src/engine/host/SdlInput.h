// Turns the window library's events into the engine's input events (InputEvents.h), and keeps
// the game controllers open while they are attached. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/host/Overlay.h"
#include "engine/input/InputEvents.h"

union SDL_Event;
struct _SDL_GameController;

namespace tw::engine {

struct TranslatedInput {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  std::vector<TextEvent> texts;
  std::vector<PadEvent> pads;
  std::vector<WheelEvent> wheels;
  bool focusLost = false;
};

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Adds what `event` means to `out`. `windowWidth/Height` place touch fingers, which arrive
  // in 0..1 coordinates.
  void Translate(const SDL_Event& event, int windowWidth, int windowHeight, TranslatedInput& out);
  // Pointer-up and key-up for all that is held, e.g. when the window loses focus.
  void ReleaseAll(TranslatedInput& out);

  [[nodiscard]] static Key KeyFromName(std::string_view name);

 private:
  void OpenController(int deviceIndex, TranslatedInput& out);
  void CloseController(int instanceId, TranslatedInput& out);

  struct ControllerCloser {
    void operator()(_SDL_GameController* c) const;
  };
  std::map<int, std::unique_ptr<_SDL_GameController, ControllerCloser>> controllers_;
  std::map<long long, int> fingerIds_;  // SDL finger id → our pointer id (from 1)
  std::map<int, Vec2> heldPointers_;
  std::vector<Key> heldKeys_;
  bool mouseDown_ = false;
};

}  // namespace tw::engine
