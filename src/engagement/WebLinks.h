// Where the web view's fixed and default links lead: the hosts and identifiers of the build, and
// the hosts that stand in for them (with local services on loopback, one host stands for all).
// Plain values; main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tw {

struct WebLinks {
  // Absolute, ending in "/": "https://legal.invalid/".
  std::string legalServiceHost;
  std::string socialSiteHost;
  std::string supportSiteHost;
  std::string shopHost;
  std::string legalGameId;  // the product's identifier in the legal service
  std::string termsOfUseLink;
  std::string privacyPolicyLink;
  // Address beginnings replaced in every link handed out, the packaged table's included.
  std::vector<std::pair<std::string, std::string>> hostMap;

  // From the build settings of the same names.
  [[nodiscard]] static WebLinks FromBuildSettings();
  // The same links, every host of the build served by `host` ("127.0.0.1:PORT").
  [[nodiscard]] WebLinks ServedBy(const std::string& host) const;
  // `link` with its host replaced when the map names it.
  [[nodiscard]] std::string Map(std::string link) const;
};

}  // namespace tw
