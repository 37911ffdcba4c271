// CindralSDK: start-up, base addresses and the request frame that every call shares.
#include "backend/CindralSDK.h"

#include "frame/AndroidHttpsHelper.h"
#include "frame/BuildSettings.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
constexpr const char* kTag = "CindralSDK";
}  // namespace

// RegisterInstance builds the addresses from this value, so it has to be set before that; a later
// call leaves them as they are.
void CindralSDK::Configure(BackendConfig config) { configured_ = std::move(config); }

CindralSDK::CindralSDK() {
  // All three dates start at the same instant of the device's clock, so the difference between any
  // two is zero until one is set.
  const auto now = Utility::MyTime::GetTimeSinceUnixEpoch(Utility::MyTime::CurrentUnixTime());
  expireDate = curservertime = curlocaltime = now;
}

void CindralSDK::RegisterInstance() {
  CindralSingleton<CindralSDK>::RegisterInstance();
  // The base class must register first, since its result decides whether this object is a
  // duplicate; a duplicate leaves before it reads settings, adds a certificate or loads a token.
  if (isDuplicate()) return;

  config_ = configured_ ? *configured_ : BackendConfig::FromBuildSettings();
  // Each base address ends in one slash, which relies on the hosts having none of their own. The
  // lobby alone lives on the bucket host.
  BASE_AUTHEN_URL = HTTPS + config_.backendHost + "/" + BASE_AUTH + "/";
  BASE_CLOUD_URL = HTTPS + config_.backendHost + "/" + BASE_CLOUD + "/";
  BASE_CONFIG_URL = HTTPS + config_.backendHost + "/" + BASE_CONFIG + "/";
  BASE_LOBBY_URL = HTTPS + config_.bucketHost + "/" + BASE_LOBBY + "/";

  // The backend's certificate adds trust beside the system's roots; verification stays on.
  std::string certificate = config_.certificatePem;
  auto* device = Utility::MyDevice::Get();
  // A certificate in the configuration wins; the packaged one is read only when that is empty. If
  // neither is there, the step below is skipped and start-up goes on, as it does when adding one
  // fails.
  if (certificate.empty() && device && device->resources) {
    if (auto packaged = device->resources->Read(BuildSettings::Get("certificateResource")))
      certificate.assign(packaged->begin(), packaged->end());
  }
  if (!certificate.empty()) {
    if (auto added = AndroidHttpsHelper::AddCertificate(certificate); !added)
      platform::Log(platform::LogLevel::Warning, kTag,
                    "the backend certificate was not taken: " + added.error());
  }

  if (device && device->dataFolder)
    sealer_ =
        std::make_unique<platform::TokenSealer>(device->dataFolder->Root() / "keys" / "token.key");
  accessToken = LoadSecret(TOKEN_STRING);
  gameDataID = "";
}

void CindralSDK::Start() {
  // The exchange clears the flag and yields its old value, so the rest runs on the first call
  // only. The connection is tested afterwards, so a first start without a network counts as well.
  if (!std::exchange(firstStart_, false)) return;
  if (NetworkManager::IsConnect()) GetServerTime();
}

void CindralSDK::Setup(std::string gameInfoId) { gameInfoID = std::move(gameInfoId); }

bool CindralSDK::IsStrEqualNull(const std::optional<std::string>& text) {
  return !text || text->empty();
}

// Other 2xx codes count as failure here, for example 204.
bool CindralSDK::CheckResult(int32_t responseCode) {
  return responseCode == 200 || responseCode == 201 || responseCode == 202;
}

// Open adds no header, SignedIn adds both, and any other access adds the game key alone. Without a
// token, a signed-in request still goes out, with nothing after "Bearer ".
platform::HttpRequest CindralSDK::Request(platform::HttpRequest::Method method, std::string url,
                                          Access access,
                                          std::vector<platform::HttpFormField> form) const {
  platform::HttpRequest request;
  request.method = method;
  request.url = std::move(url);
  request.form = std::move(form);
  if (access == Access::SignedIn)
    request.headers.push_back({"X-Authorization", "Bearer " + accessToken.value_or(""), true});
  if (access != Access::Open) request.headers.push_back({"X-Game", GameConfigs::gameKey, true});
  return request;
}

void CindralSDK::Send(platform::HttpRequest request, Reply reply) {
  // A task cannot run on a switched-off component; the call still ends in its one callback.
  if (!isActiveAndEnabled()) {
    // This reply runs before Send returns, so a caller must have its own state ready before it
    // calls.
    platform::HttpResponse refused;
    refused.error = "the backend client is not running";
    reply(refused);
    return;
  }
  engine::Task task = Exchange(std::move(request), std::move(reply));
  StartTask(std::move(task));
}

// The response is written through a reference, so the caller must keep it alive until this task
// ends; Exchange and WebRequestGet do so by awaiting the task while they hold the response as a
// local.
engine::Task CindralSDK::Transfer(platform::HttpRequest request, platform::HttpResponse& response) {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->http) {
    response.error = "this device has no HTTPS client";
    co_return;
  }
  std::unique_ptr<platform::HttpTransfer> transfer = device->http->Start(std::move(request));
  // The coroutine's frame owns the transfer across the wait, which keeps this plain pointer valid
  // and lets the lambda be copied. A transfer that is already done skips the wait.
  platform::HttpTransfer* pending = transfer.get();
  if (!pending->IsDone()) {
    auto done = [pending] { return pending->IsDone(); };
    co_await engine::Until(done);
  }
  // Taken over before the return destroys the transfer.
  response = pending->response();
}

// Calls reply once the transfer has ended, whatever its outcome; a missing HTTPS client also
// arrives as a response, with its error text set.
engine::Task CindralSDK::Exchange(platform::HttpRequest request, Reply reply) {
  platform::HttpResponse response;
  engine::Task transfer = Transfer(std::move(request), response);
  co_await transfer;
  reply(response);
}

// Builds its request directly instead of through Request, so neither the token nor the game key is
// sent to the given address. One of the two callbacks is called at the end, and either may be
// empty.
engine::Task CindralSDK::WebRequestGet(std::string address,
                                       std::function<void(std::string)> onError,
                                       std::function<void(std::string)> onDone,
                                       uint64_t maxResponseBytes) {
  platform::HttpRequest request;
  request.url = std::move(address);
  request.maxResponseBytes = maxResponseBytes;
  platform::HttpResponse response;
  engine::Task transfer = Transfer(std::move(request), response);
  co_await transfer;
  if (!response.ok()) {
    if (onError) onError(response.error);
  } else if (onDone) {
    onDone(response.body);
  }
}

void CindralSDK::Report(const OnFailed& onFailed, const Failure& failure) {
  if (onFailed) onFailed(failure.code, failure.message);
}

// None means the file could not be read; an empty file gives an empty text, so callers can tell
// the two apart.
std::optional<std::string> CindralSDK::ReadFileText(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace tw
