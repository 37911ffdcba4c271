// The locale of the process environment (LC_ALL, then LC_MESSAGES, then LANG), with --lang and
// --country taking precedence. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/Locale.h"

namespace tw::platform::desktop {

class EnvironmentLocale final : public Locale {
 public:
  EnvironmentLocale(const std::optional<std::string>& language,
                    const std::optional<std::string>& country);

  std::string Language() const override { return parts_.language; }
  std::string Country() const override { return parts_.country; }

 private:
  LocaleParts parts_;
};

}  // namespace tw::platform::desktop
