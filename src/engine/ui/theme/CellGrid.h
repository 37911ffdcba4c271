// CellGrid: equal cells in a fixed number of columns, like the plain grid, except that a last row
// that is not full is centred, as a menu of five buttons wants. Hidden children give up their
// cells. Main thread only.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace tw::engine {

class CellGrid : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  int columns = 1;

  void Arrange(Vec2 size) override;
  [[nodiscard]] Vec2 PreferredSize() const override;
};

}  // namespace tw::engine
