#include "engagement/WebLinks.h"

#include "frame/BuildSettings.h"
#include "platform/HttpUrl.h"

namespace tw {

namespace {
std::string Host(std::string setting) {
  if (!setting.empty() && setting.back() != '/') setting += '/';
  return setting;
}
}  // namespace

WebLinks WebLinks::FromBuildSettings() {
  WebLinks links;
  links.legalServiceHost = Host(BuildSettings::Get("legalServiceHost"));
  links.socialSiteHost = Host(BuildSettings::Get("socialSiteHost"));
  links.supportSiteHost = Host(BuildSettings::Get("supportSiteHost"));
  links.shopHost = Host(BuildSettings::Get("shopHost"));
  links.legalGameId = BuildSettings::Get("legalGameId");
  links.termsOfUseLink = BuildSettings::Get("termsOfUseLink");
  links.privacyPolicyLink = BuildSettings::Get("privacyPolicyLink");
  return links;
}

WebLinks WebLinks::ServedBy(const std::string& host) const {
  WebLinks served = *this;
  const std::string to = "https://" + host + "/";
  for (const std::string* from : {&legalServiceHost, &socialSiteHost, &supportSiteHost, &shopHost,
                                  &termsOfUseLink, &privacyPolicyLink}) {
    const std::string origin = platform::UrlOrigin(*from);
    if (!origin.empty()) served.hostMap.emplace_back(origin + "/", to);
  }
  return served;
}

std::string WebLinks::Map(std::string link) const {
  const std::string origin = platform::UrlOrigin(link);
  for (const auto& [from, to] : hostMap)
    if (!origin.empty() && origin + "/" == from && link.size() >= origin.size()) {
      // The origin as written may differ in case or leave the port out: cut at the path.
      const auto path = link.find('/', link.find("://") + 3);
      return to + (path == std::string::npos ? "" : link.substr(path + 1));
    }
  return link;
}

}  // namespace tw
