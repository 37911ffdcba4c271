// Gives the game logo's image its picture's own size, keeping its proportions. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class GameLogo_AutoSetNativeSize : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace tw
