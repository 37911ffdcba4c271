#include "frame/ConsoleLogoLocalizer.h"

#include <algorithm>
#include <cctype>

#include "backend/AccountManager.h"
#include "engine/core/Object.h"
#include "frame/MyImageLoader.h"

namespace tw {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::string ConsoleLogoLocalizer::PathFor(std::string country) const {
  country = Lower(std::move(country));
  for (const Region& r : region)
    if (Lower(r.countryCode) == country) return r.dataPath;
  return kDefaultLogo;
}

void ConsoleLogoLocalizer::Start() {
  auto* loader = object().Get<MyImageLoader>();
  if (!loader) return;
  loader->m_Path = PathFor(AccountManager::Country());
  loader->Refresh();
}

}  // namespace tw
