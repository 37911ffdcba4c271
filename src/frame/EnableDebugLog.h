// The hidden switch for the library's logger: every seventh click turns it on, any other click
// turns it off. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace tw {

class EnableDebugLog : public engine::Component {
 public:
  void OnClick();
  [[nodiscard]] int32_t clicks() const { return count; }

 private:
  int32_t count = 0;
};

}  // namespace tw
