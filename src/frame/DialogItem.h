// A dialog that asked to open before its scene had loaded, with the custom data it asked with.
#pragma once

#include "engine/core/Lifetime.h"
#include "frame/CustomData.h"

namespace tw {

class BaseGameDialog;

struct DialogItem {
  engine::Ref<BaseGameDialog> dialog;
  CustomData data;
};

}  // namespace tw
