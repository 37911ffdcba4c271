// The backend client against the real local services, started as their own process on loopback.
// Skipped when the local-services program has not been built.
#include <filesystem>

#include "backend/BackendFixture.h"
#include "backend/ServicesProcess.h"
#include "utility/ParseJson.h"

namespace {

namespace fs = std::filesystem;
using tw::BackendConfig;
using tw::CindralSDK;
using tw::test::Outcome;
using tw::test::ServicesProcess;
using tw::test::ServicesProgram;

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

TEST_F(LocalServices, ATokenOutlivesARestartOfBothAndCellsStayWithTheirPlayer) {
  StartServices();
  SignInAs("alice");
  const std::string bytes("\0\1\2 slot bytes \xfe\xff", 18);
  folder.Write("slot0.sav", bytes);
  Outcome<tw::GameCellDTO> upload;
  sdk->UploadSave_New((folder / "slot0.sav").string(), std::nullopt, "C0FFEE", 1, 1'780'000'000'000,
                      "en", false, 3, upload.Succeed(), upload.Fail());
  ASSERT_TRUE(Run([&] { return upload.ended(); }));
  ASSERT_EQ(upload.successes, 1) << upload.code << " " << upload.message;
  const std::string cell = upload.value.gameCellId;

  // Restart both, on the same port: the stored token is still good.
  const int port =
      std::stoi(configOverride->backendHost.substr(configOverride->backendHost.rfind(':') + 1));
  StartServices(port);
  std::optional<bool> valid;
  sdk->isAccessTokenValid([&](bool v) { valid = v; });
  ASSERT_TRUE(Run([&] { return valid.has_value(); }));
  EXPECT_TRUE(*valid);
  Outcome<std::string> profile;
  sdk->GetUserID_New(profile.Succeed(), profile.Fail());
  ASSERT_TRUE(Run([&] { return profile.ended(); }));
  EXPECT_EQ(profile.successes, 1) << profile.message;

  // The cell downloads as the same bytes.
  auto cells = Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].gameCellId, cell);
  EXPECT_EQ(cells[0].checksum, "C0FFEE");
  auto download = Fetch({tw::platform::HttpRequest::Method::Get, cells[0].url, {}, {}});
  ASSERT_TRUE(download.ok()) << download.error;
  EXPECT_EQ(download.body, bytes);

  // Another player sees none of it and cannot change it.
  SignInAs("bob");
  EXPECT_TRUE(Cells().empty());
  Outcome<tw::GameCellDTO> change;
  sdk->UploadSave_New((folder / "slot0.sav").string(), cell, "BAD", 1, 1, "en", false, 3,
                      change.Succeed(), change.Fail());
  ASSERT_TRUE(Run([&] { return change.ended(); }));
  EXPECT_EQ(change.failures, 1);
  EXPECT_EQ(change.code, 403);
  Outcome<tw::GameCellDTO> removal;
  sdk->DeleteSave_New(cell, removal.Succeed(), removal.Fail());
  ASSERT_TRUE(Run([&] { return removal.ended(); }));
  EXPECT_EQ(removal.failures, 1);
  EXPECT_EQ(removal.code, 403);
}

}  // namespace
