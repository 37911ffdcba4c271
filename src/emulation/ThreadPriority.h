// Asks the system to run the calling thread ahead of the user interface. Being refused is normal
// for a user's process and changes nothing. Any thread, for itself.
#pragma once

namespace tw {

// True when the calling thread now runs at the highest ordinary priority.
bool RaiseCurrentThreadPriority();

}  // namespace tw
