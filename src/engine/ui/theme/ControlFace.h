// ControlFace: makes a control's content follow its art. The pressed button sprite shows the face
// pushed down onto its lip, so the label and icon drop with it; a disabled control dims its
// content; controls whose art has no selected sprite (toggles, sliders) show the cyan selection
// frame while the pad or keyboard has them selected. A face can be pinned to one state for good
// (the showcase, a tutorial's pointer), which shows that state whatever the pointer does.
// Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

class Selectable;
class Graphic;

class ControlFace : public Component {
 public:
  // Units the content sits above the rectangle's centre, normally and while pressed.
  float restOffset = 0;
  float pressedOffset = 0;

  void AddContent(Object& content, Graphic* graphic);
  // Shown only in the selected state, around the frame's parent.
  void SetSelectionFrame(Object& frame);
  // The control draws its own selection ring.
  [[nodiscard]] bool marksSelection() const { return static_cast<bool>(frame_); }
  // Shows `state` for good, through the button's own sprites; none goes back to the live state.
  void Pin(std::optional<WidgetState> state);
  [[nodiscard]] std::optional<WidgetState> pinned() const { return pinned_; }
  // The state shown now.
  [[nodiscard]] WidgetState shown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  struct Content {
    Ref<Object> object;
    Ref<Graphic> graphic;
    float baseY;
  };
  std::vector<Content> content_;
  Ref<Object> frame_;
  std::optional<WidgetState> pinned_;
  std::optional<WidgetState> applied_;
};

}  // namespace tw::engine
