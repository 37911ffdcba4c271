/*
 * Keeps the shown overlays in one list of borrowed pointers, oldest first, and marks an existing
 * runtime dirty whenever one joins or leaves.
 */
#include "engine/host/Overlay.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace tw::engine {

namespace {
std::vector<Overlay*>& Shown() {
  static std::vector<Overlay*> overlays;
  return overlays;
}
void Changed() {
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}
}  // namespace

Overlay::~Overlay() { Hide(); }

void Overlay::Show() {
  if (shown()) return;
  Shown().push_back(this);
  Changed();
}

void Overlay::Hide() {
  if (!shown()) return;
  std::erase(Shown(), this);
  Changed();
}

bool Overlay::shown() const { return std::ranges::find(Shown(), this) != Shown().end(); }

// The live list itself: Show or Hide during a loop over it can invalidate the iterators.
const std::vector<Overlay*>& Overlay::All() { return Shown(); }

}  // namespace tw::engine
