// The layout of the backend test panel, built under an empty root. Main thread only.
#pragma once

#include "engine/core/Object.h"

namespace tw {

class Test;

Test& BuildBackendTestPanel(engine::Object& root);

}  // namespace tw
