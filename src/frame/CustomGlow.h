// A periodic glow on a button's image: every 120 s its alpha rises to full in steps of 0.01 and
// falls back to nothing, a flash of about three seconds. Not started while the object is off;
// the next try comes at the next interval. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace tw {

class CustomGlow : public engine::Component {
 public:
  static constexpr double GLOW_INTERVAL = 120;
  static constexpr double GLOW_DURATION = 1.5;
  static constexpr float ALPHA_STEP = 0.01f;
  static constexpr double kStepSeconds = 0.015;

  void GlowButton();
  engine::Task GlowButtonRoutine();

 protected:
  void Start() override;

 private:
  void Schedule();
};

}  // namespace tw
