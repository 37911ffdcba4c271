// What the UI input module drives: the UI's event system moves its selection, presses the
// selected control or backs out. Main thread only.
#pragma once

namespace tw::engine {

enum class NavDirection { Up, Down, Left, Right };

class INavigationTarget {
 public:
  virtual ~INavigationTarget() = default;
  virtual void Navigate(NavDirection direction) = 0;
  virtual void Submit() = 0;
  virtual void Cancel() = 0;
};

}  // namespace tw::engine
