// The cloud save manager of the second slot store against a scripted backend: which transfers a
// sync starts, what a failed download leaves behind, and the reports of a failed save.
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "backend/BackendFixture.h"
#include "emulation/CloudSaveManager.h"
#include "emulation/Compressor.h"
#include "emulation/SaveGameUtils.h"
#include "emulation/SaveManager.h"
#include "support/FileBytes.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using Error = CloudSaveManager::CloudSaveError;

// Packs bytes with the same Compressor the program uses, by way of a temporary file, since it
// works on paths and writes its result beside the source with ".gz" added. The process id in the
// name keeps test processes running side by side from sharing the file.
std::string Gzip(const std::string& bytes) {
  const fs::path temp = fs::temp_directory_path() / ("tw-gzip-" + std::to_string(::getpid()));
  WriteBytes(temp, bytes);
  EXPECT_TRUE(Compressor::Compress(temp.string()));
  std::string packed = ReadBytes(temp.string() + ".gz");
  fs::remove(temp);
  fs::remove(temp.string() + ".gz");
  return packed;
}

class CloudSaves : public BackendTest {
 protected:
  void SetUp() override {
    auto& kept = (*runtime)->scenes().persistentScene();
    kept.CreateRoot("SaveManager").Add<SaveManager>();
    kept.CreateRoot("CloudSaveManager").Add<CloudSaveManager>();
    // A frame is run after both components are added and before the tests reach them through
    // instance().
    runtime->Frame();
    // With the game data id already known, a sync goes straight to the cell list, and no lookup of
    // the game data shows up among the requests.
    sdk->gameDataID = "gd1";
  }
  SaveManager& store() { return *SaveManager::instance(); }
  CloudSaveManager& cloud() { return *CloudSaveManager::instance(); }
  static std::string Slot(int i) {
    return SaveGameUtils::GetFullFilePath(std::to_string(i), SaveGameUtils::RomIndex::Ombrisk, i);
  }
  // Takes the inside of the JSON array: cells joined by commas, or an empty string for a backend
  // without cells.
  void Cells(const std::string& list) {
    server.Reply("/api/getGameCellByGameData", Ok(R"({"datas":[)" + list + "]}"));
  }
  std::string CellJson(const std::string& id, const std::string& date, const std::string& file) {
    return R"({"_id":")" + id + R"(","datePlayUpdate":")" + date + R"(","fileUrl":")" +
           server.url(file) + R"("})";
  }

  struct SyncOutcome {
    int successes = 0;
    std::optional<Error> error;
    bool ended() const { return successes > 0 || error.has_value(); }
  };
  // Starts a sync and runs frames until it reports; the result of the call and what it reported.
  std::pair<int, SyncOutcome> Sync() {
    // The callbacks share ownership of the outcome, so one that fires after this method has
    // returned still writes to live memory.
    auto outcome = std::make_shared<SyncOutcome>();
    const int started = cloud().SyncSaves([outcome] { ++outcome->successes; },
                                          [outcome](Error e) { outcome->error = e; });
    // The result of the wait is not checked here. A sync that never reports comes back with no
    // success and no error, which the tests' own checks then turn into a failure.
    Run([&] { return outcome->ended(); });
    // Further frames before the copy is taken let a second report show up in the outcome.
    Settle();
    return {started, *outcome};
  }
};

TEST_F(CloudSaves, ASignedOutSyncReportsItWithoutAskingTheBackend) {
  server.clear();
  auto [started, outcome] = Sync();
  EXPECT_EQ(started, -1);
  EXPECT_EQ(outcome.error, Error::SDK_NOT_AUTHENTICATED);
  // The client's own server-time refresh at its start may still come in; nothing else does.
  for (const std::string& path : server.paths()) EXPECT_EQ(path, "/api/common/time");
  std::optional<Error> saved;
  // The error must be set when the call returns, as no frame is run before the check.
  cloud().SaveToCloud(0, nullptr, [&](Error e) { saved = e; });
  EXPECT_EQ(saved, Error::SDK_NOT_AUTHENTICATED);
}

TEST_F(CloudSaves, WithNothingOnEitherSideTheSyncSucceedsAtOnce) {
  SignIn();
  Cells("");
  server.clear();
  auto [started, outcome] = Sync();
  // A return value of -2 goes with a sync that had nothing to transfer and reported success, while
  // -1 above goes with one that was refused.
  EXPECT_EQ(started, -2);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(server.paths(), std::vector<std::string>{"/api/getGameCellByGameData"});

  // A list that can't be fetched must not pass for an empty one, which would have counted as
  // success.
  server.Reply("/api/getGameCellByGameData", Refused(500, 9, "down"));
  EXPECT_EQ(Sync().second.error, Error::CANT_GET_CELL_LIST);
}

TEST_F(CloudSaves, ANewerCellReplacesTheSlotOnlyOnceItIsUnpacked) {
  SignIn();
  WriteBytes(Slot(0), "old slot");
  // The setting holds one path per slot, separated by line breaks, so a path followed by two
  // breaks means slot 0 is filled and slots 1 and 2 are empty. The upload dates below use the same
  // layout.
  ASSERT_TRUE(settings().SetString("slots_key", Slot(0) + "\n\n").ok());
  ASSERT_TRUE(settings().SetString("cloud_save_upload_date", "01/01/2026 00:00:00\n\n").ok());
  // The settings were written behind the managers' backs, so both must read them again before the
  // sync compares anything.
  store().LoadFilePathFromPref();
  cloud().LoadUploadDateFromPlayerPref();
  Cells(CellJson("c0", "01/06/2026 10:00:00", "/files/c0"));
  server.On("/files/c0", [packed = Gzip("new slot")](const SeenRequest&, httplib::Response& res) {
    res.set_content(packed, "application/octet-stream");
  });
  auto outcome = std::make_shared<SyncOutcome>();
  std::string seenAtSuccess;
  // Called directly instead of through Sync(), because the slot's file has to be read at the very
  // moment success is reported, not some frames later.
  cloud().SyncSaves(
      [&, outcome] {
        ++outcome->successes;
        seenAtSuccess = ReadBytes(Slot(0));  // the unpacking is over when success is told
      },
      [outcome](Error e) { outcome->error = e; });
  ASSERT_TRUE(Run([&] { return outcome->ended(); }));
  EXPECT_EQ(outcome->successes, 1) << static_cast<int>(outcome->error.value_or(Error{}));
  EXPECT_EQ(seenAtSuccess, "new slot");
  EXPECT_EQ(cloud().SlotToUpdateDate()[0], "01/06/2026 10:00:00");
  // The new date must reach the settings as well as memory, with the empty entries of the other
  // two slots kept in place.
  EXPECT_EQ(settings().GetString("cloud_save_upload_date", ""), "01/06/2026 10:00:00\n\n");
  ASSERT_TRUE(cloud().SlotToCellUploadResult()[0].has_value());
  EXPECT_EQ(cloud().SlotToCellUploadResult()[0]->id, "c0");
}

TEST_F(CloudSaves, AFailedDownloadChangesNothingAndTheSyncFails) {
  SignIn();
  WriteBytes(Slot(0), "old slot");
  ASSERT_TRUE(settings().SetString("slots_key", Slot(0) + "\n\n").ok());
  store().LoadFilePathFromPref();
  // Slot 1 has no file: a failed download must not record one either.
  Cells(CellJson("c0", "01/06/2026 10:00:00", "/files/gone") + "," +
        CellJson("c1", "01/06/2026 10:00:00", "/files/broken"));
  server.Reply("/files/gone", "missing", 404);
  server.On("/files/broken", [](const SeenRequest&, httplib::Response& res) {
    res.set_content("not gzip at all", "application/octet-stream");
  });
  auto [started, outcome] = Sync();
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.error, Error::DOWNLOAD_TIMEOUT);
  EXPECT_EQ(ReadBytes(Slot(0)), "old slot");
  EXPECT_FALSE(fs::exists(Slot(1)));
  EXPECT_EQ(store().SlotFilePaths()[1], "");
  EXPECT_EQ(cloud().SlotToUpdateDate()[0], "");
  // The fallback "none" comes back only if the key was never written, which is stricter than
  // finding an empty date.
  EXPECT_EQ(settings().GetString("cloud_save_upload_date", "none"), "none");
}

TEST_F(CloudSaves, ALocalSlotWithoutACellIsUploadedAndTakesTheRepliesDate) {
  SignIn();
  WriteBytes(Slot(2), "slot two");
  // Two leading line breaks leave slots 0 and 1 empty and put the path in the third place, slot 2.
  ASSERT_TRUE(settings().SetString("slots_key", "\n\n" + Slot(2)).ok());
  store().LoadFilePathFromPref();
  Cells("");
  server.Reply("/api/createGameCell", Ok(R"({"_id":"c9"})"));
  server.Reply("/api/saveGameCell", Ok(R"({"id":"c9","datePlayUpdate":"02/06/2026 08:00:00"})"));
  auto [started, outcome] = Sync();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(cloud().SlotToUpdateDate()[2], "02/06/2026 08:00:00");
  EXPECT_EQ(cloud().SlotToCellUploadResult()[2]->id, "c9");
  // The packed copy went up.
  bool sawFile = false;
  // The bytes 1f 8b open every gzip stream, so finding them at the start of a part shows that the
  // slot was packed before it was sent. Shorter parts are harmless, as substr stops at their end.
  for (const auto& r : server.requests())
    if (r.path == "/api/saveGameCell")
      for (const auto& part : r.parts) sawFile |= part.content.substr(0, 2) == "\x1f\x8b";
  EXPECT_TRUE(sawFile);
}

TEST_F(CloudSaves, AFailedSaveToCloudIsToldToItsCaller) {
  SignIn();
  Cells("");
  std::optional<bool> result;
  std::optional<Error> error;
  // No session runs, so the local save fails.
  cloud().SaveToCloud(
      1, [&](bool ok) { result = ok; }, [&](Error e) { error = e; });
  // A failed local save arrives through the result callback as false, and the error callback stays
  // silent. Waiting for an error here would run into the time limit.
  ASSERT_TRUE(Run([&] { return result.has_value(); }));
  EXPECT_EQ(result, false);
  EXPECT_FALSE(error.has_value());
}

}  // namespace
}  // namespace tw::test
