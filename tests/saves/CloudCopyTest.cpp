// A cloud copy never costs a save: the save dialog, the sign-in and the sync of the app as
// assembled, against the real local services, with chosen requests failing on the way.
#include <algorithm>

#include "backend/ServicesManager.h"
#include "emulation/DialogSaveLoad.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "frame/DialogText.h"
#include "saves/SavesFixture.h"
#include "utility/MySettings.h"

namespace {

using tw::AccountManager;
using tw::platform::FaultInjection;
using tw::platform::FaultKind;
using tw::platform::FaultSite;
using tw::test::AppRun;

std::string Md5(const std::string& bytes) {
  return Utility::MyUtilities::HashMD5HexOf(bytes).value_or("");
}
std::string Text(const char* key) { return Utility::MyLocalizationManager::LoadKey(key); }
bool Holds(const std::vector<std::string>& files, const std::string& bytes) {
  return std::find(files.begin(), files.end(), bytes) != files.end();
}

constexpr const char* kStorageUpload = "/storage/upload";
constexpr const char* kCellList = "download/cells/data";

class CloudCopy : public tw::test::Saves {
 protected:
  // A run of the device `folder`, signed in as `player` the way the app does it, in play with
  // the signed-in message confirmed.
  AppRun& SignedInPlay(const std::string& folder, const std::string& player) {
    AppRun& app = Begin(folder);
    app.SignInAsPlayer(player);
    Confirm(app);
    app.Play();
    return app;
  }
  // A run with the services manager too, which the save flow asks about the sign-in.
  AppRun& Begin(const std::string& folder) {
    AppRun& app = Start(folder);
    app.rt->scenes().persistentScene().FindRoot("Managers")->Add<tw::ServicesManager>();
    app.Frames(0.1);
    return app;
  }
  static void Confirm(AppRun& app) {
    if (auto* shown = app.account().mDialogLoginSuccess.get()) shown->OnButtonClicked();
    app.Frames(0.3);
  }
  static tw::DialogConfirmation* TopConfirmation(AppRun& app) {
    auto& all = app.play()->dialogs();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (auto* c = dynamic_cast<tw::DialogConfirmation*>(it->get()); c && c->IsOpen()) return c;
    return nullptr;
  }
  // Taps `name` once it is on screen.
  static void TapWhenShown(AppRun& app, const std::string& name) {
    auto shown = [&] {
      for (auto* b : app.rt->scenes().FindObjectsOfType<tw::engine::Button>())
        if (b->object().name() == name && b->object().activeInHierarchy()) return true;
      return false;
    };
    app.RunUntil(shown);
    app.Frames(0.3);
    app.Tap(name);
  }
  // Saves through the pause menu's save dialog, pressing `slot`; the answer shown to the player.
  static std::string SaveByTheDialog(AppRun& app, int slot, bool overwrite = false) {
    app.play()->SaveAndCloseWhenCompleted();
    TapWhenShown(app, "Slot" + std::to_string(slot));
    if (overwrite) TapWhenShown(app, "Positive");
    tw::DialogConfirmation* shown = nullptr;
    app.RunUntil([&] { return (shown = TopConfirmation(app)) != nullptr; });
    if (!shown) return "";
    const std::string content = tw::ShownText(shown->txtContent.get());
    shown->OnButtonClicked();
    app.Frames(0.3);
    return content;
  }
  static std::string Record(int slot) {
    return Utility::MySettings::GetString(AccountManager::KEY_CLOUD_CHECKSUM +
                                          std::to_string(slot));
  }
};

TEST_F(CloudCopy, AFailedStorageUploadKeepsTheNewerSaveAndTheNextStartUploadsIt) {
  AppRun& app = SignedInPlay("device", "ann");
  EXPECT_EQ(SaveByTheDialog(app, 0), Text("_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"));
  const std::string older = app.SlotBytes(0);
  app.Frames(1);
  FaultInjection::FailRequests(kStorageUpload);
  EXPECT_EQ(SaveByTheDialog(app, 0, true), Text("_DIALOG_CONTENT_SAVED_HERE_CLOUD_FAILED"));
  FaultInjection::Disarm();
  const std::string newer = app.SlotBytes(0);
  ASSERT_NE(Md5(newer), Md5(older));

  AppRun& again = Start("device");
  again.SignInAsPlayer("ann");
  EXPECT_EQ(again.SlotBytes(0), newer);
  const auto cells = again.Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].checksum, Md5(newer));
}

TEST_F(CloudCopy, ACellListThatFailedAtSignInIsFetchedBeforeTheSaveDecides) {
  AppRun& app = Begin("device");
  FaultInjection::FailRequests(kCellList);
  app.SignInAsPlayer("ben");
  FaultInjection::Disarm();
  ASSERT_FALSE(app.account().mListCell.has_value());
  Confirm(app);
  app.Play();
  EXPECT_EQ(SaveByTheDialog(app, 0), Text("_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"));
  const std::string saved = app.SlotBytes(0);
  ASSERT_EQ(app.Cells().size(), 1u);

  // The next start's sync keeps the slot: the cloud has it.
  AppRun& again = Start("device");
  again.SignInAsPlayer("ben");
  EXPECT_EQ(again.SlotBytes(0), saved);
  EXPECT_TRUE(again.Replaced().empty());
}

TEST_F(CloudCopy, ACellOverwrittenByAnotherDeviceIsKeptOnTheDeviceItReplaces) {
  AppRun& a = SignedInPlay("device-a", "cleo");
  ASSERT_EQ(a.Save(0), true);
  const std::string first = a.SlotBytes(0);
  AppRun& b = SignedInPlay("device-b", "cleo");
  ASSERT_EQ(b.SlotBytes(0), first);
  b.Frames(1);
  ASSERT_EQ(b.Save(0), true);
  const std::string x = b.SlotBytes(0);
  // A takes B's save (keeping its own, which the cloud no longer holds), then saves over it.
  AppRun& a2 = SignedInPlay("device-a", "cleo");
  EXPECT_EQ(a2.SlotBytes(0), x);
  EXPECT_TRUE(Holds(a2.Replaced(), first));
  a2.Frames(1.5);
  ASSERT_EQ(a2.Save(0), true);
  const std::string y = a2.SlotBytes(0);
  // B's next start takes A's save and keeps X.
  AppRun& b2 = Start("device-b");
  b2.SignInAsPlayer("cleo");
  EXPECT_EQ(b2.SlotBytes(0), y);
  EXPECT_TRUE(Holds(b2.Replaced(), x));
}

TEST_F(CloudCopy, AStaleCellListNeverMakesAFourthCellAndOneBeyondThreeIsKept) {
  AppRun& app = SignedInPlay("device", "dina");
  ASSERT_EQ(app.Save(0), true);
  app.Frames(0.3);
  ASSERT_EQ(app.Save(1), true);
  // Another device makes the third cell; this one's list still has two.
  const auto upload = [&](const std::string& bytes) {
    const auto file = Folder("other") / "bytes.sav";
    std::ofstream(file, std::ios::binary) << bytes;
    bool done = false;
    app.sdk().UploadSave_New(
        file.string(), std::nullopt, Md5(bytes), 0, 1, "EN", false, 1,
        [&](const tw::GameCellDTO&) { done = true; },
        [&](int32_t, const std::string&) { done = true; });
    ASSERT_TRUE(app.RunUntil([&] { return done; }));
  };
  upload("the other device's third save");
  ASSERT_EQ(app.account().filterCell(0).size(), 2u);
  app.Frames(0.3);
  ASSERT_EQ(app.Save(2), true);
  EXPECT_EQ(app.account().LastSaveCloudCopy(), AccountManager::ECloudCopy::SAVED);
  auto cells = app.Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2].checksum, Md5(app.SlotBytes(2)));

  // A fourth cell, as an older build could make: never deleted, and its save kept here.
  upload("a fourth save");
  app.account().mListCell = app.Cells();
  app.account().SyncSave();
  app.WaitForSync();
  app.Frames(0.5);
  EXPECT_EQ(app.Cells().size(), 4u);
  const auto kept = app.Replaced();
  EXPECT_TRUE(Holds(kept, "a fourth save"));
  // Once.
  app.account().SyncSave();
  app.WaitForSync();
  app.Frames(0.5);
  EXPECT_EQ(app.Replaced().size(), kept.size());
}

TEST_F(CloudCopy, TheCloudRecordNamesTheBytesSentAndGoesWithTheAccount) {
  AppRun& app = SignedInPlay("device", "emil");
  ASSERT_EQ(app.Save(0), true);
  app.Frames(1);
  // The slot changes while the upload's last request is on its way.
  FaultInjection::Arm(1000, FaultKind::Fail, FaultSite::Request);
  std::optional<bool> saved;
  app.account().SaveGame(0, [&](bool ok) { saved = ok; });
  const std::string sent = app.SlotBytes(0);
  ASSERT_TRUE(app.RunUntil([] { return FaultInjection::Count() >= 3; }));
  std::ofstream(app.store().GetSlotPath(0), std::ios::binary) << "written meanwhile";
  ASSERT_TRUE(app.RunUntil([&] { return saved.has_value(); }));
  FaultInjection::Disarm();
  EXPECT_EQ(Record(0), Md5(sent));
  EXPECT_EQ(app.Cells().at(0).checksum, Md5(sent));

  // The next start: the cell is what this device sent, so the slot is newer and goes up.
  AppRun& again = Start("device");
  again.SignInAsPlayer("emil");
  EXPECT_EQ(again.SlotBytes(0), "written meanwhile");
  EXPECT_EQ(again.Cells().at(0).checksum, Md5("written meanwhile"));

  // Signed out, nothing of it is left; another account starts from nothing.
  again.account().SignOutKorvane();
  EXPECT_EQ(Record(0), "");
  AppRun& other = Start("device");
  other.SignInAsPlayer("fay");
  EXPECT_EQ(other.SlotBytes(0), "written meanwhile");
  EXPECT_EQ(Record(0), Md5("written meanwhile"));
}

TEST_F(CloudCopy, MovingTheOfflineSaveToTheCloudTellsHowItWent) {
  AppRun& offline = Start("device");
  offline.SetOnline(false);
  offline.Play();
  ASSERT_EQ(offline.Save(0), true);
  const std::string bytes = offline.SlotBytes(-1);

  AppRun& app = SignedInPlay("device", "gus");
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "refused" : "accepted");
    auto* dialog =
        dynamic_cast<tw::DialogSaveLoad*>(tw::GameManager::instance()->DIALOG_OPENER()->OpenDialog(
            "DialogSaveLoad", "uploadLocalSave"));
    ASSERT_NE(dialog, nullptr);
    if (fails) FaultInjection::FailRequests(kStorageUpload);
    TapWhenShown(app, "Slot0");
    tw::DialogConfirmation* shown = nullptr;
    ASSERT_TRUE(app.RunUntil([&] { return (shown = TopConfirmation(app)) != nullptr; }));
    FaultInjection::Disarm();
    EXPECT_EQ(tw::ShownText(shown->txtContent.get()),
              Text(fails ? "_DIALOG_CONTENT_UPLOAD_LOCAL_SAVE_FAILED"
                         : "_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"));
    shown->OnButtonClicked();
    dialog->OnButtonCloseClicked();
    app.Frames(0.5);
  }
  EXPECT_EQ(app.SlotBytes(0), bytes);
  EXPECT_EQ(app.Cells().at(0).checksum, Md5(bytes));
}

}  // namespace
