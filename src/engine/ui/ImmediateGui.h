// ImmediateGui: labels and buttons placed in screen rectangles by a pass function that runs once
// for each pointer event and once for each drawing, as the in-app browser's top bar needs. A
// button reports a click when a press that began on it ends on it. It is an overlay: shown, it
// lies above the UI and takes the presses that land on one of its controls. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/host/Overlay.h"

namespace tw::engine {

class Texture;

struct GuiStyle {
  std::shared_ptr<Texture> normal;   // background; none draws nothing
  std::shared_ptr<Texture> pressed;  // background while pressed; none keeps `normal`
  Color textColor = Color::White();
  int fontSize = 16;  // pixels
  bool centred = true;
};

class ImmediateGui : public Overlay {
 public:
  // Runs the controls; set by the owner.
  std::function<void(ImmediateGui&)> onGUI;

  void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
  // True once, for the event that completes a click. A disabled button is drawn dimmed and
  // takes no presses.
  bool Button(const Rect& rect, std::string_view text, const GuiStyle& style, bool enabled = true);

  bool HandlePointer(const PointerEvent& event) override;
  void Draw(Renderer& renderer) override;

 private:
  void Run();
  void Paint(const Rect& rect, std::string_view text, const GuiStyle& style, bool pressed,
             bool enabled);

  Renderer* renderer_ = nullptr;         // set while drawing
  const PointerEvent* event_ = nullptr;  // set while handling a pointer
  bool used_ = false;                    // the event met a control
  int next_ = 0;                         // the id of the next control of this pass
  int hot_ = -1;                         // the pressed control
  int pointer_ = -1;                     // the pointer that pressed it
};

}  // namespace tw::engine
