// Layout groups place their active children in a row, a column or a grid, during the layout
// pass, before the children compute their rectangles. Child sizes come from each child's
// `sizeDelta` unless the group controls them. Sizes are in reference units. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace tw::engine {

class Object;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // The group sets the children's size along each axis (to fill, shared equally).
  bool childControlWidth = false;
  bool childControlHeight = false;
  // The group resizes its own object to fit the children (as a scroll view's content does).
  bool fitWidth = false;
  bool fitHeight = false;

  // Called by the layout pass: `size` is the group's own size in reference units. Sets the
  // children's rectangles (top-left anchored).
  virtual void Arrange(Vec2 size) = 0;
  // The size the children need, for fitting.
  [[nodiscard]] virtual Vec2 PreferredSize() const = 0;

 protected:
  // Alignment as fractions (0 left/top, 0.5 centre, 1 right/bottom).
  [[nodiscard]] Vec2 AlignmentFraction() const;
  // Places `child` with its top-left corner at `topLeft` (units from the group's top-left).
  static void Place(Object& child, Vec2 topLeft, Vec2 size);
};

// A row (horizontal) or column (vertical) of children.
class LinearLayout : public LayoutGroup {
 public:
  void Arrange(Vec2 size) override;
  [[nodiscard]] Vec2 PreferredSize() const override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(true) {}
};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  // 0: as many columns as fit the width.
  int fixedColumnCount = 0;

  void Arrange(Vec2 size) override;
  [[nodiscard]] Vec2 PreferredSize() const override;

 private:
  [[nodiscard]] int Columns(float width) const;
};

}  // namespace tw::engine
