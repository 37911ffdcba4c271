// Whether the device reports a network, as a phone reports carrier or Wi-Fi. Says nothing of
// whether a server answers; a ping does that. Main thread only.
#pragma once

#include <optional>

namespace tw::platform {

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsReachable() const = 0;
  // Forces the answer (--offline, drive's `network on|off`, local services); nullopt asks the
  // device again.
  virtual void SetOverride(std::optional<bool> reachable) = 0;
};

}  // namespace tw::platform
