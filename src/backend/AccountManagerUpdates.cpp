// The forced-update check, the news badge and the age upload.
#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "frame/NetworkManager.h"
#include "platform/Log.h"
#include "utility/MySettings.h"
#include "utility/MyUtilities.h"

namespace tw {

namespace {

constexpr const char* kTag = "AccountManager";

constexpr std::string_view kDigestPrefix = "sha256:";

// A stored news text that is not a digest yet is a whole body from an older version.
// Both news keys hold digests; a missing one reads as the digest of its fallback, so that the two
// fallbacks differ from each other and a copied fallback compares equal to itself.
std::string ReadNews(const char* key, const char* fallback) {
  if (!Utility::MySettings::HasKey(key)) return AccountManager::NewsDigest(fallback);
  std::string stored = Utility::MySettings::GetString(key, fallback);
  if (stored.starts_with(kDigestPrefix)) return stored;
  stored = AccountManager::NewsDigest(stored);
  Utility::MySettings::SetString(key, stored);
  return stored;
}

}  // namespace

void AccountManager::CheckingForceUpdateNewVersion(const std::string& gameKey, int32_t version,
                                                   int32_t os) {
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  isCheckingNewVersion = true;
  sdk->onCheckNewVersionAvaiable(
      gameKey, version, os,
      engine::BindFn<void(ForceUpdateResponse)>(
          this,
          [this](const ForceUpdateResponse& reply) {
            isCheckingNewVersion = false;
            Utility::MySettings::SetInt(kIsNewVersionAvailable, reply.supported ? 0 : 1);
            Utility::MySettings::SetString(kUrlNewVersion,
                                           reply.supported ? "" : reply.downloadUrl);
            newVersionChecked = true;
          }),
      // The answer of an earlier run stays in force.
      engine::BindFn<void(int32_t, std::string)>(
          this, [this](int32_t code, const std::string& message) {
            isCheckingNewVersion = false;
            newVersionChecked = true;
            platform::Log(platform::LogLevel::Info, kTag,
                          "no forced-update answer (" + std::to_string(code) + "): " + message);
          }));
}

void AccountManager::LoadNewsUpdate() { StartTask(_CheckNewNews()); }

engine::Task AccountManager::_CheckNewNews() {
  auto* sdk = CindralSDK::instance();
  if (!NetworkManager::IsConnect() || !sdk) {
    co_await engine::Seconds(1);
    co_return;
  }
  std::optional<std::string> body;
  bool ended = false;
  auto onError = [&ended](const std::string& error) {
    ended = true;
    platform::Log(platform::LogLevel::Info, kTag, "no news check: " + error);
  };
  auto onDone = [&ended, &body](std::string text) {
    ended = true;
    body = std::move(text);
  };
  // Awaited here, so the locals it reports to outlive it.
  // The link table names the news check; without the web view's manager the backend's own
  // address for it is used.
  auto* web = WebviewManager::instance();
  const std::string link = web ? web->LinkCheckNews() : sdk->config().newsCheckLink;
  engine::Task request = sdk->WebRequestGet(link, onError, onDone, kNewsMaxBytes);
  co_await request;
  if (ended && body) SetNewsNewDay(NewsDigest(*body));
}

std::string AccountManager::NewsDigest(std::string_view body) {
  return std::string(kDigestPrefix) + Utility::MyUtilities::HashSHA256HexOf(body).value_or("");
}

bool AccountManager::IsNewNews() { return NewsLastDay() != NewsNewDay(); }

void AccountManager::SetIsNewNews(bool isNew) {
  if (!isNew) SetNewsLastDay(NewsNewDay());
}

std::string AccountManager::NewsLastDay() { return ReadNews(kNewsLastDay, "last"); }
void AccountManager::SetNewsLastDay(const std::string& text) {
  Utility::MySettings::SetString(kNewsLastDay, text);
}
std::string AccountManager::NewsNewDay() { return ReadNews(kNewsNewDay, "new"); }
void AccountManager::SetNewsNewDay(const std::string& text) {
  Utility::MySettings::SetString(kNewsNewDay, text);
}

void AccountManager::UpdateUserAge(int32_t userAge) {
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  sdk->UpdateUserAge(
      userAge,
      [](int32_t age) {
        platform::Log(platform::LogLevel::Info, kTag, "age stored: " + std::to_string(age));
      },
      [](int32_t code, const std::string& message) {
        platform::Log(platform::LogLevel::Info, kTag,
                      "age not stored (" + std::to_string(code) + "): " + message);
      });
}

}  // namespace tw
