// The save/load dialog and its flows on the play scene, pressed as a player would.
#include <cstdlib>
#include <ctime>

#include "emulation/ButtonSaveSlot.h"
#include "emulation/DialogSaveLoad.h"
#include "engagement/AgeGatePolicy.h"
#include "engine/ui/Text.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/DialogText.h"
#include "saves/SavesFixture.h"

namespace {

using tw::test::AppRun;

// Each test drives one run of the app on the folder "device". The tests press controls by object
// name with Tap, then read the play scene's dialog list to see what the press led to.
class SaveDialog : public tw::test::Saves {
 protected:
  // The network state is set after Start, which builds the fake device, and before Play, so the
  // play scene loads with that state already in place.
  AppRun& InPlay(bool online) {
    AppRun& app = Start("device");
    app.SetOnline(online);
    app.Play();
    return app;
  }
  // Goes through the game's own opener and runs frames for 0.5 before returning, so callers find
  // the dialog settled. The result is null when the opener gives back another kind of dialog.
  static tw::DialogSaveLoad* Open(AppRun& app, const char* mode) {
    auto* dialog = dynamic_cast<tw::DialogSaveLoad*>(
        tw::GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogSaveLoad", mode));
    app.rt.Run(0.5);
    return dialog;
  }
  template <class T>
  static int Count(AppRun& app) {
    // The list can hold empty entries and dialogs that are not open, so both are skipped.
    int n = 0;
    for (auto& d : app.play()->dialogs())
      if (d && dynamic_cast<T*>(d.get()) && d->IsOpen()) ++n;
    return n;
  }
  // The last entry counts as the top one, open or not. An empty list gives null, which a caller's
  // dynamic_cast passes on as null, so one assertion covers both cases.
  static tw::BaseGameDialog* Top(AppRun& app) {
    auto& all = app.play()->dialogs();
    return all.empty() ? nullptr : all.back().get();
  }
  static void Write(AppRun& app, int32_t slot, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next step looks for them.
    std::ofstream(app.store().GetSlotPath(slot), std::ios::binary) << bytes;
  }
};

TEST_F(SaveDialog, EachTryAgainOfAnOfflineLoadChecksTheConnectionAgain) {
  AppRun& app = InPlay(false);
  Write(app, 0, "state");
  auto* dialog = Open(app, "load");
  ASSERT_NE(dialog, nullptr);
  app.Tap("Slot0");
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_NE(dynamic_cast<tw::Dialog2Buttons*>(Top(app)), nullptr);
    app.Tap("Positive");  // try again, still offline
    app.rt.Run(0.2);
  }
  // Three retries leave one question open: a new one must not pile up on those already answered.
  EXPECT_EQ(Count<tw::Dialog2Buttons>(app), 1);
}

TEST_F(SaveDialog, ContinueAfterASyncTimeOutEndsTheWaitInsteadOfOpeningItAgain) {
  AppRun& app = InPlay(true);
  ASSERT_NE(Open(app, "save"), nullptr);
  // Set by hand with no transfer behind it, so no reply can end the wait and only the dialog's own
  // time limit can.
  app.account().mIsDownloadingSaves[1] = true;  // a download that never ends
  app.rt.Run(0.5);
  ASSERT_NE(dynamic_cast<tw::DialogLoading*>(Top(app)), nullptr);
  // Together with the 0.5 above, the wait has now run for 16, and the question must have taken the
  // top place from the loading dialog.
  app.rt.Run(15.5);
  auto* question = dynamic_cast<tw::Dialog2Buttons*>(Top(app));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(tw::ShownText(question->txtTitle.get()),
            Utility::MyLocalizationManager::LoadKey("_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT"));
  app.Tap("Negative");
  app.rt.Run(1.0);
  // The test never clears the flag it set, so a false here means the dialog's flow did.
  EXPECT_FALSE(app.account().IsSaveSyncing());
  EXPECT_NE(dynamic_cast<tw::DialogSaveLoad*>(Top(app)), nullptr);
  EXPECT_EQ(Count<tw::DialogLoading>(app), 0);
}

TEST_F(SaveDialog, SlotFacesFollowTheFilesAndASavePacksBelowAnEmptySlot) {
  tw::AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = 13;
  tw::AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 16;
  AppRun& app = InPlay(true);
  app.store().CheatEnabled = true;
  Write(app, 0, "first");
  Write(app, 2, "third");
  // Empty means "not reported yet". The callback fills it by reference, and it is cleared before
  // the second save so that the same wait works again.
  std::string reported;
  auto* dialog = Open(app, "save");
  ASSERT_NE(dialog, nullptr);
  dialog->onSaveCompleted = [&](const std::string& r) { reported = r; };
  ASSERT_EQ(dialog->mListButton.size(), 3u);
  auto shown = [](const tw::engine::Ref<tw::engine::Object>& o) { return o && o->activeSelf(); };
  // Indexes count from 0 and labels from 1: index 2 must read "GAME 3".
  for (int i : {0, 2}) {
    auto* slot = dialog->mListButton[i].get();
    EXPECT_TRUE(shown(slot->mObjContent)) << i;
    EXPECT_FALSE(shown(slot->mObjNew)) << i;
    EXPECT_EQ(tw::ShownText(&slot->mTxtGame->object()), "GAME " + std::to_string(i + 1));
  }
  EXPECT_TRUE(shown(dialog->mListButton[1]->mObjNew));
  EXPECT_FALSE(shown(dialog->mListButton[1]->mObjContent));

  // Under-age players need no sign-in. Pressing slot 3 writes the empty slot 2, so nothing is
  // asked: no save is overwritten.
  tw::AccountManager::SetUserAge(10);
  // "Slot2" is the third button, index 2. The save must land in index 1, while the file at index 2
  // keeps its bytes.
  app.Tap("Slot2");
  EXPECT_EQ(Count<tw::Dialog2Buttons>(app), 0);
  ASSERT_TRUE(app.RunUntil([&] { return !reported.empty(); }));
  EXPECT_EQ(reported, "True");
  EXPECT_TRUE(app.store().IsExist(1));
  EXPECT_EQ(AppRun::FileBytes(app.store().GetSlotPath(2)), "third");
  EXPECT_TRUE(app.store().GetSlotCheatStatus(1));
  app.rt.Run(0.6);
  // The new date shows without a reopen.
  EXPECT_EQ(tw::ShownText(&dialog->mListButton[1]->mTxtDate->object()),
            tw::ButtonSaveSlot::LocalDateText(app.store().GetSlotModifyTime(1)));

  // With every slot taken, the question names the slot it will overwrite.
  reported.clear();
  tw::engine::UiLayout::Run(app.rt->scenes(), app.screen);
  app.Tap("Slot2");
  auto* question = dynamic_cast<tw::Dialog2Buttons*>(Top(app));
  ASSERT_NE(question, nullptr);
  // Looking for the digit alone ties the check to the slot's number and not to the wording of the
  // question.
  EXPECT_NE(tw::ShownText(question->txtContent.get()).find('3'), std::string::npos);
  app.Tap("Positive");
  ASSERT_TRUE(app.RunUntil([&] { return !reported.empty(); }));
  // The core decides what a real save contains, so the test only asks that the placeholder bytes
  // are gone.
  EXPECT_NE(AppRun::FileBytes(app.store().GetSlotPath(2)), "third");
}

TEST(SlotDate, IsTheSaveTimeInTheDevicesLocalTime) {
  struct Case {
    const char* zone;
    int64_t millis;
    const char* shown;
  };
  // POSIX zone strings count hours west of UTC, so the sign looks reversed: "XXX-7" is seven hours
  // ahead and turns time 0 into 07:00. "XXX+5" is five hours behind, so 20:26:40 UTC shows as
  // 15:26:40.
  const Case cases[] = {{"UTC0", 0, "01/01/1970 00:00:00"},
                        {"XXX-7", 0, "01/01/1970 07:00:00"},
                        {"XXX+5", 1'780'000'000'000, "28/05/2026 15:26:40"}};
  const char* saved = std::getenv("TZ");
  // Copied before the loop because setenv may invalidate the pointer getenv returned. Afterwards
  // that pointer only tells whether the variable was set.
  const std::string before = saved ? saved : "";
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    // Makes the C library read TZ again; without it a conversion could go on using the previous
    // zone.
    tzset();
    EXPECT_EQ(tw::ButtonSaveSlot::LocalDateText(c.millis), c.shown) << c.zone;
  }
  // An unset TZ and an empty one mean different zones, so the variable is removed when it was not
  // there before. Later tests in the process then see the zone they started with.
  if (saved)
    setenv("TZ", before.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
