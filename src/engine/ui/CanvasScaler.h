// CanvasScaler: on a root canvas, turns reference units into pixels. Scaled with the screen, a
// 1136 x 640 layout keeps its proportions; `matchWidthOrHeight` 0 follows the width, 1 the
// height, in between a logarithmic blend, so layouts hold from 4:3 to 21:9. `expand` instead
// keeps the whole reference area on screen, whichever side limits it. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw::engine {

class CanvasScaler : public Component {
 public:
  enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
  Mode mode = Mode::ScaleWithScreenSize;
  float matchWidthOrHeight = 0.5f;
  // ScaleWithScreenSize only: the reference area fits the screen, with bars on the longer side.
  bool expand = false;
  float scaleFactor = 1;  // ConstantPixelSize only
  // On a screen wider than the reference the blend would make the reference taller than the
  // screen (at 21:9 a 640-unit dialog would be cut at top and bottom): the scale stays at most
  // the height's, so whatever fits the reference's height fits the screen.
  bool fitReferenceHeight = true;

  [[nodiscard]] Vec2 referenceResolution() const { return reference_; }
  // The play scene changes this at run time.
  void SetReferenceResolution(Vec2 reference);

  // Pixels per reference unit on a screen of this size.
  [[nodiscard]] float ScaleFor(Vec2 screenSize) const;

 private:
  Vec2 reference_{1136, 640};
};

}  // namespace tw::engine
