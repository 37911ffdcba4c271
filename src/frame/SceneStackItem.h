// One scene left by a push, with the custom data it was shown with, so that a pop can return.
#pragma once

#include <string>

#include "frame/CustomData.h"

namespace tw {

struct SceneStackItem {
  std::string sceneName;
  CustomData sceneData;
};

}  // namespace tw
