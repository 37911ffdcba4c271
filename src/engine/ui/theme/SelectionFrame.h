// The ring that marks the selected control, one look for the pad, the keyboard and the mouse: a
// thin outline just outside the control, drawn before the control's content so that it never
// covers a label, a value, an icon or a badge. Where the control reaches the edge of a scroll
// list or of the screen, the ring steps inside on that side instead of being cut off or sticking
// out. Main thread only.
#pragma once

#include "engine/core/Math.h"

namespace tw::engine {

class Object;

// A ring object under `holder`, switched off, that takes no pointers.
Object& MakeSelectionFrame(Object& holder);
// Moves `frame` onto `control`, `outset` units outside it on each side (less where a list or
// the screen ends), shifted by `shift`. Uses the control's rectangle from the last layout.
void PlaceSelectionFrame(Object& frame, Object& control, float outset, Vec2 shift = {0, 0});

}  // namespace tw::engine
