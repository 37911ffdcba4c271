// DropdownSkin: dresses the option list that a drop-down opens, which the widget builds in a
// neutral look, in the theme's: an inset panel, option strips, the chosen option in gold and the
// one under the pad framed in cyan. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw::engine {

class Dropdown;

class DropdownSkin : public Component {
 protected:
  // The list appears during input; dressing it before the frame is drawn hides the plain look.
  void LateUpdate() override;

 private:
  Ref<Object> dressed_;
};

}  // namespace tw::engine
