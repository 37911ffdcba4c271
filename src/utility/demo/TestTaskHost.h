// TestTaskHost: an empty component on the timer panel's root that hosts its task, so the task
// lasts as long as that object is shown. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace Utility {

class TestTaskHost : public tw::engine::Component {};

}  // namespace Utility
