/*
 * Lays the active children out row by row in equal cells and centres each row on its own width, so
 * a short last row sits in the middle. PreferredSize and Arrange count cells, columns and rows
 * alike, so the size asked for matches the block placed.
 */
#include "engine/ui/theme/CellGrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace tw::engine {

namespace {

std::vector<Object*> Cells(const Object& grid) {
  std::vector<Object*> out;
  for (auto& c : grid.children())
    if (c->activeSelf()) out.push_back(c.get());
  return out;
}

}  // namespace

Vec2 CellGrid::PreferredSize() const {
  const int n = static_cast<int>(Cells(object()).size());
  const int cols = std::max(1, std::min(columns, std::max(n, 1)));
  // Rounds up: 5 cells in 3 columns give (5 + 2) / 3 = 2 rows, and no cells give 0.
  const int rows = (n + cols - 1) / cols;
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * cellSpacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

void CellGrid::Arrange(Vec2 size) {
  const std::vector<Object*> cells = Cells(object());
  const int n = static_cast<int>(cells.size());
  if (n == 0) return;
  const int cols = std::max(1, std::min(columns, n));
  const int rows = (n + cols - 1) / cols;
  const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const float blockH = rows * cellSize.y + (rows - 1) * cellSpacing.y;
  const float top = padding.top + std::max(0.f, inner.y - blockH) * AlignmentFraction().y;
  for (int i = 0; i < n; ++i) {
    const int row = i / cols, col = i % cols;
    const int inRow = std::min(cols, n - row * cols);
    const float rowW = inRow * cellSize.x + (inRow - 1) * cellSpacing.x;
    // With 100-wide cells, no spacing and 300 inside, a last row of two is 200 wide and starts 50
    // past the padding.
    const float left = padding.left + (inner.x - rowW) * 0.5f;
    Place(*cells[i],
          {left + col * (cellSize.x + cellSpacing.x), top + row * (cellSize.y + cellSpacing.y)},
          cellSize);
  }
}

}  // namespace tw::engine
