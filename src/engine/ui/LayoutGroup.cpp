/*
 * Works out where a group's active children go, measured from the group's top-left corner, and
 * lets Place turn that into anchored rectangles. Arrange sizes and positions the children within a
 * given size, while PreferredSize adds up the room they need and changes nothing. A linear layout
 * asks PreferredOf for each child's size, which calls PreferredSize on a nested fitting group, so
 * needs are gathered from the inside out. A grid gives its children one cell size instead.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"

namespace tw::engine {
namespace {

std::vector<Object*> ActiveChildren(const Object& o) {
  std::vector<Object*> out;
  for (auto& c : o.children())
    if (c->activeSelf()) out.push_back(c.get());
  return out;
}

// A child's size before the group touches it: a fitting group's needs, else its own size.
Vec2 PreferredOf(const Object& child) {
  // Only the fitted axes come from the nested group's needs: with `fitHeight` alone, a child 200
  // wide whose contents need a height of 80 counts as 200 by 80.
  if (auto* g = child.Get<LayoutGroup>(); g && g->enabled() && (g->fitWidth || g->fitHeight)) {
    Vec2 p = g->PreferredSize();
    return {g->fitWidth ? p.x : child.rect().sizeDelta.x,
            g->fitHeight ? p.y : child.rect().sizeDelta.y};
  }
  return child.rect().sizeDelta;
}

}  // namespace

Vec2 LayoutGroup::AlignmentFraction() const {
  return {AnchorFractionX(childAlignment), AnchorFractionY(childAlignment)};
}

void LayoutGroup::Place(Object& child, Vec2 topLeft, Vec2 size) {
  RectTransform& r = child.rect();
  // With both anchors on one point, `sizeDelta` is the full size. Anchored y runs upwards from the
  // top edge, hence the minus below: a 100 by 40 child with a centred pivot, placed at {10, 20},
  // gets {60, -40}.
  r.anchorMin = r.anchorMax = {0, 1};
  r.sizeDelta = size;
  // The pivot is kept, so animations that scale the child still scale about its own centre.
  r.anchoredPosition = {topLeft.x + r.pivot.x * size.x, -(topLeft.y + (1 - r.pivot.y) * size.y)};
}

void LinearLayout::Arrange(Vec2 size) {
  auto children = ActiveChildren(object());
  if (children.empty()) return;
  int n = static_cast<int>(children.size());
  Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  float innerMain = vertical_ ? inner.y : inner.x, innerCross = vertical_ ? inner.x : inner.y;
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  // What is left after the gaps, split equally: 320 with three children and a spacing of 10 gives
  // (320 - 20) / 3 = 100 each.
  float shared = (innerMain - spacing * (n - 1)) / n;
  std::vector<Vec2> sizes;
  float total = spacing * (n - 1);
  for (Object* c : children) {
    Vec2 p = PreferredOf(*c);
    float main = controlMain ? shared : (vertical_ ? p.y : p.x);
    float cross = controlCross ? innerCross : (vertical_ ? p.x : p.y);
    sizes.push_back(vertical_ ? Vec2{cross, main} : Vec2{main, cross});
    total += main;
  }
  Vec2 align = AlignmentFraction();
  // The room left over, times the alignment: 300 holding 210 leaves 90, so centred children start
  // at 45. It is negative when they do not fit, and centred ones then stick out equally at both
  // ends.
  float along = (innerMain - total) * (vertical_ ? align.y : align.x);
  for (int i = 0; i < n; ++i) {
    Vec2 s = sizes[i];
    float main = vertical_ ? s.y : s.x, cross = vertical_ ? s.x : s.y;
    float across = (innerCross - cross) * (vertical_ ? align.x : align.y);
    Vec2 topLeft = vertical_ ? Vec2{padding.left + across, padding.top + along}
                             : Vec2{padding.left + along, padding.top + across};
    Place(*children[i], topLeft, s);
    along += main + spacing;
  }
}

Vec2 LinearLayout::PreferredSize() const {
  auto children = ActiveChildren(object());
  float main = 0, cross = 0;
  for (Object* c : children) {
    // A child's own size counts here even along an axis the group controls.
    Vec2 p = PreferredOf(*c);
    main += vertical_ ? p.y : p.x;
    cross = std::max(cross, vertical_ ? p.x : p.y);
  }
  if (!children.empty()) main += spacing * (children.size() - 1);
  Vec2 s = vertical_ ? Vec2{cross, main} : Vec2{main, cross};
  return {s.x + padding.left + padding.right, s.y + padding.top + padding.bottom};
}

int GridLayout::Columns(float width) const {
  if (fixedColumnCount > 0) return fixedColumnCount;
  float inner = width - padding.left - padding.right;
  // One gap is added to the width because the last column needs none after it: with cells of 100
  // and gaps of 10, a width of 320 gives 330 / 110 = 3 columns and 319 gives 2. The divisor is
  // kept at 1 or more, so zero-sized cells do not divide by zero.
  return std::max(1, static_cast<int>(std::floor((inner + cellSpacing.x) /
                                                 std::max(1.f, cellSize.x + cellSpacing.x))));
}

void GridLayout::Arrange(Vec2 size) {
  auto children = ActiveChildren(object());
  if (children.empty()) return;
  int n = static_cast<int>(children.size());
  // Capped at the number of children, so a single short row is aligned by the cells it fills. Rows
  // round up: 7 children in 3 columns take 3 rows.
  int cols = std::min(Columns(size.x), n);
  int rows = (n + cols - 1) / cols;
  Vec2 block{cols * cellSize.x + (cols - 1) * cellSpacing.x,
             rows * cellSize.y + (rows - 1) * cellSpacing.y};
  Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  Vec2 align = AlignmentFraction();
  Vec2 origin{padding.left + (inner.x - block.x) * align.x,
              padding.top + (inner.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    int row = i / cols, col = i % cols;
    Place(*children[i],
          {origin.x + col * (cellSize.x + cellSpacing.x),
           origin.y + row * (cellSize.y + cellSpacing.y)},
          cellSize);
  }
}

Vec2 GridLayout::PreferredSize() const {
  auto children = ActiveChildren(object());
  const RectTransform& r = object().rect();
  float width = r.unitScale > 0 ? r.world.w / r.unitScale : r.sizeDelta.x;
  int n = static_cast<int>(children.size());
  // At least one column keeps the division below valid; an empty grid therefore asks for one
  // cell's width but no rows.
  int cols = std::max(1, std::min(Columns(width), n));
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * cellSpacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

}  // namespace tw::engine
