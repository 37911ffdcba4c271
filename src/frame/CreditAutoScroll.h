// Scrolls the credits on its object's scroll view from the top to the bottom in steps of 0.001
// every 0.05 s, so any text takes about 50 s. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw::engine {
class ScrollRect;
}

namespace tw {

class CreditAutoScroll : public engine::Component {
 public:
  static constexpr float kStep = 0.001f;
  static constexpr double kInterval = 0.05;

 protected:
  void Start() override;

 private:
  engine::Task AutoScroll();
  engine::Ref<engine::ScrollRect> scrollRect;
};

}  // namespace tw
