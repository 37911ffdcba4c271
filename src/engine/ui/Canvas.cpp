/*
 * Works out which canvas decides the draw order, and holds one screen size for all canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"

namespace tw::engine {
namespace {
Vec2 gScreen{1136, 640};
}

bool Canvas::isRootCanvas() const {
  if (overrideSorting) return true;
  Object* parent = object().parent();
  return !parent || !parent->GetInParent<Canvas>();
}

int Canvas::effectiveSortingOrder() const {
  if (isRootCanvas()) return sortingOrder;
  // Not being a root proves that a canvas exists above; the recursion stops at a root or override.
  return object().parent()->GetInParent<Canvas>()->effectiveSortingOrder();
}

void Canvas::SetScreenSize(Vec2 size) { gScreen = size; }
Vec2 Canvas::ScreenSize() { return gScreen; }

}  // namespace tw::engine
