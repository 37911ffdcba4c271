// Canvas: the root of a screen-space UI tree, drawn over everything that came before it. Root
// canvases are drawn and hit-tested by `sortingOrder` (higher on top); a canvas nested inside
// another joins its parent's order unless `overrideSorting` is set. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw::engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  // True when this canvas starts its own draw order (a root canvas or an override).
  [[nodiscard]] bool isRootCanvas() const;
  [[nodiscard]] int effectiveSortingOrder() const;

  // The window size in pixels that root canvases fill; the host sets it before each layout.
  static void SetScreenSize(Vec2 size);
  [[nodiscard]] static Vec2 ScreenSize();
};

}  // namespace tw::engine
