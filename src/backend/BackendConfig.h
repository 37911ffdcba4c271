// Where the backend client sends its requests and which certificate it trusts besides the system's
// roots. The app fills it from the build settings, or from a services.json that stands for every
// host and for the packaged certificate. Plain values; main thread only.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace tw {

struct BackendConfig {
  // Host names with an optional port, without scheme or slashes ("127.0.0.1:8443").
  std::string backendHost;
  std::string bucketHost;
  // The legal feed index and the country-regulation index of the publisher's legal service.
  std::string legalFeedIndexLink;
  std::string countryRegulationIndexLink;
  // The publisher's latest-news check, whose whole reply tells whether there is news.
  std::string newsCheckLink;
  // The platform game services' host, where the device has no client of the platform's own.
  std::string gameServicesHost;
  // A certificate to trust besides the system's roots; empty: the packaged one.
  std::string certificatePem;

  // From the build settings "backendHost", "bucketHost", "legalServiceHost", "legalGameId",
  // "socialSiteHost", "productName" and "gameServicesHost".
  [[nodiscard]] static BackendConfig FromBuildSettings();
  // From {"host": "127.0.0.1:PORT", "certificate": "PEM path"}; every host becomes `host`.
  [[nodiscard]] static platform::Result<BackendConfig> FromServicesFile(
      const std::filesystem::path& file);
};

}  // namespace tw
