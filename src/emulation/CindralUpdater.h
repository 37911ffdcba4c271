// The body of the emulation thread: one updater per play session, run by the session driver's
// thread until the driver asks it to stop. Update runs on the emulation thread; threadShouldStop
// is set from the main thread.
#pragma once

#include <atomic>
#include <string>

#include "emulation/ConsoleState.h"

namespace tw {

class CindralUpdater {
 public:
  virtual ~CindralUpdater() = default;
  // The thread's body; its last act sets the session to Shutdowning.
  virtual void Update() = 0;

  std::atomic<bool> threadShouldStop{false};
  const std::string fpsMessage;
};

}  // namespace tw
