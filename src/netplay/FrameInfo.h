// One relayed frame of online play: its status and, when they changed, both players' buttons.
// A plain value; any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "input/ButtonArray.h"

namespace tw {

struct FrameInfo {
  int32_t status = 0;
  std::optional<ButtonArray> input1;  // none: unchanged
  std::optional<ButtonArray> input2;
};

}  // namespace tw
