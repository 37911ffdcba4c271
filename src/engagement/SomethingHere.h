// An empty component: an object that carries it is a place to run resumable tasks for code that
// is not a component itself. It has no behaviour of its own. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class SomethingHere : public engine::Component {};

}  // namespace tw
