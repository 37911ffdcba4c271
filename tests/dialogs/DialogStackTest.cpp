// The dialog stack driven as a player drives it: taps on the controls as laid out on screen and
// the back key through the controller layer's keyboard.
#include "dialogs/DialogFixture.h"
#include "frame/AppInfo.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "frame/ImageFade.h"

namespace tw::test {
namespace {

using engine::Key;

// Checks which dialogs stay on the stack, which one has the foreground and which callbacks run as
// dialogs cover one another and close. Dialogs are opened through the manager's factory, the
// runtime is stepped by frames or seconds so that fades, delays and destruction can proceed, and
// then input is sent and the state read. Leaving the stack and being destroyed are separate
// moments, so a closed dialog can still be inspected for a short while. The loading dialog also
// sits in a static slot of the manager, which the tests that need it fill themselves.
class DialogStack : public DialogFixture {
 protected:
  void SetUp() override { StartMenu(); }

  Dialog2Buttons* YesNo(const CustomData& data = std::nullopt) {
    // Both ways of closing are switched on, so a test can use the Close control or Escape. The
    // button callbacks stay null; a test that needs one sets it on the returned dialog.
    return gm().CreateYesNoDialog(data, "Title", "Question?", "Yes", "No", nullptr, nullptr,
                                  /*showCloseButton=*/true, /*closeWithEscape=*/true, nullptr);
  }
  DialogConfirmation* Confirm(const CustomData& data = std::string()) {
    return gm().CreateConfirmationDialog(data, "Notice", "Message", nullptr,
                                         engine::TextAnchor::MiddleCenter);
  }
  static engine::Object& Control(BaseGameDialog& d, std::string_view name) {
    engine::Object* o = d.object().FindDeep(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  ImageFade& Overlay() { return *scene().overlayObject()->Get<ImageFade>(); }
};

TEST_F(DialogStack, CoverBackKeyAndUncover) {
  auto* first = Confirm();
  ASSERT_NE(first, nullptr);
  // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
  engine::Ref<DialogConfirmation> firstRef(first);
  rt.Run(0.5);
  auto* second = YesNo();
  ASSERT_NE(second, nullptr);
  std::string closed;
  second->closeAction = [&](const std::string& data) { closed = data; };
  rt.Frame();

  EXPECT_EQ(Stack(), (std::vector<std::string>{"DialogConfirmation", "Dialog2Buttons"}));
  EXPECT_FALSE(first->IsForeground());
  EXPECT_FALSE(first->object().activeSelf()) << "the covered dialog is hidden";
  EXPECT_TRUE(second->IsForeground());
  EXPECT_FALSE(scene().IsForeground());
  // The overlay lies directly under the top dialog, over the one below.
  int overlayAt = scene().overlayObject()->siblingIndex();
  EXPECT_EQ(overlayAt + 1, second->object().siblingIndex());
  EXPECT_LT(first->object().siblingIndex(), overlayAt);

  // Escape reaches the top dialog only: the first press uncovers the confirmation, the second
  // closes it.
  PressKey(Key::Escape);
  EXPECT_EQ(closed, BaseGameDialog::BUTTON_ACTION_CLOSE);
  EXPECT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
  EXPECT_TRUE(first->IsForeground());
  EXPECT_TRUE(first->object().activeSelf());
  EXPECT_LT(Overlay().factor(), 0.2f) << "the overlay fades in again from nothing";

  PressKey(Key::Escape);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(scene().IsForeground());
  rt.Run(0.3);
  EXPECT_FLOAT_EQ(Overlay().factor(), 0.f);
  EXPECT_FALSE(Overlay().blocksTouches());
  // 0.3 s and 0.6 s make 0.9 s since the closing, well past the delay before destruction.
  rt.Run(0.6);
  EXPECT_FALSE(firstRef) << "closed dialogs are destroyed 0.5 s later";
}

TEST_F(DialogStack, YesRunsItsActionOnceAfterLeavingAndTakesNoMoreTouches) {
  std::vector<std::pair<std::string, bool>> calls;
  auto* d = YesNo(std::string("payload"));
  engine::Ref<Dialog2Buttons> ref(d);
  d->positiveAction = [&](const std::string& data) {
    calls.emplace_back(data, ref && ref->IsOpen());
  };
  rt.Run(0.5);
  engine::Object& yes = Control(*d, "Positive");
  // Layout is run by hand so the button's world rectangle is current. Its centre is kept in a
  // variable because both taps must land on the same point, even while the dialog is leaving.
  engine::UiLayout::Run(rt->scenes(), screen);
  engine::Vec2 at = yes.rect().world.Center();
  Tap(at);
  Tap(at);  // during the closing animation
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "payload");
  EXPECT_FALSE(calls[0].second) << "the dialog has left the stack when its action runs";
  EXPECT_TRUE(Stack().empty());
}

TEST_F(DialogStack, CloseAllKeepsTheDialogThatRefusesIndirectClosing) {
  auto* bottom = Confirm();
  auto* middle = Confirm();
  // Close on the top dialog also closes those below it, so this one must refuse while the bottom
  // one, though deeper, still goes.
  middle->SetCanBeClosedIndirectly(false);
  auto* top = YesNo();
  int bottomCloses = 0, middleCloses = 0, topCloses = 0;
  bottom->onCloseEvent.Add([&](const std::string&) { ++bottomCloses; });
  middle->onCloseEvent.Add([&](const std::string&) { ++middleCloses; });
  top->onCloseEvent.Add([&](const std::string&) { ++topCloses; });
  rt.Run(0.5);

  Tap(Control(*top, "Close"));
  EXPECT_EQ(topCloses, 1);
  EXPECT_EQ(bottomCloses, 1);
  EXPECT_EQ(middleCloses, 0);
  ASSERT_EQ(scene().dialogs().size(), 1u);
  EXPECT_EQ(scene().TopDialog(), middle);
  EXPECT_TRUE(middle->IsForeground());
  EXPECT_TRUE(middle->object().activeSelf());
}

TEST_F(DialogStack, FinishingACoveredLoadingDialogLeavesNoWayOutBehind) {
  auto* loading = gm().CreateLoadingDialog(std::string(), "Saving", nullptr);
  GameManager::mLoadingDialog = loading;
  loading->SetActiveButton(false);
  auto* notice = Confirm();
  rt.Run(0.5);

  // The loading dialog is at the bottom here, so it has to be taken out from under the notice
  // without disturbing the foreground.
  loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
  EXPECT_EQ(Stack(), std::vector<std::string>{"DialogConfirmation"});
  EXPECT_TRUE(notice->IsForeground()) << "the dialog above keeps the front";

  // With the loading dialog gone from the list, closing the notice must hand the front to the
  // scene and not bring the finished dialog back.
  Tap(Control(*notice, "OK"));
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(scene().IsForeground());
}

TEST_F(DialogStack, ACloseCallbackThatOpensADialogDoesNotMakeTheStackLoseIt) {
  auto* first = Confirm();
  // Opens a dialog while the first is still being closed. The stack must remove the closing dialog
  // itself, since removing whatever is then on top would drop the new one.
  first->closeAction = [&](const std::string&) { YesNo(); };
  rt.Run(0.5);
  PressKey(Key::Escape);
  EXPECT_EQ(Stack(), std::vector<std::string>{"Dialog2Buttons"});
  EXPECT_FALSE(first->IsOpen());
  auto* opened = scene().TopDialog();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->IsForeground());
  EXPECT_TRUE(opened->object().activeSelf());
  PressKey(Key::Escape);
  EXPECT_TRUE(Stack().empty());
}

TEST_F(DialogStack, BackKeyFinishesTheSharedLoadingDialogOnlyWhenItClosesSomething) {
  auto* loading = gm().CreateLoadingDialog(std::string(), "Wait", nullptr);
  GameManager::mLoadingDialog = loading;
  auto* locked = YesNo();
  // The top dialog ignores Escape, so the press closes nothing and the shared loading dialog has
  // to stay.
  locked->SetCanBeClosedByPhysicalBackBtn(false);
  rt.Run(0.5);

  PressKey(Key::Escape);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"DialogLoading", "Dialog2Buttons"}));
  EXPECT_TRUE(GameManager::mLoadingDialog);

  locked->SetCanBeClosedByPhysicalBackBtn(true);
  // One press now empties a stack of two: it closes the top dialog, and that success also finishes
  // the one in mLoadingDialog.
  PressKey(Key::Escape);
  EXPECT_FALSE(GameManager::mLoadingDialog);
  EXPECT_TRUE(Stack().empty()) << "the loading dialog under it was finished as well";
}

TEST_F(DialogStack, DoNotHideParentOnlyWhenItIsTheWholeCustomData) {
  struct Case {
    std::string data;
    bool parentVisible;
  };
  // The second string contains the marker but is not equal to it, so the parent is hidden as
  // usual. In both cases the parent loses the foreground.
  for (const Case& c : {Case{"DoNotHideParent", true}, Case{"DoNotHideParent,NO_SFX", false}}) {
    SCOPED_TRACE(c.data);
    auto* parent = Confirm();
    auto* child = Confirm(c.data);
    rt.Frame();
    EXPECT_EQ(parent->object().activeSelf(), c.parentVisible);
    EXPECT_FALSE(parent->IsForeground());
    scene().CloseAllDialog("");
    (void)child;
    // 0.6 s outlasts the 0.5 s destruction delay, so the next case starts without this one's
    // dialogs.
    rt.Run(0.6);
  }
}

TEST_F(DialogStack, OpenAndCloseSoundsFollowTheMarkersAndTheSetting) {
  std::vector<int> played;
  AudioController::instance()->sfxPlayed.Add([&](int id) { played.push_back(id); });
  auto open = static_cast<int>(SFX_ID::OPEN), close = static_cast<int>(SFX_ID::CLOSE);

  auto* quiet = Confirm(std::string("NO_SFX"));
  EXPECT_TRUE(played.empty());
  quiet->OnCloseClicked({BaseGameDialog::NO_SFX, BaseGameDialog::BUTTON_ACTION_CLOSE});
  EXPECT_TRUE(played.empty());

  auto* loud = YesNo();
  EXPECT_EQ(played, std::vector<int>{open});
  PressKey(Key::Escape);
  EXPECT_EQ(played, (std::vector<int>{open, close}));
  (void)loud;

  played.clear();
  gm().SaveSoundSetting(false);
  Confirm();
  PressKey(Key::Escape);
  EXPECT_TRUE(played.empty());
}

TEST_F(DialogStack, ADelayedActionFiresWhileItsDialogIsCovered) {
  auto* covered = Confirm();
  int fired = 0;
  // Due at 0.5 s: nothing after 0.4 s, one call after 0.4 + 0.2 = 0.6 s. The dialog is inactive
  // meanwhile, so the countdown must not depend on its object being active.
  covered->CallActionDelay([&] { ++fired; }, 0.5);
  covered->CallActionDelay(nullptr, 0.5);  // a missing action waits and does nothing
  YesNo();
  rt.Run(0.4);
  EXPECT_EQ(fired, 0);
  rt.Run(0.2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(covered->object().activeSelf());
}

// The forced-update notice, asked for while the scene is still settling.
class ForcedUpdate : public DialogFixture {};

TEST_F(ForcedUpdate, WaitsForTheSceneThenOnlyLeadsToTheNewVersion) {
  auto& opened = RecordLinks();
  (void)device.settings->SetString(GameConfigs::KEY_URL_NEW_VERSION, "https://example.invalid/new");
  // Loaded directly, with the request made straight after, so that it arrives before the scene has
  // settled.
  rt->scenes().LoadScene("Menu");
  auto* menu = rt->scenes().FindObjectOfType<MenuScene>();
  ASSERT_NE(menu, nullptr);
  menu->ShowDialogUpdateNewVersion();
  EXPECT_TRUE(menu->IsCallingShowDialogUpdate());
  rt.Run(0.9);
  EXPECT_FALSE(menu->IsForceUpdateDialogOpen()) << "no dialog opens while the scene settles";
  // 1.6 s in all since the request: nothing was open at 0.9 s, and by now the notice must be.
  rt.Run(0.7);
  ASSERT_TRUE(menu->IsForceUpdateDialogOpen());
  auto* notice = dynamic_cast<DialogConfirmation*>(menu->TopDialog());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ShownText(notice->txtTitle.get()), "Update Required");
  EXPECT_NE(ShownText(notice->txtContent.get()).find("\n" + AppInfo::ProductName() + "\n"),
            std::string::npos);
  EXPECT_EQ(ShownText(notice->txtPositiveButton.get()), "Update");

  PressKey(Key::Escape);
  EXPECT_TRUE(notice->IsOpen()) << "the back key does not dismiss it";
  EXPECT_TRUE(opened.empty());
  notice->OnButtonClicked();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/new"});
  EXPECT_FALSE(menu->IsCallingShowDialogUpdate()) << "the scene may ask again";
}

}  // namespace
}  // namespace tw::test
