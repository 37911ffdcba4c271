#include "emulation/ThreadPriority.h"

#include <sys/resource.h>

namespace tw {

bool RaiseCurrentThreadPriority() {
  // On Linux the nice value belongs to the thread, and 0 names the calling one. Real-time
  // scheduling is not asked for: a stepping loop must never be able to starve the machine.
  return setpriority(PRIO_PROCESS, 0, -20) == 0;
}

}  // namespace tw
