// The backend client against the real local services, started as their own process on loopback.
// Skipped when the local-services program has not been built.
#include "backend/LocalServicesFixture.h"

namespace {

using tw::test::LocalServices;
using tw::test::Outcome;

TEST_F(LocalServices, ATokenOutlivesARestartOfBothAndCellsStayWithTheirPlayer) {
  StartServices();
  SignInAs("alice");
  const std::string bytes("\0\1\2 slot bytes \xfe\xff\0", 18);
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
