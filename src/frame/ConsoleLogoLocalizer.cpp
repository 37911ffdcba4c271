/*
 * Chooses the logo once, at Start, and does nothing when the object has no MyImageLoader.
 */
#include "frame/ConsoleLogoLocalizer.h"

#include <algorithm>
#include <cctype>

#include "backend/AccountManager.h"
#include "engine/core/Object.h"
#include "frame/MyImageLoader.h"
#include "frame/TextCase.h"

namespace tw {

std::string ConsoleLogoLocalizer::PathFor(std::string country) const {
  country = AsciiLower(std::move(country));
  // Both codes are lowered before comparing, so "DE" finds a region written "de"; of duplicate
  // codes, the first listed wins.
  for (const Region& r : region)
    if (AsciiLower(r.countryCode) == country) return r.dataPath;
  return kDefaultLogo;
}

void ConsoleLogoLocalizer::Start() {
  auto* loader = object().Get<MyImageLoader>();
  if (!loader) return;
  loader->m_Path = PathFor(AccountManager::Country());
  loader->Refresh();
}

}  // namespace tw
