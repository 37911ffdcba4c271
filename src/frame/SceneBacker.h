// A scene component, usually on a back button, that returns to the scene left by the last push.
// Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class SceneBacker : public engine::Component {
 public:
  void OnBack();
};

}  // namespace tw
