// The UI input module: lets a pad or the keyboard drive the UI. Each frame, while it is active
// and enabled and the active device is a pad or the keyboard, a d-pad or stick push becomes a
// navigation step (repeating after a delay while held), Action1 or Enter a submit and Action2 a
// cancel. It drives the component given as `target`, or else the first component on its own
// object that implements INavigationTarget (the UI's event system, whose object it sits on).
//
// While every module that exists is disabled, no touch or pad input may reach the UI: the host
// asks UiInputAllowed() before handing pointers to the UI's event system. Main thread only.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/input/INavigationTarget.h"

namespace tw::engine {

class InputModule : public Component {
 public:
  // Works on while the window has no focus (a pad can still be read then).
  bool alwaysActive = false;
  // Real seconds: the pause menu runs with game time stopped.
  double repeatDelay = 0.5;
  double repeatInterval = 0.1;
  // How far a stick must lean on one axis to count as a navigation push.
  float moveThreshold = 0.5f;
  Ref<Component> target;

  [[nodiscard]] static bool UiInputAllowed();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override { held_.reset(); }

 private:
  [[nodiscard]] INavigationTarget* Target() const;

  std::optional<NavDirection> held_;
  double nextRepeat_ = 0;
};

}  // namespace tw::engine
