// Opens a web or store link outside the app. Main thread only.
#pragma once

#include <string_view>

#include "platform/Result.h"

namespace tw::platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Refuses what CheckOpenableLink refuses; otherwise hands the link to the system.
  virtual Status Open(std::string_view link) = 0;
};

// Only http, https and market links, with no control characters and no blanks, are opened: a
// link comes from downloaded documents and must not reach anything else on the machine.
Status CheckOpenableLink(std::string_view link);

}  // namespace tw::platform
