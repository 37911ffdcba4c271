// Overlay: something the device shows above the app's UI, such as the in-app browser or the
// immediate-mode bar drawn over it. The host offers input to overlays first, topmost first, and
// draws them after the UI, in the order they were added. Main thread only.
#pragma once

#include <vector>

#include "engine/input/InputEvents.h"

namespace tw::engine {

class Renderer;

// A wheel turn at the pointer's place; `lines` > 0 scrolls towards the top of a page.
struct WheelEvent {
  Vec2 position;
  float lines = 0;
};

class Overlay {
 public:
  virtual ~Overlay();

  // Each returns true when the overlay took the event, so nothing below sees it.
  virtual bool HandlePointer(const PointerEvent& event) = 0;
  virtual bool HandleWheel(const WheelEvent&) { return false; }
  virtual bool HandleKey(const KeyEvent&) { return false; }
  virtual bool HandlePad(const PadEvent&) { return false; }
  // Advances loading and animation once a frame, before drawing.
  virtual void Update() {}
  virtual void Draw(Renderer& renderer) = 0;

  // An overlay takes part from Show until Hide or its destruction.
  void Show();
  void Hide();
  [[nodiscard]] bool shown() const;

  [[nodiscard]] static const std::vector<Overlay*>& All();
};

}  // namespace tw::engine
