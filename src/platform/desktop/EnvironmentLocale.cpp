#include "platform/desktop/EnvironmentLocale.h"

#include <cstdlib>

namespace tw::platform::desktop {
namespace {

std::string EnvironmentLocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value && value[0] != '\0') return value;
  }
  return "";
}

}  // namespace

EnvironmentLocale::EnvironmentLocale(const std::optional<std::string>& language,
                                     const std::optional<std::string>& country)
    : parts_(ParseLocaleName(EnvironmentLocaleName())) {
  // The overrides go through the same parser, so "--lang FR" and "--country us" are read alike.
  if (language) parts_.language = ParseLocaleName(*language).language;
  if (country) parts_.country = ParseLocaleName("xx_" + *country).country;
}

}  // namespace tw::platform::desktop
