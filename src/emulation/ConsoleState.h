// The states of a play session, shared by the main thread and the emulation thread.
#pragma once

#include <cstdint>

namespace tw {

enum class ConsoleState : int32_t {
  Idle = 0,
  Initing = 1,
  Playing = 2,
  Pausing = 3,
  Shutdowning = 4
};

}  // namespace tw
