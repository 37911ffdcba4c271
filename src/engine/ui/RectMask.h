// RectMask: clips the drawing of its object's descendants to the object's rectangle, and stops
// pointers outside the rectangle from reaching them (scroll views). Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw::engine {

class RectMask : public Component {};

}  // namespace tw::engine
