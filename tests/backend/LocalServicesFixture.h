// The backend client against the real local services, started as their own process on loopback.
// Tests skip when the local-services program has not been built.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "backend/BackendFixture.h"
#include "utility/ParseJson.h"

extern char** environ;

namespace tw::test {

namespace fs = std::filesystem;
using tw::BackendConfig;
using tw::CindralSDK;

inline fs::path ServicesProgram() {
  if (const char* path = std::getenv("TW_LOCAL_SERVICES")) return path;
  return fs::path(TW_BIN_DIR) / "local-services";
}

// One run of local-services on a data folder; stopped with SIGTERM by its own process id.
class ServicesProcess {
 public:
  ServicesProcess(const fs::path& dir, int port) {
    fs::remove(dir / "services.json");
    std::vector<std::string> args{ServicesProgram().string(), "--data-dir", dir.string()};
    if (port) {
      args.push_back("--port");
      args.push_back(std::to_string(port));
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ && !fs::exists(dir / "services.json") &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready_ = fs::exists(dir / "services.json");
  }
  ~ServicesProcess() {
    if (!pid_) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = 0;
  bool ready_ = false;
};

class LocalServices : public tw::test::BackendTest {
 protected:
  void SetUp() override {
    if (!fs::exists(ServicesProgram())) GTEST_SKIP() << "local-services is not built";
    // The services know the game by the key of the build configuration.
    auto loaded = tw::GameConfigs::LoadConfig();
    ASSERT_TRUE(loaded) << loaded.error();
  }

  // Starts (or restarts) the services and points a fresh run of the app at them.
  void StartServices(int port = 0) {
    services.reset();
    services = std::make_unique<ServicesProcess>(servicesDir.path(), port);
    ASSERT_TRUE(services->ready());
    auto config = BackendConfig::FromServicesFile(servicesDir / "services.json");
    ASSERT_TRUE(config) << config.error();
    configOverride = *config;
    Wake();
  }

  tw::platform::HttpResponse Fetch(tw::platform::HttpRequest request) {
    auto transfer = device.device().http->Start(std::move(request));
    EXPECT_TRUE(Run([&] { return transfer->IsDone(); }));
    return transfer->response();
  }

  // A one-time code from the game-services stand-in for player `identity`.
  std::string AuthCode(const std::string& identity) {
    using Method = tw::platform::HttpRequest::Method;
    const std::string base = "https://" + configOverride->backendHost;
    auto signedIn = Fetch({Method::Post, base + "/play/signin", {}, {{"playerId", identity}}});
    auto session = Utility::ParseJson(signedIn.body);
    EXPECT_TRUE(session && session->contains("data")) << signedIn.error << signedIn.body;
    if (!session || !session->contains("data")) return {};
    const std::string token = (*session)["data"]["sessionToken"].get<std::string>();
    auto code =
        Fetch({Method::Post, base + "/play/authcode", {{"Authorization", "Bearer " + token}}, {}});
    auto reply = Utility::ParseJson(code.body);
    EXPECT_TRUE(reply && reply->contains("data")) << code.error << code.body;
    return reply && reply->contains("data") ? (*reply)["data"]["authCode"].get<std::string>() : "";
  }

  void SignInAs(const std::string& identity) {
    Outcome<tw::TokenResult> signIn;
    sdk->AuthenticateGG(AuthCode(identity), signIn.Succeed(), signIn.Fail());
    ASSERT_TRUE(Run([&] { return signIn.ended(); }));
    ASSERT_EQ(signIn.successes, 1) << signIn.code << " " << signIn.message;
  }

  std::vector<tw::GameCellDownloadDTO> Cells() {
    Outcome<std::vector<tw::GameCellDownloadDTO>> list;
    sdk->GetGameCellList_New(list.Succeed(), list.Fail());
    EXPECT_TRUE(Run([&] { return list.ended(); }));
    EXPECT_EQ(list.successes, 1) << list.message;
    return list.value;
  }

  tw::testing::TempFolder servicesDir;
  std::unique_ptr<ServicesProcess> services;
};

}  // namespace tw::test
