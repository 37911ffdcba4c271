// WebviewManager: the link table, its language column and the links handed out.
#include <algorithm>
#include <cctype>

#include "engagement/WebviewManager.h"
#include "frame/AppInfo.h"
#include "platform/Log.h"
#include "utility/CountryDetectorAndroid.h"
#include "utility/MyCSV.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {

constexpr const char* kTableResource = "Configs/URL";

void LogError(const std::string& text) { platform::Log(platform::LogLevel::Error, "engine", text); }

// The product name in lower case, every blank a "-".
std::string ProductSlug() {
  // "Star Run 2" becomes "star-run-2". The cast matters because tolower is undefined for a
  // negative char, which bytes of a UTF-8 name can be.
  std::string slug = AppInfo::ProductName();
  for (char& c : slug) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == ' ') c = '-';
  }
  return slug;
}

int ColumnOfLanguage(const std::string& language) {
  // The numbers are cell positions in a table row, so they change together with the table's column
  // order. Column 1 is also the start for languages not listed, which LanguageIndex then adjusts
  // by country.
  static const std::pair<const char*, int> kColumns[] = {{"en", 0}, {"es", 3},  {"fr", 4},
                                                         {"de", 5}, {"it", 6},  {"nl", 7},
                                                         {"ja", 9}, {"pt", 10}, {"ru", 11}};
  for (auto [code, column] : kColumns)
    if (language == code) return column;
  return 1;
}

// The pages' own query for the player's language, as the link table's columns follow it.
std::string PageLanguageQuery() {
  auto* device = Utility::MyDevice::Get();
  std::string language = device && device->locale ? device->locale->Language() : "en";
  // Two lower-case ASCII letters pass as they are; "EN", "pt-BR" or an empty string becomes "en".
  // Nothing that would need escaping reaches the query.
  if (language.size() != 2 ||
      !std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    language = "en";
  return "?lang=" + language;
}

}  // namespace

void WebviewManager::Configure(WebLinks links) {
  links_ = std::move(links);
  configured_ = true;
}

const WebLinks& WebviewManager::Links() {
  // The first use without Configure takes the build's links and marks them as set, so they are
  // read once. A later Configure still replaces them, also behind references already handed out.
  if (!configured_) Configure(WebLinks::FromBuildSettings());
  return links_;
}

const WebviewManager::URLTable* WebviewManager::DictURL() {
  if (!mDictRead) {
    // Set before the read, so a missing table is logged once and not looked for again at each
    // link.
    mDictRead = true;
    auto* device = Utility::MyDevice::Get();
    auto bytes = device && device->resources
                     ? device->resources->Read(kTableResource)
                     : platform::Result<std::vector<uint8_t>>(platform::Fail("no device"));
    if (!bytes) {
      LogError("the link table " + std::string(kTableResource) + " is missing: " + bytes.error());
    } else {
      const std::string text(bytes->begin(), bytes->end());
      auto rows = Utility::MyCSV::DeserializeByRowAndRowName(text, false, ',', '"', "\\n");
      URLTable table;
      for (auto& [key, cells] : rows.rows) table[key] = cells;
      mDictURL = std::move(table);
    }
  }
  return mDictURL ? &*mDictURL : nullptr;
}

int WebviewManager::LanguageIndex() {
  if (mLastLanguageIndex < 0) {
    auto* device = Utility::MyDevice::Get();
    const std::string language = device && device->locale ? device->locale->Language() : "en";
    mLastLanguageIndex = ColumnOfLanguage(language);
  }
  // English and unlisted languages follow the country, at every use.
  if (mLastLanguageIndex <= 2 || mLastLanguageIndex == 8) {
    // Column 8 is tested with 0 to 2 because it is also chosen here; otherwise a player once on 8
    // would stay there after the country changed. Language "pl" starts at 1, "CA" makes it 8, a
    // later "GB" makes it 0, and a country not listed keeps the last column. German, at 5, skips
    // all this.
    const std::string country = Utility::CountryDetectorAndroid::GetCountryCode();
    if (country == "GB")
      mLastLanguageIndex = 0;
    else if (country == "US")
      mLastLanguageIndex = 1;
    else if (country == "AU")
      mLastLanguageIndex = 2;
    else if (country == "CA")
      mLastLanguageIndex = 8;
  }
  return mLastLanguageIndex;
}

// A link from the table goes through Map, but `defaultValue` comes back as given, so callers map
// it beforehand. The column is checked against this row's own length: column 8 needs nine cells,
// and a shorter row yields the default.
std::string WebviewManager::GetURL(const std::string& key, const URLTable* table,
                                   const std::string& defaultValue) {
  const int column = LanguageIndex();
  if (!table) {
    LogError("ERROR - NO URL FOUND FOR KEY " + key + " language " + std::to_string(column) +
             " with error the link table is missing");
    return defaultValue;
  }
  auto row = table->find(key);
  if (row == table->end()) {
    LogError("ERROR - NO URL FOUND FOR KEY " + key);
    return defaultValue;
  }
  if (column < 0 || static_cast<size_t>(column) >= row->second.size()) {
    LogError("ERROR - NO URL FOUND FOR KEY " + key + " language " + std::to_string(column) +
             " with error the row has " + std::to_string(row->second.size()) + " links");
    return defaultValue;
  }
  return Links().Map(row->second[column]);
}

std::string WebviewManager::LinkLegalFeedIndex() {
  // Host and path are joined with nothing between them, so the hosts in WebLinks must end in "/".
  // The default is built at every call, even when the table has the link.
  return GetURL(
      "Legal Feed Index File for this game (json)", DictURL(),
      Links().Map(Links().legalServiceHost +
                  "wp-admin/admin-ajax.php?action=legals2-version&game=" + Links().legalGameId));
}

std::string WebviewManager::LinkCountryRegulationIndex() {
  return Links().Map(Links().legalServiceHost +
                     "wp-admin/admin-ajax.php?action=agegate&game=" + Links().legalGameId);
}

std::string WebviewManager::LinkCheckNews() {
  return GetURL(
      "New Articles Check", DictURL(),
      Links().Map(Links().socialSiteHost +
                  "wp-admin/admin-ajax.php?action=latestarticle&t=us&game=" + ProductSlug()));
}

std::string WebviewManager::LinkNews() {
  return GetURL(
      "Social Feed", DictURL(),
      Links().Map(Links().socialSiteHost + "web/news.html?game=" + ProductSlug() + "&t=us"));
}

std::string WebviewManager::LinkTermsOfService() {
  // While the member is empty the build's link is used, so there is an address to hand out without
  // the "Legals" download. LinkPrivacyPolicy does the same with its own member, independently of
  // this one.
  return Links().Map(mLinkTermsOfService.empty() ? Links().termsOfUseLink : mLinkTermsOfService);
}

std::string WebviewManager::LinkPrivacyPolicy() {
  return Links().Map(mLinkPrivacyPolicy.empty() ? Links().privacyPolicyLink : mLinkPrivacyPolicy);
}

std::string WebviewManager::LinkContact() {
  return Links().Map(Links().supportSiteHost + "web/contact.html" + PageLanguageQuery());
}

std::string WebviewManager::LinkFAQ() {
  return Links().Map(Links().supportSiteHost + "web/faq.html" + PageLanguageQuery());
}

std::string WebviewManager::LinkZarnShop() {
  const std::string slug = ProductSlug();
  return Links().Map(Links().shopHost + slug + "?utm_source=" + slug +
                     "&utm_medium=app&utm_campaign=in-app&utm_content=shop-button");
}

}  // namespace tw
