// The backend client on a device of fakes, with a real data folder, settings file and HTTPS
// client, talking to a scripted HTTPS server on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/CindralSDK.h"
#include "frame/GameConfigs.h"
#include "http/TestHttpsServer.h"
#include "platform/TempFolder.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/XdgDataFolder.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace tw::test {

// A successful envelope around `data` (JSON text).
inline std::string Ok(const std::string& data, int status = 200) {
  return R"({"status":)" + std::to_string(status) + R"(,"code":0,"message":"","data":)" + data +
         "}";
}
inline std::string Refused(int status, int code, const std::string& message) {
  return R"({"status":)" + std::to_string(status) + R"(,"code":)" + std::to_string(code) +
         R"(,"message":")" + message + R"("})";
}

// What one call reported: how often each callback ran and with what.
template <class T>
struct Outcome {
  int successes = 0;
  int failures = 0;
  T value{};
  int32_t code = 0;
  std::string message;
  OnSucceed<T> Succeed() {
    return [this](T v) {
      ++successes;
      value = std::move(v);
    };
  }
  OnFailed Fail() {
    return [this](int32_t c, std::string m) {
      ++failures;
      code = c;
      message = std::move(m);
    };
  }
  bool ended() const { return successes + failures > 0; }
};

class BackendTest : public ::testing::Test {
 protected:
  BackendTest() {
    auto& d = device.device();
    d.dataFolder = std::move(platform::desktop::XdgDataFolder::Open(folder.path()).value());
    d.settings = std::make_unique<platform::desktop::JsonSettingsStore>(folder / "settings.json",
                                                                        *device.clock);
    device.settings = nullptr;  // replaced by the file above
    device.resources->files["Configs/country_regulation.json"] = kPackagedTable;
    d.http = std::make_unique<platform::desktop::CurlHttpClient>(*device.clock, *d.certificates);
    GameConfigs::gameKey = "00000000-1111-2222-3333-444444444444";
    GameConfigs::ResetCountryState();
    server.Reply("/api/common/time", Ok(R"({"time":")" + std::to_string(serverMillis) + R"("})"));
    Wake();
  }

 public:
  ~BackendTest() override {
    server.release();
    // The client closes its connections before the server stops, or the server waits them out.
    sdk = nullptr;
    runtime.reset();
    device.device().http.reset();
    GameConfigs::ResetCountryState();
  }

 protected:
  BackendConfig Config() const {
    if (configOverride) return *configOverride;
    BackendConfig config;
    config.backendHost = server.host();
    config.bucketHost = server.host();
    config.legalFeedIndexLink =
        server.url("/wp-admin/admin-ajax.php?action=legals2-version&game=tw");
    config.countryRegulationIndexLink =
        server.url("/wp-admin/admin-ajax.php?action=agegate&game=tw");
    config.certificatePem = certificate.pem;
    return config;
  }

  // A fresh run of the app: a new runtime and a new SDK that wakes with what is stored.
  void Wake() {
    sdk = nullptr;
    runtime.reset();  // one runtime at a time
    runtime = std::make_unique<SteppedRuntime>();
    CindralSDK::Configure(Config());
    (*runtime)->scenes().Register("Boot",
                                  [](engine::Scene& s) { s.CreateRoot("SDK").Add<CindralSDK>(); });
    ASSERT_TRUE((*runtime)->scenes().LoadScene("Boot"));
    sdk = CindralSDK::instance();
    ASSERT_NE(sdk, nullptr);
    Run([] { return false; }, 0.05);  // the first start's server-time refresh
  }

  // Runs frames until `done`, as the app would, and remembers the longest frame.
  template <class Done>
  bool Run(Done done, double realSeconds = 10) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto before = std::chrono::steady_clock::now();
      runtime->Frame();
      longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - before);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Lets replies that should not come have their chance.
  void Settle() {
    Run([] { return false; }, 0.2);
  }

  // Signs in with a token that expires in 2030, by the server's clock in 2026.
  void SignIn(const std::string& token = "access-7f3a9c") {
    server.Reply("/tvsso/api/auth/google",
                 Ok(R"({"accessToken":")" + token +
                    R"(","refreshToken":"refresh-51d0","expireDate":"31/12/2030 23:59:59"})"));
    Outcome<TokenResult> signIn;
    sdk->AuthenticateGG("code-1", signIn.Succeed(), signIn.Fail());
    ASSERT_TRUE(Run([&] { return signIn.ended(); }));
    ASSERT_EQ(signIn.successes, 1) << signIn.message;
  }

  platform::SettingsStore& settings() { return *device.device().settings; }

  static constexpr const char* kPackagedTable =
      R"({"countries": [{"id": "default", "type": "consent", "age": "16"}]})";
  static constexpr int64_t serverMillis = 1'780'000'000'000;  // June 2026

  testing::TempFolder folder;
  FakeDevice device;
  TestCertificate certificate;
  TestHttpsServer server{certificate};
  std::unique_ptr<SteppedRuntime> runtime;
  CindralSDK* sdk = nullptr;
  std::optional<BackendConfig> configOverride;  // another server than `server`
  std::chrono::steady_clock::duration longestFrame{};
};

}  // namespace tw::test
