// The dormant backend features against the real local services: the second slot store's cloud
// copy, the controller mapping's copy and the backend test panel each take a file up and bring it
// back whole.
#include <fstream>

#include "backend/AccountManager.h"
#include "backend/LocalServicesFixture.h"
#include "backend/Test.h"
#include "backend/views/BackendViews.h"
#include "emulation/CloudSaveManager.h"
#include "emulation/SaveGameUtils.h"
#include "emulation/SaveManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/BuildSettings.h"
#include "input/ControllerConfig.h"
#include "platform/AtomicFile.h"
#include "support/FileBytes.h"

namespace tw::test {
namespace {

// A test calls Start before Keep, because Start wakes the run of the app whose persistent scene
// Keep adds to.
class LocalServicesExtras : public LocalServices {
 protected:
  void Start(const std::string& player) {
    StartServices();
    sdk->Setup(BuildSettings::Get("gameInfoId"));
    SignInAs(player);
  }
  template <class T>
  T& Keep(const char* name) {
    // The scene holds the component and the test only borrows a reference. One frame runs before
    // the reference is handed out, so a test starts from a component that has been through a
    // frame.
    T& made = (*runtime)->scenes().persistentScene().CreateRoot(name).Add<T>();
    runtime->Frame();
    return made;
  }
};

TEST_F(LocalServicesExtras, TheSecondStoreUploadsASlotAndBringsItBack) {
  Start("carol");
  // A player's cells hang under the game's data record, which the first upload of a game makes.
  Outcome<CloudGameDataResult> data;
  sdk->CreateGameDataID(BuildSettings::Get("gameInfoId"), data.Succeed(), data.Fail());
  ASSERT_TRUE(Run([&] { return data.ended(); }));
  ASSERT_EQ(data.successes, 1) << data.message;
  auto& store = Keep<SaveManager>("SaveManager");
  auto& cloud = Keep<CloudSaveManager>("CloudSaveManager");
  const std::string slot = SaveGameUtils::GetFullFilePath("0", SaveGameUtils::RomIndex::Ombrisk, 0);
  // The length is given because a plain C string would end at the leading zero byte and come out
  // empty: 1 zero, 5 letters, 1 byte 0xff and 6 more characters make 13.
  const std::string bytes("\0state\xff bytes", 13);
  fs::create_directories(fs::path(slot).parent_path());
  ASSERT_TRUE(platform::WriteFileAtomic(slot, bytes));
  // Split at its newlines, the value reads as the slot's path and two empty entries.
  ASSERT_TRUE(settings().SetString("slots_key", slot + "\n\n").ok());
  store.LoadFilePathFromPref();

  // SyncSaves returns at once and reports its result through one of two callbacks, so the optional
  // stays empty until either has run. A wait that ends with no callback counts as a failed sync.
  auto sync = [&] {
    std::optional<bool> ok;
    EXPECT_EQ(cloud.SyncSaves([&] { ok = true; },
                              [&](CloudSaveManager::CloudSaveError e) {
                                ok = false;
                                ADD_FAILURE() << "sync failed: " << static_cast<int>(e);
                              }),
              -2);
    EXPECT_TRUE(Run([&] { return ok.has_value(); }));
    return ok.value_or(false);
  };
  ASSERT_TRUE(sync());
  ASSERT_TRUE(cloud.SlotToCellUploadResult()[0].has_value());
  EXPECT_FALSE(cloud.SlotToUpdateDate()[0].empty());

  // Lost on the device: the next sync brings the slot back from its cell.
  fs::remove(slot);
  // With the slot and its .gz neighbour both gone, the bytes compared below can only come from a
  // file the second sync wrote.
  fs::remove(slot + ".gz");
  ASSERT_TRUE(settings().SetString("slots_key", "\n\n").ok());
  ASSERT_TRUE(settings().DeleteKey("cloud_save_upload_date").ok());
  // The settings were changed directly, so both objects must read them again before they act on
  // the emptied slot list and the missing upload date.
  store.LoadFilePathFromPref();
  cloud.LoadUploadDateFromPlayerPref();
  ASSERT_TRUE(sync());
  EXPECT_EQ(ReadBytes(slot), bytes);
  EXPECT_EQ(store.SlotFilePaths()[0], slot);
}

TEST_F(LocalServicesExtras, TheControllerMappingGoesUpWhenTheBackendHasNoneAndComesBack) {
  Start("dave");
  auto& account = Keep<AccountManager>("AccountManager");
  // The name is pasted into the JSON unescaped, so it must hold no double quote or backslash; an
  // apostrophe is fine.
  auto mapping = [](const std::string& name) {
    return Utility::ParseJson(R"({"CurrentControllerName":")" + name + R"(","ListController":[]})")
        .value();
  };
  account.ControllerConfigManager().LoadJSON(mapping("Dave's pad"));
  account.LoadControllerConfig();  // no record yet: the local mapping is uploaded
  Outcome<CloudControllerConfigResult> record;
  // The upload gives the test no callback, so the record is asked for until one request succeeds.
  // Resetting the outcome before each attempt matters: an earlier failure would otherwise end the
  // inner wait immediately.
  ASSERT_TRUE(Run([&] {
    if (record.successes) return true;
    record = {};
    sdk->GetControllerCongifInfo(CindralSDK::ControllerConfigID(), record.Succeed(), record.Fail());
    Run([&] { return record.ended(); });
    return record.successes > 0;
  }));
  EXPECT_FALSE(record.value.fileUrl.empty());

  // A different name in memory and no file on disk leave the backend as the only source for
  // "Dave's pad".
  account.ControllerConfigManager().LoadJSON(mapping("Someone else's pad"));
  fs::remove(ControllerConfig::FILE_PATH());
  account.LoadControllerConfig();
  ASSERT_TRUE(Run(
      [&] { return account.ControllerConfigManager().CurrentControllerName() == "Dave's pad"; }));
  // The file is read as soon as the name has changed, so it must be written by then.
  EXPECT_NE(ReadBytes(ControllerConfig::FILE_PATH()).find("Dave's pad"), std::string::npos);
}

TEST_F(LocalServicesExtras, TheTestPanelUploadsListsAndDownloadsAFile) {
  Start("erin");
  engine::Canvas::SetScreenSize({1280, 720});
  auto& canvas = (*runtime)->scenes().activeScene()->CreateRoot("Canvas");
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  engine::Object& holder = canvas.AddChild("BackendTest");
  holder.rect().Fill();
  tw::Test& panel = BuildBackendTestPanel(holder);
  runtime->Frame();

  const std::string bytes("panel\0file", 10);
  folder.Write("up.sav", bytes);
  panel.cellPathUpload->SetText((folder / "up.sav").string());
  panel.UploadSave();  // a new cell
  std::vector<TestCell*> rows;
  // A row appears only once the upload has finished and a later listing shows it, so each pass
  // without rows asks again. The inner predicate is always false, which makes that Run a plain
  // pause of 0.2.
  ASSERT_TRUE(Run([&] {
    rows.clear();
    panel.cellContent->GetAllInChildren(rows);
    if (!rows.empty()) return true;
    panel.GetSaveList();
    Run([] { return false; }, 0.2);
    return false;
  }));
  // The label shows the id behind a prefix of four characters, so "ID: abc" would give "abc" for
  // the download field.
  const std::string idLine = rows.front()->id->text();
  ASSERT_EQ(idLine.rfind("ID: ", 0), 0u);
  panel.cellIdDownload->SetText(idLine.substr(4));
  panel.cellPathDownload->SetText((folder / "down.sav").string());
  panel.DownloadSave();
  // The wait ends at the first text that is not empty, so it relies on the upload and the listings
  // leaving no status behind.
  ASSERT_TRUE(Run([&] { return !panel.lastStatus().empty(); }));
  EXPECT_EQ(panel.lastStatus(), "Download done");
  EXPECT_EQ(ReadBytes(folder / "down.sav"), bytes);
}

}  // namespace
}  // namespace tw::test
