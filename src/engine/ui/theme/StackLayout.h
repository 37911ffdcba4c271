// StackLayout: a row or column that, unlike the plain linear layouts, leaves alone the children
// marked FreePlacement (a dialog's title ribbon, its close button, a badge), which keep their own
// anchors. Children keep the sizes they were given; each is centred across the stack. Main thread
// only.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace tw::engine {

// Marks an object that its parent's stack must not move.
class FreePlacement : public Component {};

class StackLayout : public LayoutGroup {
 public:
  explicit StackLayout(bool vertical = true) : vertical_(vertical) {}

  void Arrange(Vec2 size) override;
  [[nodiscard]] Vec2 PreferredSize() const override;
  [[nodiscard]] bool vertical() const { return vertical_; }

 private:
  bool vertical_;
};

}  // namespace tw::engine
