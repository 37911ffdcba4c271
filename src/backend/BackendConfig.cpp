#include "backend/BackendConfig.h"

#include <nlohmann/json.hpp>

#include "frame/BuildSettings.h"
#include "platform/AtomicFile.h"
#include "platform/HttpUrl.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using platform::Fail;

// "https://backend.invalid/" -> "backend.invalid"
std::string HostOf(std::string setting) {
  if (auto scheme = setting.find("://"); scheme != std::string::npos) setting.erase(0, scheme + 3);
  while (!setting.empty() && setting.back() == '/') setting.pop_back();
  return setting;
}

std::string LegalLink(const std::string& host, const std::string& action, const std::string& game) {
  // Only the game is percent-encoded; host and action go in as they are, so the action must
  // already be fit for a query.
  return "https://" + host + "/wp-admin/admin-ajax.php?action=" + action +
         "&game=" + platform::PercentEncode(game);
}

// The product name in lower case with every blank a "-": "Tusk Warden Classic" ->
// "tusk-warden-classic".
std::string ProductSlug() {
  std::string slug = BuildSettings::Get("productName");
  for (char& c : slug) {
    // Only ASCII letters and blanks change, whatever the locale; other bytes are left for
    // PercentEncode.
    if (c == ' ')
      c = '-';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return slug;
}

std::string NewsCheckLink(const std::string& host) {
  return "https://" + host + "/wp-admin/admin-ajax.php?action=latestarticle&t=us&game=" +
         platform::PercentEncode(ProductSlug());
}

}  // namespace

BackendConfig BackendConfig::FromBuildSettings() {
  BackendConfig config;
  config.backendHost = HostOf(BuildSettings::Get("backendHost"));
  config.bucketHost = HostOf(BuildSettings::Get("bucketHost"));
  const std::string legalHost = HostOf(BuildSettings::Get("legalServiceHost"));
  const std::string game = BuildSettings::Get("legalGameId");
  config.legalFeedIndexLink = LegalLink(legalHost, "legals2-version", game);
  config.countryRegulationIndexLink = LegalLink(legalHost, "agegate", game);
  config.newsCheckLink = NewsCheckLink(HostOf(BuildSettings::Get("socialSiteHost")));
  config.gameServicesHost = HostOf(BuildSettings::Get("gameServicesHost"));
  return config;
}

platform::Result<BackendConfig> BackendConfig::FromServicesFile(const std::filesystem::path& file) {
  auto bytes = platform::ReadWholeFile(file, 64 * 1024);
  if (!bytes) return Fail("the services file cannot be read: " + bytes.error());
  auto parsed = Utility::ParseJson(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed) return Fail("the services file is not JSON: " + parsed.error());
  // On JSON that is not an object, find returns end(), so both lookups can run before is_object is
  // tested below.
  auto host = parsed->find("host");
  auto certificate = parsed->find("certificate");
  if (!parsed->is_object() || host == parsed->end() || !host->is_string() ||
      host->get_ref<const std::string&>().empty())
    return Fail("the services file names no \"host\"");
  if (certificate == parsed->end() || !certificate->is_string())
    return Fail("the services file names no \"certificate\"");
  // The path is used as written in the file; it is not joined to the folder of the services file.
  auto pem = platform::ReadWholeFile(certificate->get<std::string>(), 1024 * 1024);
  if (!pem) return Fail("the services certificate cannot be read: " + pem.error());

  BackendConfig config;
  config.backendHost = HostOf(host->get<std::string>());
  config.bucketHost = config.backendHost;
  // The game id, like the product name in the news link, still comes from the build settings; the
  // file replaces hosts, not the game's identity.
  const std::string game = BuildSettings::Get("legalGameId");
  config.legalFeedIndexLink = LegalLink(config.backendHost, "legals2-version", game);
  config.countryRegulationIndexLink = LegalLink(config.backendHost, "agegate", game);
  config.newsCheckLink = NewsCheckLink(config.backendHost);
  config.gameServicesHost = config.backendHost;
  config.certificatePem.assign(pem->begin(), pem->end());
  return config;
}

}  // namespace tw
