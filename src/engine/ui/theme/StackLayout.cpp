#include "engine/ui/theme/StackLayout.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace tw::engine {

namespace {

bool InFlow(const Object& child) { return child.activeSelf() && !child.Get<FreePlacement>(); }

// A child's size in units: what a fitting group inside it needs, else its own sizeDelta (stack
// children are point-anchored), so a part hidden deep down closes up in the same pass.
Vec2 SizeOf(const Object& child) {
  const Vec2 own = child.rect().sizeDelta;
  if (auto* g = child.Get<LayoutGroup>(); g && g->enabled() && (g->fitWidth || g->fitHeight)) {
    const Vec2 p = g->PreferredSize();
    return {g->fitWidth ? p.x : own.x, g->fitHeight ? p.y : own.y};
  }
  return own;
}

}  // namespace

Vec2 StackLayout::PreferredSize() const {
  float main = 0, cross = 0;
  int count = 0;
  for (auto& c : object().children()) {
    if (!InFlow(*c)) continue;
    Vec2 s = SizeOf(*c);
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
    ++count;
  }
  if (count > 1) main += spacing * static_cast<float>(count - 1);
  const float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
  const float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
  return vertical_ ? Vec2{cross + padCross, main + padMain}
                   : Vec2{main + padMain, cross + padCross};
}

void StackLayout::Arrange(Vec2 size) {
  const Vec2 need = PreferredSize();
  const Vec2 align = AlignmentFraction();
  // The block of children sits by the alignment along the stack, each child centred across it.
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  float cursor = vertical_ ? padding.top + std::max(0.f, size.y - need.y) * align.y
                           : padding.left + std::max(0.f, size.x - need.x) * align.x;
  for (auto& c : object().children()) {
    if (!InFlow(*c)) continue;
    Vec2 s = SizeOf(*c);
    if (vertical_) {
      Place(*c, {padding.left + (innerW - s.x) * 0.5f, cursor}, s);
      cursor += s.y + spacing;
    } else {
      Place(*c, {cursor, padding.top + (innerH - s.y) * 0.5f}, s);
      cursor += s.x + spacing;
    }
  }
}

}  // namespace tw::engine
