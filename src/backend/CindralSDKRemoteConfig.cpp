// CindralSDK: the requests that need no signed-in player: remote game configuration, the
// controller-mapping table, the forced-update check, the legal and country-regulation versions,
// and the newsletter.
#include <cctype>
#include <charconv>
#include <filesystem>
#include <utility>

#include "backend/CindralSDK.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "frame/AppInfo.h"
#include "frame/GameConfigs.h"
#include "platform/AtomicFile.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {

using Method = platform::HttpRequest::Method;
using Json = nlohmann::ordered_json;
constexpr const char* kTag = "CindralSDK";

void Warn(const std::string& text) { platform::Log(platform::LogLevel::Warning, kTag, text); }

// An integer member given as a JSON number or as decimal text.
std::optional<int32_t> IntegerOf(const Json& document, const char* key) {
  auto it = document.find(key);
  if (it == document.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int32_t>(value);
    return std::nullopt;
  }
  if (!it->is_string()) return std::nullopt;
  const auto& text = it->get_ref<const std::string&>();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Writes a whole file, making its folder first.
platform::Status WriteDocument(const std::string& path, std::string_view text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return platform::Fail("the folder of " + path + " cannot be made: " + ec.message());
  return platform::WriteFileAtomic(path, text);
}

// The address as one path segment. The newsletter form escapes it already, so an escape it holds
// is kept as it is (escaping it again would subscribe "a%40b" instead of "a@b"); anything else
// that is not plain is escaped here.
std::string AddressSegment(std::string_view address) {
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  for (size_t i = 0; i < address.size();) {
    if (address[i] == '%' && i + 2 < address.size() && hex(address[i + 1]) && hex(address[i + 2])) {
      out += address.substr(i, 3);
      i += 3;
    } else {
      out += platform::PercentEncode(address.substr(i, 1));
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string CindralSDK::FOLDER_DOWNLOAD() { return GameConfigs::DOWNLOAD_PATH(); }
std::string CindralSDK::FOLDER_LEGALCOUNTRYINDEX() {
  return FOLDER_DOWNLOAD() + "/Legal-CountryIndex/";
}
std::string CindralSDK::PATH_LEGAL() { return FOLDER_LEGALCOUNTRYINDEX() + "legal.txt"; }
std::string CindralSDK::PATH_COUNTRYINDEX() {
  return FOLDER_LEGALCOUNTRYINDEX() + "country_regulation.txt";
}

void CindralSDK::DownloadGameConfigFromServer() {
  auto onReply = [this](const platform::HttpResponse& response) {
    if (!response.ok()) return Warn("the game configuration was not downloaded: " + response.error);
    auto document = Utility::ParseJson(response.body);
    if (!document || !document->is_object())
      return Warn("the downloaded game configuration is not a JSON object; the last one stays");
    RegionList regions;
    Read(*document, regions);
    adBlockedRegions.clear();
    for (const auto& region : regions.RESPONSE) adBlockedRegions.push_back(region.country);
    gameTitle = regions.configuration.uselocalname == "1" ? AppInfo::ProductName()
                                                          : regions.configuration.name;
  };
  Send(Request(Method::Get, BASE_CONFIG_URL + "config.txt", Access::Open), onReply);
}

std::vector<std::string> CindralSDK::GetUnderAgeAdBlockedRegions() {
  if (adBlockedRegions.empty()) DownloadGameConfigFromServer();
  return adBlockedRegions;
}

std::string CindralSDK::GetGameTitle() {
  if (gameTitle.empty()) DownloadGameConfigFromServer();
  return gameTitle;
}

void CindralSDK::DownloadControllerMappingFromServer() {
  auto onReply = [](const platform::HttpResponse& response) {
    if (!response.ok()) return Warn("the controller mapping was not downloaded: " + response.error);
    // A table that does not read would replace a good one: the earlier copy stays instead.
    auto document = Utility::ParseJson(response.body);
    if (!document || !document->is_object())
      return Warn("the downloaded controller mapping is not a JSON object; the last one stays");
    const std::string path = GameConfigs::SETTING_PATH() + "/updated_controller_mapping.txt";
    if (auto written = WriteDocument(path, response.body); !written)
      Warn("the controller mapping was not stored: " + written.error());
  };
  Send(Request(Method::Get, BASE_CONFIG_URL + "controller_mapping.txt", Access::Open), onReply);
}

void CindralSDK::onCheckNewVersionAvaiable(const std::string& /*gameKey*/, int32_t version,
                                           int32_t os,
                                           const OnSucceed<ForceUpdateResponse>& onSucceed,
                                           const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<ForceUpdateResponse>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    auto& reply = std::get<0>(outcome);
    // Without a yes or no the check has failed: the last answer stays in force.
    if (!reply.hasData || !reply.data.answered)
      return Report(onFailed, {ERR_EXCEPTION, "the update reply holds no answer"});
    if (onSucceed) onSucceed(std::move(reply.data));
  };
  Send(Request(Method::Get,
               BASE_CLOUD_URL + "common/update/force/" + std::to_string(os) + "/" +
                   std::to_string(version),
               Access::GameKey),
       onReply);
}

void CindralSDK::sendSubcriberMail(const std::string& address,
                                   const OnSucceed<std::string>& onSucceed,
                                   const std::function<void(std::string, std::string)>& onFailed) {
  auto fail = [onFailed](std::string code, std::string message) {
    if (onFailed) onFailed(std::move(code), std::move(message));
  };
  auto onReply = [onSucceed, fail](const platform::HttpResponse& response) {
    if (!response.ok()) return fail(std::to_string(ERR_EXCEPTION), response.error);
    auto envelope = ParseResultMessage<std::string>(response.body);
    if (!envelope) return fail(std::to_string(ERR_EXCEPTION), envelope.error());
    if (!CheckResult(envelope->status))
      return fail(std::to_string(envelope->code), envelope->message);
    auto record = Utility::ParseJson(envelope->data);
    if (!record || !record->is_object())
      return fail(std::to_string(ERR_EXCEPTION), "the newsletter reply holds no record");
    MailChimpResultOK member;
    Read(*record, member);
    if (member.status == "subscribed") {
      if (onSucceed) onSucceed("subscribed");
      return;
    }
    MailChimpResult problem;
    Read(*record, problem);
    fail(problem.title, problem.detail);
  };
  Send(Request(Method::Get,
               BASE_CLOUD_URL + "common/mailchimp/subscribed/" + AddressSegment(address),
               Access::GameKey),
       onReply);
}

std::optional<std::string> CindralSDK::PackagedCountryTable() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) return std::nullopt;
  auto bytes = device->resources->Read(GameConfigs::kCountryRegulationPath);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void CindralSDK::ApplyPackagedCountryTable() {
  auto table = PackagedCountryTable();
  if (!table) return platform::Log(platform::LogLevel::Error, kTag, "no packaged country table");
  if (auto applied = GameConfigs::UpdateCountryIndex(*table); !applied)
    platform::Log(platform::LogLevel::Error, kTag,
                  "the packaged country table is refused: " + applied.error());
}

void CindralSDK::ApplyCountryTable(const std::string& text, bool packaged) {
  if (auto applied = GameConfigs::UpdateCountryIndex(text); !applied) {
    Warn("the country table is refused (" + applied.error() + "); the packaged one is used");
    if (!packaged) ApplyPackagedCountryTable();
  }
}

void CindralSDK::CheckForUpdateLegal(const std::function<void()>& onDone,
                                     const std::function<void()>& onError) {
  auto failed = [this, onError](const std::string& error) {
    Warn("the legal index was not downloaded: " + error);
    ApplyPackagedCountryTable();
    if (onError) onError();
  };
  auto fetched = [this, onDone, onError](const std::string& body) {
    OnLegalIndex(body, onDone, onError);
  };
  if (!isActiveAndEnabled()) return failed("the backend client is not running");
  // The link table names both documents; without the web view's manager the backend's own
  // addresses for them are used.
  auto* web = WebviewManager::instance();
  const std::string link = web ? web->LinkLegalFeedIndex() : config_.legalFeedIndexLink;
  engine::Task task = WebRequestGet(link, failed, fetched);
  StartTask(std::move(task));
}

void CindralSDK::OnLegalIndex(const std::string& body, const std::function<void()>& onDone,
                              const std::function<void()>& onError) {
  auto document = Utility::ParseJson(body);
  std::optional<int32_t> legal, country;
  if (document && document->is_object()) {
    legal = IntegerOf(*document, "L");
    country = IntegerOf(*document, "C");
  }
  // An unusable index leaves the stored copy and the versions as they were.
  if (!legal || !country) {
    Warn("the legal index has no readable \"L\" and \"C\"; the packaged country table is used");
    ApplyPackagedCountryTable();
    if (onError) onError();
    return;
  }
  if (auto written = WriteDocument(PATH_LEGAL(), body); !written)
    Warn("the legal index was not stored: " + written.error());

  if (*legal != GameConfigs::LegalReferenceVersion()) {
    GameConfigs::SetLegalReferenceVersion(*legal);
    GameConfigs::SetLegalReferenceUpdated(true);
    GameConfigs::SetConsentAccepted(false);
  }

  const int32_t stored = GameConfigs::CountryReferenceVersion();
  const int32_t lastWritten = GameConfigs::LastCountryReferenceVersion();
  const int32_t version = *country;
  if (version > stored) {
    auto onTableError = [this](const std::string& error) {
      Warn("the country table was not downloaded: " + error);
      ApplyPackagedCountryTable();
      GameConfigs::SetCountryRefenrenceUpdated(false);
    };
    auto onTable = [this, version](const std::string& table) {
      // The new table is taken, stored and counted only once it applies.
      GameConfigs::SetCountryRefenrenceUpdated(true);
      if (auto applied = GameConfigs::UpdateCountryIndex(table); !applied) {
        Warn("the downloaded country table is refused (" + applied.error() +
             "); the packaged one is used");
        ApplyPackagedCountryTable();
        GameConfigs::SetCountryRefenrenceUpdated(false);
        return;
      }
      if (auto written = WriteDocument(PATH_COUNTRYINDEX(), table); !written)
        Warn("the country table was not stored: " + written.error());
      GameConfigs::SetCountryReferenceVersion(version);
      GameConfigs::SetLastCountryReferenceVersion(version);
    };
    auto* web = WebviewManager::instance();
    const std::string link =
        web ? web->LinkCountryRegulationIndex() : config_.countryRegulationIndexLink;
    engine::Task task = WebRequestGet(link, onTableError, onTable);
    StartTask(std::move(task));
  } else {
    std::error_code ec;
    const bool haveCopy = std::filesystem::exists(PATH_COUNTRYINDEX(), ec);
    std::optional<std::string> text;
    bool packaged = false;
    if ((version != stored && version != lastWritten) || !haveCopy) {
      text = PackagedCountryTable();
      packaged = true;
      if (text) {
        if (auto written = WriteDocument(PATH_COUNTRYINDEX(), *text); !written)
          Warn("the country table was not stored: " + written.error());
      }
      GameConfigs::SetLastCountryReferenceVersion(version);
      GameConfigs::SetCountryRefenrenceUpdated(true);
    } else {
      text = ReadFileText(PATH_COUNTRYINDEX());
    }
    if (text)
      ApplyCountryTable(*text, packaged);
    else
      ApplyPackagedCountryTable();
    GameConfigs::SetCountryRefenrenceUpdated(false);
  }
  if (onDone) onDone();
}

}  // namespace tw
