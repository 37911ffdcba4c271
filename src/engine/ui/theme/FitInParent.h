// FitInParent: scales a centred object (a dialog panel) down, never up, so that it stays inside
// its parent with a margin, whatever the screen's shape. With `cover` it scales the object up or
// down until it covers the whole parent instead (a backdrop picture, cropped at its edges). It
// reads the rectangles of the last layout, so a change shows from the next frame. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw::engine {

class FitInParent : public Component {
 public:
  float margin = 16;  // reference units kept free on every side
  bool cover = false;

  // Applies the fit now from the last layout's rectangles; true when the scale changed.
  bool Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  float fit_ = 1;
};

}  // namespace tw::engine
