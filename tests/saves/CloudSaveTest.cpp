// Saving into slots and their cloud copies, through the real core, files and local services.
#include "saves/SavesFixture.h"

#include "backend/BackendFixture.h"
#include "backend/UploadDataGameFlow.h"
#include "frame/AndroidHttpsHelper.h"
#include "http/TestHttpsServer.h"

namespace {

using tw::AccountManager;
using tw::platform::FaultInjection;
using tw::platform::FaultKind;
using tw::platform::FaultSite;
using tw::test::AppRun;
using Error = AccountManager::ESaveSyncingError;

// The console's frame counter, from its work RAM.
uint32_t ConsoleFrame(AppRun& app) {
  // Puts the bytes together with the lowest address as the least significant: 2C 01 00 00 reads as
  // 0x12C, that is 300.
  uint32_t frame = 0;
  for (uint32_t i = 0; i < 4; ++i)
    frame |= static_cast<uint32_t>(app.driver()->GetByteAtAddress(0xFFB100 + i)) << (8 * i);
  return frame;
}

// Gives an empty string when no hash comes back, so the result can be compared directly with a
// cell's checksum.
std::string Md5(const std::string& bytes) {
  return Utility::MyUtilities::HashMD5HexOf(bytes).value_or("");
}

// What a waiting caller of the sync was told.
struct SyncOutcome {
  // Outcomes are counted and listed rather than flagged, so a caller told twice, or told both
  // ways, shows up in the checks.
  int successes = 0;
  std::vector<Error> failures;
  // Both callbacks capture this object, so it has to stay alive until the sync has answered or
  // timed out. Register before calling SyncSave, so that the answer finds the caller already
  // waiting.
  void Register(AccountManager& account, float timeout = 15) {
    account.RegisterSaveSyncingCallback([this] { ++successes; },
                                        [this](Error e) { failures.push_back(e); }, timeout);
  }
};

class CloudSave : public tw::test::Saves {
 protected:
  // A signed-in player in the play scene, with `count` saves made and uploaded.
  AppRun& PlayerWithSaves(const std::string& folder, const std::string& player, int count) {
    // A count of 0 only signs in and starts play; a count of 2 asks for slots 0 and 1 in that
    // order. The saves are checked with EXPECT because ASSERT needs a function that returns void.
    AppRun& app = Start(folder);
    app.SignIn(player);
    app.Play();
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(app.Save(k), true) << "slot " << k;
      app.Frames(0.2);
    }
    return app;
  }
};

TEST_F(CloudSave, ASaveMadeInOneDataFolderLoadsInAnotherOnTheSameAccount) {
  AppRun& first = PlayerWithSaves("device-a", "alice", 0);
  first.Frames(2);
  // Paused before the counter is read, so that the frame noted and the state saved next belong to
  // the same moment.
  first.driver()->PauseGame();
  first.Frames(0.2);
  const uint32_t savedFrame = ConsoleFrame(first);
  ASSERT_EQ(first.Save(0), true);
  const std::string bytes = first.SlotBytes(0);
  // Without this, two empty results would satisfy the comparison between the devices further down.
  ASSERT_FALSE(bytes.empty());
  const auto cells = first.Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].checksum, Md5(bytes));

  AppRun& second = Start("device-b");
  // The slot is empty before sign-in, so the bytes found after it can only have come from the
  // account's cloud copy.
  EXPECT_FALSE(second.store().IsExist(0));
  second.SignIn("alice");
  ASSERT_EQ(second.SlotBytes(0), bytes);
  EXPECT_EQ(second.store().GetSlotLanguage(0), first.store().GetSlotLanguage(0));

  // Loaded there, the game goes on from the saved frame, not from the start.
  second.store().mCurFilePath = second.store().GetSlotPath(0);
  second.Play();
  second.driver()->PauseGame();
  second.Frames(0.2);
  const uint32_t loadedFrame = ConsoleFrame(second);
  EXPECT_GE(loadedFrame, savedFrame);
  // The window is 240 frames: a save at frame 150 may read 150 to 389 here. The lower bound rules
  // out a new game, because the first device played for two more seconds before it saved.
  EXPECT_LT(loadedFrame, savedFrame + 60 * 4);
}

TEST_F(CloudSave, AnOfflineSaveSurvivesARestartAndIsResumedOrUploadedAfterReconnecting) {
  AppRun& offline = Start("device");
  offline.SetOnline(false);
  offline.Play();
  offline.Frames(1);
  offline.driver()->PauseGame();
  offline.Frames(0.2);
  const uint32_t savedFrame = ConsoleFrame(offline);
  ASSERT_EQ(offline.Save(2), true);
  // Offline, the slot asked for is not used: the save for slot 2 goes to slot -1, and slot 2 stays
  // empty.
  const std::string bytes = offline.SlotBytes(-1);
  ASSERT_FALSE(bytes.empty());
  EXPECT_FALSE(offline.store().IsExist(2));

  // Restarted: the offline save is still offered, and resumes.
  AppRun& resumed = Start("device");
  EXPECT_TRUE(resumed.account().HasLocalSaveForReconnect());
  resumed.store().mCurFilePath = resumed.store().GetSlotPath(-1);
  resumed.Play();
  resumed.driver()->PauseGame();
  resumed.Frames(0.2);
  EXPECT_GE(ConsoleFrame(resumed), savedFrame);

  // Restarted online and signed in, with no cell list known yet: the upload fetches it first
  // and fills the lowest empty slot, so the next sync keeps it.
  AppRun& online = Start("device");
  online.SignInOnly("bob");
  // Precondition of this part: with a list already present, the upload would not have to fetch
  // one.
  ASSERT_FALSE(online.account().mListCell.has_value());
  // Stays empty until the callback runs, which keeps "no answer yet" apart from "answered with
  // failure".
  std::optional<bool> uploaded;
  online.account().UploadLocalSave(2, [&](bool ok) { uploaded = ok; });
  ASSERT_TRUE(online.RunUntil([&] { return uploaded.has_value(); }));
  ASSERT_TRUE(*uploaded);
  EXPECT_EQ(online.SlotBytes(0), bytes);
  // UploadLocalSave copies the offline save up and into a slot but leaves slot -1 in place.
  EXPECT_TRUE(online.store().IsExist(-1));
  const auto cells = online.Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].checksum, Md5(bytes));
  // The sync compares slots with mListCell, so it is given the server's current list first. Had
  // the upload filled slot 2 as asked, the single cell would be matched with an empty slot 0
  // instead.
  online.account().mListCell = cells;
  online.account().SyncSave();
  online.WaitForSync();
  EXPECT_EQ(online.SlotBytes(0), bytes);
  EXPECT_TRUE(online.Replaced().empty());
}

TEST_F(CloudSave, ASaveTheCloudNeverGotGoesUpWithTheSyncOrIsKeptWhenTheCloudMovedOnToo) {
  // Another device's save is the cloud's cell 0.
  AppRun& other = PlayerWithSaves("device-b", "carol", 1);
  const std::string cloudBytes = other.SlotBytes(0);

  AppRun& app = Start("device-a");
  app.SignIn("carol");
  ASSERT_EQ(app.SlotBytes(0), cloudBytes);
  app.Play();
  app.Frames(1);
  // Two saves whose uploads are refused at their first request: saved here all the same.
  for (int slot : {0, 1}) {
    // Armed again for each save and disarmed after it, so each upload loses its own first request.
    // SaveGame still reports true, since that covers the local write; the failed upload shows only
    // in LastSaveCloudCopy.
    FaultInjection::Arm(1, FaultKind::Fail, FaultSite::Request);
    EXPECT_EQ(app.Save(slot), true) << slot;
    EXPECT_EQ(app.account().LastSaveCloudCopy(), AccountManager::ECloudCopy::FAILED) << slot;
    FaultInjection::Disarm();
    app.Frames(0.3);
  }
  const std::string newer0 = app.SlotBytes(0), newer1 = app.SlotBytes(1);
  // If the new save equalled the cloud's, the checks after the sync could not tell an upload from
  // doing nothing.
  ASSERT_NE(newer0, cloudBytes);
  ASSERT_FALSE(newer1.empty());

  // The cloud did not move since: the sync takes both up, and replaces neither.
  app.account().SyncSave();
  app.WaitForSync();
  auto cells = app.Cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].checksum, Md5(newer0));
  EXPECT_EQ(cells[1].checksum, Md5(newer1));
  auto kept = app.Replaced();
  EXPECT_EQ(std::count(kept.begin(), kept.end(), newer0), 0);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), newer1), 0);

  // Both moved on: the other device saves over cell 0, this one saves signed out. The cloud
  // copy wins, and this device's save is kept first, under a name of its own.
  AppRun& again = Start("device-b");
  // Signing in first brings this device up to newer0; the save that follows then moves cell 0 on
  // from what device-a last synced.
  again.SignIn("carol");
  again.Play();
  ASSERT_EQ(again.Save(0), true);
  const std::string theirs = again.SlotBytes(0);
  AppRun& back = Start("device-a");
  // Online but not signed in, so the save goes into slot 0 itself, not into slot -1, and the cloud
  // does not learn of it until the sign-in below syncs.
  back.Play();
  back.Frames(0.5);
  ASSERT_EQ(back.Save(0), true);
  const std::string mine = back.SlotBytes(0);
  back.SignIn("carol");
  EXPECT_EQ(back.SlotBytes(0), theirs);
  EXPECT_EQ(back.SlotBytes(1), newer1);
  kept = back.Replaced();
  EXPECT_EQ(std::count(kept.begin(), kept.end(), mine), 1);
}

TEST_F(CloudSave, ADownloadThatFailsOrDoesNotMatchItsCellLeavesTheSlotAndReportsFailed) {
  for (const bool wrongChecksum : {true, false}) {
    SCOPED_TRACE(wrongChecksum ? "a reply that does not match the cell" : "a failed request");
    // Each case has its own folder and account, so the cell and slot of the first cannot affect
    // the second.
    const std::string name = wrongChecksum ? "x" : "y";
    AppRun& app = Start("device-" + name);
    app.SignIn("dave-" + name);
    app.Play();
    ASSERT_EQ(app.Save(0), true);
    const std::string local = app.SlotBytes(0);
    const int64_t time = app.store().GetSlotModifyTime(0);

    // The list says cell 0 differs from the slot.
    auto cells = app.Cells();
    ASSERT_EQ(cells.size(), 1u);
    // In the first case the request succeeds, but the cell's url still leads to the bytes this
    // slot uploaded, which do not hash to the listed value. As those equal the slot's content, the
    // unchanged modify time and the FAILED report are what show that the reply was turned down.
    cells[0].checksum = wrongChecksum ? "00112233445566778899AABBCCDDEEFF" : Md5("another save");
    app.account().mListCell = cells;
    SyncOutcome waiting;
    waiting.Register(app.account());
    // Armed only after the cell list has been fetched, so that the request that fails is the
    // sync's own.
    if (!wrongChecksum) FaultInjection::Arm(1, FaultKind::Fail, FaultSite::Request);
    app.account().SyncSave();
    app.WaitForSync();
    FaultInjection::Disarm();
    app.Frames(0.2);
    EXPECT_EQ(app.SlotBytes(0), local);
    EXPECT_EQ(app.store().GetSlotModifyTime(0), time);
    EXPECT_EQ(waiting.successes, 0);
    EXPECT_EQ(waiting.failures, std::vector<Error>{Error::FAILED});
    EXPECT_TRUE(app.Replaced().empty());
  }
}

TEST_F(CloudSave, ASaveIntoASlotVoidsTheDownloadStillOnItsWay) {
  AppRun& other = PlayerWithSaves("device-b", "erin", 1);
  const std::string cloudBytes = other.SlotBytes(0);
  AppRun& app = Start("device-a");
  app.Play();
  app.Frames(1.5);
  // Signs in without syncing, so slot 0 is still empty and the download starts only when the test
  // asks for it.
  app.SignInOnly("erin");
  // The cell's bytes come from a storage that takes its time.
  tw::test::TestCertificate certificate;
  tw::test::TestHttpsServer storage{certificate};
  storage.On("/slow", [&](const tw::test::SeenRequest&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_content(cloudBytes, "application/octet-stream");
  });
  ASSERT_TRUE(tw::AndroidHttpsHelper::AddCertificate(certificate.pem));
  auto cells = app.Cells();
  ASSERT_EQ(cells.size(), 1u);
  // Only the url changes. The checksum still fits cloudBytes, so the late reply would pass as a
  // valid download, and only the newer save keeps it out of the slot.
  cells[0].url = storage.url("/slow");
  app.account().mListCell = cells;

  // The player gave up waiting for the sync and saves while the download still runs.
  app.account().SyncSave();
  ASSERT_TRUE(app.account().IsSaveSyncing());
  app.account().SetIsSaveSyncing(false);
  std::optional<bool> saved;
  app.account().SaveGame(0, [&](bool ok) { saved = ok; });
  // Read before any further frame runs: SaveGame writes the slot before it returns, and only the
  // outcome arrives later.
  const std::string fresh = app.SlotBytes(0);
  ASSERT_FALSE(fresh.empty());
  ASSERT_NE(fresh, cloudBytes);
  ASSERT_TRUE(app.RunUntil([&] { return saved.has_value(); }));
  EXPECT_TRUE(*saved);
  // Proves that the download really reached the storage; otherwise the slot could keep its bytes
  // simply because nothing was fetched. The 1.5 seconds that follow outlast the 600 ms reply.
  ASSERT_TRUE(app.RunUntil([&] { return !storage.paths().empty(); }));
  app.Frames(1.5);
  EXPECT_EQ(app.SlotBytes(0), fresh);
  EXPECT_EQ(app.Cells().at(0).checksum, Md5(fresh));
  storage.release();
}

TEST_F(CloudSave, AnOnlineSaveDropsTheOfflineSaveOnlyOnceItIsWritten) {
  AppRun& app = Start("device");
  app.SetOnline(false);
  app.Play();
  ASSERT_EQ(app.Save(0), true);
  ASSERT_TRUE(app.store().IsExist(-1));
  app.SetOnline(true);
  // Outside the play scene the state cannot be written: the offline save stays.
  app.rt->scenes().LoadScene("Boot");
  app.Frames(0.1);
  EXPECT_EQ(app.Save(0), false);
  EXPECT_TRUE(app.store().IsExist(-1));
  EXPECT_TRUE(app.account().HasLocalSaveForReconnect());
  app.Play();
  // The test never signs in, so dropping slot -1 depends on the online save being written, not on
  // an upload.
  EXPECT_EQ(app.Save(0), true);
  EXPECT_FALSE(app.store().IsExist(-1));
  EXPECT_TRUE(app.store().IsExist(0));
}

TEST_F(CloudSave, TheReplyIsRecordedByCellIdAndSavesPackIntoTheLowestEmptySlot) {
  AppRun& app = Start("device");
  app.SignIn("frank");
  app.Play();
  ASSERT_EQ(app.Save(2), true);  // slots 0 and 1 are empty: it lands in slot 0
  EXPECT_TRUE(app.store().IsExist(0));
  EXPECT_FALSE(app.store().IsExist(2));
  ASSERT_EQ(app.account().mListCell->size(), 1u);
  // A copy, because mListCell is replaced below while the id is still needed for the last checks.
  const tw::GameCellDownloadDTO made = app.account().mListCell->at(0);
  EXPECT_EQ(made.checksum, Md5(app.SlotBytes(0)));
  EXPECT_EQ(made.category, "0");
  // Another game's cell comes first in the list: the next save into slot 0 updates the same
  // cell, found by its id.
  tw::GameCellDownloadDTO foreign;
  foreign.gameCellId = "other-game-cell";
  foreign.checksum = "ABC";
  foreign.category = "1";
  // The cell of slot 0 now sits at index 1, so an update made by list position would overwrite the
  // foreign cell at index 0.
  app.account().mListCell = std::vector<tw::GameCellDownloadDTO>{foreign, made};
  app.Frames(0.5);
  ASSERT_EQ(app.Save(0), true);
  const auto& list = *app.account().mListCell;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].gameCellId, "other-game-cell");
  EXPECT_EQ(list[0].category, "1");
  EXPECT_EQ(list[1].checksum, Md5(app.SlotBytes(0)));
  const auto cells = app.Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].gameCellId, made.gameCellId);
  EXPECT_EQ(cells[0].checksum, Md5(app.SlotBytes(0)));
}

}  // namespace

namespace {

TEST_F(CloudSave, AFailedOfflineUploadIsOfferedAgainAndTheCellCarriesTheSavesOwnTags) {
  AppRun& offline = Start("device");
  offline.SetOnline(false);
  offline.Play();
  offline.store().CheatEnabled = true;
  ASSERT_EQ(offline.Save(0), true);
  // The offline save is tagged JP, while the current language after the restart is EN; the cell's
  // language therefore shows which of the two was sent.
  offline.store().SetSlotLanguage(-1, "JP");

  AppRun& app = Start("device");
  app.SignIn("gina");
  tw::GameSave::SetCurrentSaveLanguage("EN");
  ASSERT_TRUE(app.account().HasLocalSaveForReconnect());
  // The order matters: the refused attempt must leave the offline save in place, because the
  // accepted one uploads that same save.
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "refused" : "accepted");
    tw::UploadDataGameFlow flow;
    std::optional<bool> outcome;
    flow.Init([&](bool ok) { outcome = ok; });
    flow.OnStartFlow(1);  // slot 0 is empty: the upload goes there
    if (fails) FaultInjection::Arm(1, FaultKind::Fail, FaultSite::Request);
    // The wait's condition also drives the flow, since UpdateFlow has to be called repeatedly for
    // it to reach an outcome.
    ASSERT_TRUE(app.RunUntil([&] {
      flow.UpdateFlow();
      return outcome.has_value();
    }));
    FaultInjection::Disarm();
    EXPECT_EQ(*outcome, !fails);
    EXPECT_EQ(app.account().HasLocalSaveForReconnect(), fails);
    EXPECT_EQ(app.store().IsExist(0), !fails);
  }
  const auto cells = app.Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].lang, "JP");
  EXPECT_EQ(cells[0].cheat, "True");
  EXPECT_TRUE(app.store().GetSlotCheatStatus(0));
}

// A backend of the test's own, for replies the local services never give.
class CellReplies : public ::testing::Test {
 protected:
  // The replies for time and sign-in are set before the app is created, so its first requests
  // already find them. Both hosts point at the one test server.
  void SetUp() override {
    auto loaded = tw::GameConfigs::LoadConfig();
    ASSERT_TRUE(loaded) << loaded.error();
    tw::BackendConfig config;
    config.backendHost = server.host();
    config.bucketHost = server.host();
    config.certificatePem = certificate.pem;
    server.Reply("/api/common/time", tw::test::Ok(R"({"time":"1780000000000"})"));
    server.Reply("/tvsso/api/auth/google",
                 tw::test::Ok(R"({"accessToken":"a-1","refreshToken":"r-1",)"
                              R"("expireDate":"31/12/2030 23:59:59"})"));
    const char* tmp = std::getenv("TEST_TMPDIR");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "cells";
    std::filesystem::create_directories(dir);
    app = std::make_unique<AppRun>(dir, config);
    bool done = false;
    // Either callback ends the wait, so a refused sign-in does not hold the set-up until it times
    // out.
    app->sdk().AuthenticateGG(
        "code", [&](const tw::TokenResult&) { done = true; },
        [&](int32_t, const std::string&) { done = true; });
    ASSERT_TRUE(app->RunUntil([&] { return done; }));
  }
  // The app is destroyed here while the server still exists.
  void TearDown() override {
    server.release();
    app.reset();
  }
  // The values are joined into the JSON without escaping, so they must not contain quotes or
  // backslashes. The checksum is computed from the bytes, so a blob served unchanged matches its
  // cell.
  static std::string Cell(int n, const std::string& date, const std::string& bytes,
                          const std::string& url) {
    return R"({"gameCellId":"c)" + std::to_string(n) + R"(","dateUpdate":")" + date +
           R"(","checksum":")" + Utility::MyUtilities::HashMD5HexOf(bytes).value_or("") +
           R"(","url":")" + url + R"(","lang":"EN","cheat":"False","category":"0"})";
  }

  // Declared before the server, which is built from it, and therefore destroyed after it.
  tw::test::TestCertificate certificate;
  tw::test::TestHttpsServer server{certificate};
  std::unique_ptr<AppRun> app;
};

TEST_F(CellReplies, CellsPastTheThirdAreKeptAsideAndAnUnreadableDateKeepsTheSlotsTime) {
  std::string list = "[";
  for (int n = 0; n < 4; ++n) {
    const std::string bytes = "cell bytes " + std::to_string(n);
    server.Reply("/blob/" + std::to_string(n), bytes);
    if (n) list += ",";
    list += Cell(n, n == 1 ? "yesterday" : "01/06/2026 10:00:0" + std::to_string(n), bytes,
                 server.url("/blob/" + std::to_string(n)));
  }
  list += "]";
  server.Reply("/api/games/cloud/download/cells/data", tw::test::Ok(list));
  tw::GameSave& store = app->store();
  // A recognisable time set before the sync: cell 1 carries the date "yesterday", which cannot be
  // parsed, so 42 must still be there afterwards.
  store.SetSlotModifyTime(1, 42);
  bool listed = false;
  app->sdk().GetGameCellList_New(
      [&](std::vector<tw::GameCellDownloadDTO> cells) {
        app->account().mListCell = std::move(cells);
        listed = true;
      },
      {});
  ASSERT_TRUE(app->RunUntil([&] { return listed; }));
  app->account().SyncSave();
  app->WaitForSync();
  for (int n = 0; n < 3; ++n) EXPECT_EQ(app->SlotBytes(n), "cell bytes " + std::to_string(n));
  // Taken after the sync has finished, so a second fetch of the fourth cell would be counted too.
  const std::vector<std::string> fetched = server.paths();
  // The fourth names no slot: its save is kept, once, beside the replaced ones.
  EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "/blob/3"), 1);
  EXPECT_EQ(app->Replaced(), std::vector<std::string>{"cell bytes 3"});
  // The day comes first, so 01/06 is 1 June, and the hour is read as UTC and stored in
  // milliseconds. Cell 2, dated two seconds later, gives a value 2000 higher.
  EXPECT_EQ(store.GetSlotModifyTime(0), 1'780'308'000'000);
  EXPECT_EQ(store.GetSlotModifyTime(1), 42);
  EXPECT_EQ(store.GetSlotModifyTime(2), 1'780'308'002'000);
}

}  // namespace
