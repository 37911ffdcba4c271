// CindralSDK: sign-in, the sealed tokens, the server-time estimate, profile and age.
#include <charconv>

#include "backend/BackendDate.h"
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "platform/Log.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

using Method = platform::HttpRequest::Method;
constexpr const char* kTag = "CindralSDK";

// Puts the device clock on the same DateTime scale as the server time and the token expiry, so the
// three can be compared and subtracted directly.
Utility::MyTime::DateTime DeviceNow() {
  return Utility::MyTime::GetTimeSinceUnixEpoch(Utility::MyTime::CurrentUnixTime());
}

// Whole milliseconds as decimal text; none for anything else.
std::optional<int64_t> Milliseconds(const std::string& text) {
  int64_t value = 0;
  // from_chars skips no blanks, takes no plus sign and stops at the first foreign character, which
  // is why the end position is tested too: "1500" gives 1500, while "15s", " 15", "-5" and a
  // number beyond 64 bits give none.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

}  // namespace

// Writes a secret only in sealed form. When it cannot be sealed the key is deleted, so that an
// older value cannot stay behind and be loaded as the current one. The caller is not told; after a
// sign-in the token still lives in accessToken for this run.
void CindralSDK::StoreSecret(const char* key, const std::string& value) {
  auto* settings = Utility::MySettings::Store();
  if (!settings) return;
  if (!sealer_) {
    platform::Log(platform::LogLevel::Warning, kTag,
                  std::string("no data folder to keep the sealing key; ") + key + " is not kept");
    (void)settings->DeleteKey(key);
    return;
  }
  // The settings key goes into the sealing together with the value, and LoadSecret hands the same
  // key to Open, so the two calls have to stay in step.
  auto sealed = sealer_->Seal(value, key);
  if (!sealed) {
    platform::Log(platform::LogLevel::Error, kTag,
                  std::string(key) + " is not kept: " + sealed.error());
    (void)settings->DeleteKey(key);
    return;
  }
  Utility::MySettings::Written(settings->SetString(key, *sealed), key);
}

// Nothing stored, an empty text, no sealer and a failed opening all come back as none, so a caller
// has one absent case to handle. A text that cannot be opened is left in the settings.
std::optional<std::string> CindralSDK::LoadSecret(const char* key) {
  if (!Utility::MySettings::HasKey(key)) return std::nullopt;
  const std::string stored = Utility::MySettings::GetString(key);
  if (stored.empty()) return std::nullopt;
  if (!sealer_) return std::nullopt;
  auto opened = sealer_->Open(stored, key);
  if (!opened) {
    platform::Log(platform::LogLevel::Warning, kTag,
                  std::string("the stored ") + key + " is unusable (" + opened.error() +
                      "); the player signs in again");
    return std::nullopt;
  }
  return std::move(opened).value();
}

void CindralSDK::AuthenticateGG(std::string authCode, OnSucceed<TokenResult> onSucceed,
                                OnFailed onFailed) {
  // The reply handlers take the callbacks from these two members, not from a capture, so both are
  // set before Authenticate sends anything.
  succeed = std::move(onSucceed);
  failed = std::move(onFailed);
  std::vector<platform::HttpFormField> form{{"gameKey", GameConfigs::gameKey},
                                            {"authCode", std::move(authCode)}};
  Authenticate(std::move(form), BASE_AUTHEN_URL + "api/auth/google");
}

void CindralSDK::AuthenticateGameCenter(std::string publicKeyURL, std::string playerId,
                                        std::string bundleID, std::string timestamp,
                                        std::string salt, std::string signature,
                                        std::string playerName, OnSucceed<TokenResult> onSucceed,
                                        OnFailed onFailed) {
  succeed = std::move(onSucceed);
  failed = std::move(onFailed);
  std::vector<platform::HttpFormField> form{{"publicKeyURL", std::move(publicKeyURL)},
                                            {"playerID", std::move(playerId)},
                                            {"bundleID", std::move(bundleID)},
                                            {"timestamp", std::move(timestamp)},
                                            {"salt", std::move(salt)},
                                            {"signature", std::move(signature)},
                                            {"playerName", std::move(playerName)},
                                            {"gameKey", GameConfigs::gameKey}};
  Authenticate(std::move(form), BASE_AUTHEN_URL + "api/auth/apple");
}

// The common path of both sign-in methods: check the reply, refresh the server time, then let
// FinishSignIn judge the expiry and store the tokens. The request goes out as Open because a
// sign-in cannot depend on a token it has yet to obtain.
void CindralSDK::Authenticate(std::vector<platform::HttpFormField> form, std::string address) {
  auto onReply = [this](const platform::HttpResponse& response) {
    // A transport failure is reported as 401 here, while the profile and age calls report it as
    // 102.
    auto outcome = Check<TokenResult>(response, ERR_UNAUTHORIZE, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) {
      // Report gets a copy, since a callback that starts another sign-in assigns to the member and
      // would replace the function while it is still running.
      Report(OnFailed(failed), *failure);
      return;
    }
    auto reply = std::get<ResultMessage<TokenResult>>(std::move(outcome));
    if (!reply.hasData || reply.data.accessToken.empty()) {
      Report(OnFailed(failed), {ERR_EXCEPTION, "the sign-in reply holds no token"});
      return;
    }
    // The expiry is judged on the server's clock, so the time is refreshed first.
    GetServerTime(engine::BindFn<void(bool)>(this, [this, reply](bool) { FinishSignIn(reply); }));
  };
  Send(Request(Method::Post, std::move(address), Access::Open, std::move(form)), onReply);
}

// Runs after GetServerTime has set curservertime, from the server or else from the device clock.
// The bool that GetServerTime passes on judges the expiry stored earlier, not the one in this
// reply, so Authenticate drops it and the new expiry is compared here.
void CindralSDK::FinishSignIn(const ResultMessage<TokenResult>& reply) {
  // Both callbacks are taken now: a later sign-in may replace the shared fields.
  OnSucceed<TokenResult> onSucceed = succeed;
  OnFailed onFailed = failed;
  const auto expiry = ParseBackendDate(reply.data.expireDate);
  if (!expiry) {
    Report(onFailed, {ERR_EXCEPTION, "the sign-in reply has no readable expiry"});
    return;
  }
  expireDate = *expiry;
  // This test comes before any StoreSecret call, so a token that is already expired never reaches
  // the settings. An expiry equal to the server time counts as expired here.
  if (expireDate <= curservertime) {
    expireDate = DeviceNow();
    Report(onFailed, {reply.code, reply.message});
    return;
  }
  isAuthenticated = true;
  StoreSecret(TOKEN_STRING, reply.data.accessToken);
  StoreSecret(TOKEN_REFRESH, reply.data.refreshToken);
  // Kept as the backend's own text and unsealed; isAccessTokenNotExpired reads it back with the
  // same ParseBackendDate.
  Utility::MySettings::SetString(TOKEN_EXPIRE, reply.data.expireDate);
  // Set before GetAndTrackingAdsId, whose request is a signed-in one, and before the success
  // callback, which may start signed-in calls of its own.
  accessToken = reply.data.accessToken;
  GetAndTrackingAdsId();
  if (onSucceed) onSucceed(reply.data);
}

// Sets the pair of times that EstimatedServerTime works from. The callback runs even when the
// request fails, and its bool is the verdict on the stored expiry, not the success of the request.
void CindralSDK::GetServerTime(const std::function<void(bool)>& callback) {
  auto onReply = [this, callback](const platform::HttpResponse& response) {
    const auto now = DeviceNow();
    // Both times start from the same instant, so without a usable reply their difference is zero
    // and the estimate simply follows the device clock.
    curlocaltime = now;
    curservertime = now;
    // A time that cannot be read keeps the device clock rather than going back to 1970, which
    // would revive every expired token.
    if (response.ok()) {
      auto envelope = ParseResultMessage<TokenResult>(response.body);
      if (envelope && CheckResult(envelope->status)) {
        if (auto ms = Milliseconds(envelope->data.time))
          curservertime = Utility::MyTime::GetTimeSinceUnixEpoch(*ms);
        else
          platform::Log(platform::LogLevel::Warning, kTag,
                        "the server time is unreadable; the device clock is used");
      }
    }
    // Called without a callback on purpose: with one, isAccessTokenNotExpired would ask for the
    // server time again and the two would call each other without end.
    if (callback) callback(isAccessTokenNotExpired());
  };
  std::vector<platform::HttpFormField> form{{"T", "PD"}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "common/time", Access::Open, std::move(form)),
       onReply);
}

Utility::MyTime::DateTime CindralSDK::EstimatedServerTime() const {
  // Example: the server said 12:00:10 when the device showed 12:00:00. With the device now at
  // 12:05:00, five minutes are added and the estimate is 12:05:10, so a constant error of the
  // device clock cancels out.
  return curservertime + (DeviceNow() - curlocaltime);
}

bool CindralSDK::isAccessTokenNotExpired(const std::function<void(bool)>& callback) {
  // A missing or unreadable expiry counts as expired.
  bool notExpired = false;
  if (Utility::MySettings::HasKey(TOKEN_EXPIRE)) {
    if (auto expiry = ParseBackendDate(Utility::MySettings::GetString(TOKEN_EXPIRE))) {
      expireDate = *expiry;
      // Judged against the estimate, so no request is needed; expireDate is refreshed from the
      // settings on the way.
      notExpired = expireDate >= EstimatedServerTime();
    }
  }
  if (callback) {
    // Online, the callback waits for a fresh server time and may get a different answer from the
    // one returned below. Offline, it is called at once with the local verdict.
    if (NetworkManager::IsConnect())
      GetServerTime(callback);
    else
      callback(notExpired);
  }
  return notExpired;
}

// Without a callback the return value is the answer. With one it is just true, and the answer
// arrives through the callback, possibly after this call has returned.
bool CindralSDK::isAccessTokenValid(const std::function<void(bool)>& callback) {
  const bool hasToken = !IsStrEqualNull(accessToken);
  if (!callback) return hasToken && isAccessTokenNotExpired();
  if (!hasToken)
    callback(false);
  else
    (void)isAccessTokenNotExpired(callback);
  return true;
}

void CindralSDK::ClearToken() {
  accessToken.reset();
  isAuthenticated = false;
  if (auto* settings = Utility::MySettings::Store()) {
    (void)settings->DeleteKey(TOKEN_STRING);
    (void)settings->DeleteKey(TOKEN_REFRESH);
  }
}

void CindralSDK::GetUserID_New(const OnSucceed<std::string>& onSucceed, const OnFailed& onFailed) {
  auto onReply = [this, onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<nlohmann::ordered_json>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    const auto& data = std::get<0>(outcome).data;
    // A reply that is not an object, lacks the field or holds an empty id fails before playerID is
    // touched, so an earlier id survives a bad reply.
    auto id = data.is_object() ? data.find("playerId") : data.end();
    if (!data.is_object() || id == data.end() || backend_json::TextOf(*id).empty())
      return Report(onFailed, {ERR_EXCEPTION, "the profile reply has no player id"});
    playerID = backend_json::TextOf(*id);
    if (onSucceed) onSucceed(playerID);
  };
  Send(Request(Method::Get, BASE_CLOUD_URL + "games/players/me", Access::SignedIn), onReply);
}

// A null source becomes NoAdvertisingId, which keeps advertisingId_ non-null; GetAndTrackingAdsId
// calls through it without a test.
void CindralSDK::SetAdvertisingId(std::unique_ptr<AdvertisingId> source) {
  advertisingId_ = source ? std::move(source) : std::make_unique<NoAdvertisingId>();
}

void CindralSDK::GetAndTrackingAdsId() {
  auto onAnswer = [this](AdvertisingIdAnswer answer) {
    // The player said no to tracking: the identifier stays on the device.
    if (!answer.trackingEnabled || answer.identifier.empty()) return;
    std::vector<platform::HttpFormField> form{{"advertisingId", answer.identifier}};
    // The empty handler drops the outcome, so a failure here cannot disturb the sign-in that led
    // to it.
    Send(Request(Method::Post, BASE_CLOUD_URL + "games/players/advertising", Access::SignedIn,
                 std::move(form)),
         [](const platform::HttpResponse&) {});
  };
  advertisingId_->Request(engine::BindFn<void(AdvertisingIdAnswer)>(this, onAnswer));
}

// Posts to the same address as GetAndTrackingAdsId, but takes the identifier from the caller and
// reports the outcome.
void CindralSDK::trackingAdsId(std::string adsId, const OnSucceed<std::string>& onSucceed,
                               const OnFailed& onFailed) {
  auto onReply = [onSucceed, onFailed](const platform::HttpResponse& response) {
    auto outcome = Check<nlohmann::ordered_json>(response, ERR_UNAUTHORIZE, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    if (onSucceed) onSucceed(backend_json::TextOf(std::get<0>(outcome).data));
  };
  std::vector<platform::HttpFormField> form{{"advertisingId", std::move(adsId)}};
  Send(Request(Method::Post, BASE_CLOUD_URL + "games/players/advertising", Access::SignedIn,
               std::move(form)),
       onReply);
}

// Both age calls answer with the player's age.
CindralSDK::Reply CindralSDK::AgeReply(OnSucceed<int32_t> onSucceed, OnFailed onFailed) {
  // The handler holds nothing but the two callbacks, moved in, so it does not depend on the
  // component.
  return [onSucceed = std::move(onSucceed),
          onFailed = std::move(onFailed)](const platform::HttpResponse& response) {
    auto outcome = Check<int32_t>(response, ERR_EXCEPTION, false);
    if (auto* failure = std::get_if<Failure>(&outcome)) return Report(onFailed, *failure);
    const auto& reply = std::get<0>(outcome);
    if (!reply.hasData) return Report(onFailed, {ERR_EXCEPTION, "the age reply holds no age"});
    if (onSucceed) onSucceed(reply.data);
  };
}

void CindralSDK::GetUserAge(OnSucceed<int32_t> onSucceed, OnFailed onFailed) {
  Send(Request(Method::Get, BASE_CLOUD_URL + "games/players/me/age", Access::SignedIn),
       AgeReply(std::move(onSucceed), std::move(onFailed)));
}

void CindralSDK::UpdateUserAge(int32_t age, OnSucceed<int32_t> onSucceed, OnFailed onFailed) {
  std::vector<platform::HttpFormField> form{{"age", std::to_string(age)}};
  auto request =
      Request(Method::Post, BASE_CLOUD_URL + "games/players/me/age", Access::SignedIn, form);
  // The request travels as a POST and this header asks the backend to treat it as a PUT, which
  // tells an update from other calls to the same address.
  request.headers.push_back({"X-HTTP-Method-Override", "PUT"});
  Send(std::move(request), AgeReply(std::move(onSucceed), std::move(onFailed)));
}

}  // namespace tw
