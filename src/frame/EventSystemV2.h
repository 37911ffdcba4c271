// The scene's UI event system, recorded when it wakes so that gamepad navigation of menus can
// read and set the selection through one place. Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/ui/EventSystem.h"

namespace tw {

class EventSystemV2 : public engine::EventSystem {
 public:
  // The event system that woke last, or none once it is gone.
  [[nodiscard]] static EventSystemV2* ESV2() { return eventSystemV2.get(); }

 protected:
  void Awake() override {
    engine::EventSystem::Awake();
    eventSystemV2 = this;
  }

 private:
  static inline engine::Ref<EventSystemV2> eventSystemV2;
};

}  // namespace tw
