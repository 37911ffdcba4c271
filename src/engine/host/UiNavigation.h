// Connects the controller layer's UI input module to the UI's event system: pad and keyboard
// moves select, submit presses, cancel backs out. Sits on the event system's object.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/INavigationTarget.h"

namespace tw::engine {

class UiNavigation : public Component, public INavigationTarget {
 public:
  void Navigate(NavDirection direction) override;
  void Submit() override;
  void Cancel() override;
};

}  // namespace tw::engine
