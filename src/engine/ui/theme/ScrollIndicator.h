// ScrollIndicator: the thumb of a scroll list's bar, sized to the visible share of the content
// and placed by the scroll position; the thumb hides while everything fits. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw::engine {

class ScrollRect;

class ScrollIndicator : public Component {
 public:
  Ref<ScrollRect> scroll;
  Ref<Object> thumb;    // a child of this object, which is the bar's track
  float minThumb = 24;  // units

 protected:
  void LateUpdate() override;
};

}  // namespace tw::engine
