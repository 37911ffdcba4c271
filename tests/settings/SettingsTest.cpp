// The settings list and its sub-dialogs through the real main menu, its templates and string
// table, with a real data folder and settings file, by real taps and keys.
#include <filesystem>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "dialogs/DialogFixture.h"
#include "emulation/GameSave.h"
#include "emulation/GraphicFilterS.h"
#include "engagement/AdsManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engagement/WebviewManager.h"
#include "engagement/views/ConsentViews.h"
#include "engine/host/UiNavigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "frame/Dialog2Buttons.h"
#include "frame/EventManager.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "frame/TemplateRegistry.h"
#include "frame/TextCase.h"
#include "input/ControlNavigationHandler.h"
#include "input/GameInputController.h"
#include "input/views/InputViews.h"
#include "menu/MainMenuScene.h"
#include "menu/settings/DialogControls.h"
#include "menu/settings/DialogGraphicsSettings.h"
#include "menu/settings/DialogInformation.h"
#include "menu/settings/DialogSelectGameVersion.h"
#include "menu/settings/DialogSendMessage.h"
#include "menu/settings/DialogSettings.h"
#include "menu/views/MenuViews.h"
#include "platform/TempFolder.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "platform/desktop/XdgDataFolder.h"

namespace tw::test {
namespace {

using T = EnumCollection::SettingsType;
using Age = GameConfigs::TYPE_AGE;
using Country = GameConfigs::TYPE_COUNTRY_INDEX;

// Puts a menu on screen whose settings and files are real ones in a temporary folder. The
// constructor only registers scenes by name, so a test chooses when they are built by calling
// Start, which loads the managers once and then the main menu. After that OpenSettings and Press
// drive the dialogs by taps, and each of them runs the clock for a while so that the next check
// sees the result.
class Settings : public DialogFixture {
 protected:
  Settings() {
    auto& d = device.device();
    d.dataFolder = std::move(platform::desktop::XdgDataFolder::Open(folder.path()).value());
    d.settings = std::make_unique<platform::desktop::JsonSettingsStore>(folder / "settings.json",
                                                                        *device.clock);
    device.settings = nullptr;  // replaced by the file above
    RegisterFrameTemplates();
    RegisterConsentTemplates();
    RegisterInputTemplates();
    // As the app has them: the event system and the pad's way into it for the whole run.
    engine::Object& events = rt->scenes().persistentScene().CreateRoot("EventSystem");
    // The object sits in the persistent scene, so loading another scene does not take the input
    // handling away with the old one.
    events.Add<EventSystemV2>();
    events.Add<engine::UiNavigation>();
    events.Add<engine::InputModule>();
    // The managers have a scene of their own because Start loads the menu more than once in some
    // tests: they are built once here and the menus share them.
    rt->scenes().Register("Boot", [](engine::Scene& s) {
      engine::Object& managers = s.CreateRoot("Managers");
      managers.Add<GameManager>();
      managers.Add<SceneController>();
      managers.Add<AudioController>();
      managers.Add<NetworkManager>();
      managers.Add<EventManager>();
      managers.Add<CindralSDK>();
      managers.Add<AccountManager>();
      managers.Add<ServicesManager>();
      managers.Add<AnalyticsManager>();
      managers.Add<FirebaseManager>();
      managers.Add<NotificationManager>();
      managers.Add<WebviewManager>();
      s.CreateRoot("ControlNavigationHandler").Add<ControlNavigationHandler>();
      engine::Object& ads = s.CreateRoot("Ads");
      auto& manager = ads.Add<AdsManager>();
      manager.bannerController = &ads.Add<AdsBannerController>();
    });
    rt->scenes().Register("MainMenu", [](engine::Scene& s) { BuildMainMenuScene(s); });
    rt->scenes().Register("Splash", [](engine::Scene& s) { BuildScene(s, true); });
    engine::Theme::SetLocalizer(
        [](std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); });
    // As a country table with a middle age band sets it: 13 to 17 is that band.
    AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 18;
  }

 public:
  // These values are static and outlive the fixture, so they are set back here. Without it a test
  // that ends with a controller in use, or with its own list of languages, would pass them on to
  // the next test in the same process.
  ~Settings() override {
    engine::Theme::SetLocalizer(nullptr);
    GameConfigs::eCountryType = Country::coppa;
    AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 13;
    GameConfigs::romLanguages.clear();
    GameInputController::currentInputMode = GameInputController::InputMode::TOUCH;
    AgeGatePolicy::SetUserPolicyByAge(-1);
  }

 protected:
  platform::SettingsStore& store() { return *device.device().settings; }
  void Online(bool online) { device.reachability->reachable = online; }

  // The menu of a returning player of `age` in a country of `country`.
  void Start(int age = 30, Country country = Country::gdpr) {
    (void)store().SetInt("key_age_avaliable", 0);
    AccountManager::SetUserAge(age);
    GameConfigs::SetConsentAccepted(true);
    // A test may call Start again with another age or country; the managers then exist already and
    // only the menu is loaded anew.
    if (!GameManager::instance()) {
      rt->scenes().LoadScene("Boot");
      rt.Run(0.1);
    }
    // Set once the boot scene has run and before the menu loads, so the menu is built for this
    // country.
    GameConfigs::eCountryType = country;
    rt->scenes().LoadScene("MainMenu");
    rt.Run(2.0);
    // Closes whatever the menu opened by itself, so that a test begins with an empty stack and the
    // settings button can be reached.
    current().CloseAllDialog("");
    rt.Run(0.6);
  }
  MainMenuScene& menu() { return *rt->scenes().FindObjectOfType<MainMenuScene>(); }
  BaseGameScene& current() { return *SceneController::instance()->CurrentGameScene(); }
  // Names of the open dialogs from the lowest to the topmost, so back() is the one in front. Empty
  // slots in the scene's list are skipped.
  std::vector<std::string> MenuStack() {
    std::vector<std::string> out;
    for (auto& d : current().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }
  BaseGameDialog& Top() { return *current().TopDialog(); }
  template <class D>
  D& TopAs() {
    auto* d = dynamic_cast<D*>(current().TopDialog());
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Taps a control of the top dialog, found by its name or by "name/child".
  void Press(const std::string& path) {
    BaseGameDialog* top = current().TopDialog();
    // A failed ASSERT leaves only this function: the test is marked as failed but goes on with its
    // next line.
    ASSERT_NE(top, nullptr) << path;
    // "Answers/Yes" searches the dialog at any depth for Answers and then takes Yes below it. With
    // no slash, find gives npos and substr returns the whole path as the name.
    const size_t slash = path.find('/');
    engine::Object* control = top->object().FindDeep(path.substr(0, slash));
    if (control && slash != std::string::npos) control = control->Find(path.substr(slash + 1));
    ASSERT_NE(control, nullptr) << path;
    ASSERT_TRUE(control->activeInHierarchy()) << path;
    // Rows lower in the list are scrolled to first, as a finger would.
    if (auto* list = control->GetInParent<engine::ScrollRect>()) list->ScrollTo(*control);
    rt.Run(0.4);
    Tap(*control);
    // Time for a dialog to open or close, since callers look at the stack straight after.
    rt.Run(0.6);
  }
  // Taps the menu's own button, so no dialog may lie over the menu when this is called. The
  // reference is good only while the dialog stays open.
  DialogSettings& OpenSettings() {
    engine::Object* button = menu().object().FindDeep("Settings");
    EXPECT_NE(button, nullptr);
    Tap(*button);
    rt.Run(0.8);
    return TopAs<DialogSettings>();
  }
  static std::string Shown(engine::Object* label) {
    auto* text = label ? label->GetInChildren<engine::Text>(true) : nullptr;
    return text ? text->text() : "<none>";
  }
  // False both for a row that is switched off and for one the list does not have at all. It looks
  // at the row's own switch, so a row scrolled out of sight still counts as visible.
  static bool Visible(DialogSettings& d, T type) {
    engine::Object* row = d.Row(type);
    return row && row->activeSelf();
  }

  testing::TempFolder folder;
};

TEST_F(Settings, TheListShowsTheRowsThePlayerMayUse) {
  struct Case {
    int age;
    Country country;
    bool signIn, notifications, ads;
  };
  // The limit is 18 here, so 15 falls in the middle band: under gdpr it loses only the advertising
  // row against an adult, under ccpa it loses nothing. At 10 all three rows go, and in a coppa
  // country even an adult of 30 has no advertising row.
  for (Case c :
       {Case{10, Country::gdpr, false, false, false}, Case{30, Country::gdpr, true, true, true},
        Case{15, Country::gdpr, true, true, false}, Case{15, Country::ccpa, true, true, true},
        Case{30, Country::ccpa, true, true, true}, Case{30, Country::coppa, true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.age) + " " + std::to_string(static_cast<int>(c.country)));
    Start(c.age, c.country);
    DialogSettings& d = OpenSettings();
    EXPECT_EQ(Visible(d, T::GooglePlus), c.signIn);
    EXPECT_EQ(Visible(d, T::Notification), c.notifications);
    EXPECT_EQ(Visible(d, T::InterestBasedAds), c.ads);
    for (T always : {T::Music, T::GraphicSetting, T::ControlSettings, T::ChangeAge, T::ZarnShop,
                     T::Information, T::SendMessage})
      EXPECT_TRUE(Visible(d, always)) << static_cast<int>(always);
    for (T never : {T::GameCenter, T::Invite, T::CloudSave, T::GraphicFilter, T::GameVersion,
                    T::DeleteAllData})
      EXPECT_FALSE(Visible(d, never)) << static_cast<int>(never);
    EXPECT_FALSE(d.mGroupButton->child(4)->activeSelf());
    // The age row's caption is in capitals, in the language of the table.
    EXPECT_EQ(Shown(d.mBtnEditAge->Find("Label")), "CHANGE AGE");
  }
}

// Graphics and controls stay although the list names only Music. The hidden rows checked at the
// end are ones that a player of 30 in a gdpr country has in the full list, so it is the subset
// that removes them.
TEST_F(Settings, ASubsetKeepsGraphicsAndControlsAndHidesTheRest) {
  // As the pause menu does it: open, then hand over the list; the start rules run on the
  // first frame, after it.
  Start();
  // Opened directly rather than by OpenSettings, which runs frames before it returns; by then the
  // start rules would have run without the list.
  auto* opened = dynamic_cast<DialogSettings*>(
      gm().DIALOG_OPENER()->OpenDialog("DialogSettings", CustomData{}));
  ASSERT_NE(opened, nullptr);
  opened->Preconfigure(&menu(), MusicClip{}, "", std::vector<T>{T::Music});
  rt.Run(0.6);
  EXPECT_TRUE(Visible(*opened, T::Music));
  EXPECT_TRUE(Visible(*opened, T::GraphicSetting));
  EXPECT_TRUE(Visible(*opened, T::ControlSettings));
  for (T hidden : {T::ChangeAge, T::ZarnShop, T::Information, T::SendMessage, T::Notification})
    EXPECT_FALSE(Visible(*opened, hidden)) << static_cast<int>(hidden);
}

TEST_F(Settings, TheSoundRowStoresTheChoiceMutesTheVideoAndRelabelsAtOnce) {
  Start();
  DialogSettings& d = OpenSettings();
  auto* video = rt->scenes().FindObjectOfType<engine::VideoPlayer>();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(Shown(d.mTxtSound.get()), "On");
  Press("Music");
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt(GameManager::soundPref, -1), 0);
  EXPECT_FALSE(gm().SOUND_ENABLE());
  EXPECT_EQ(Shown(d.mTxtSound.get()), "Off");
  EXPECT_TRUE(video->GetDirectAudioMute(0));
  Press("Music");
  EXPECT_EQ(store().GetInt(GameManager::soundPref, -1), 1);
  EXPECT_FALSE(video->GetDirectAudioMute(0));
  // A change made elsewhere shows within a second.
  gm().SaveSoundSetting(false);
  // The row was not pressed this time; 1.1 s is just over the second that the label has to follow.
  rt.Run(1.1);
  EXPECT_EQ(Shown(d.mTxtSound.get()), "Off");
}

TEST_F(Settings, TheNotificationRowSwitchesThePlayersChoice) {
  Start();
  DialogSettings& d = OpenSettings();
  // The start value is read rather than assumed, and the expected labels are worked out from it.
  const bool before = NotificationManager::isUserAllowNotification();
  ASSERT_EQ(NotificationManager::IsNotificationEnabled(), before);
  EXPECT_EQ(Shown(d.mTxtNotification.get()), before ? "On" : "Off");
  Press("Notification");
  EXPECT_EQ(NotificationManager::isUserAllowNotification(), !before);
  EXPECT_EQ(Shown(d.mTxtNotification.get()), !before ? "On" : "Off");
  Press("Notification");
  EXPECT_EQ(NotificationManager::isUserAllowNotification(), before);
}

TEST_F(Settings, TheAdvertisingChoiceChangesTheAdTypeOnlyWhenItDiffers) {
  // In a state-law country, yes leads on to the confirmation, whose yes asks for interest-based
  // ads: stored as generic before, so the type changes and an undismissable notice says so.
  Start(30, Country::ccpa);
  // Generic is stored first so that the yes below is a change of type, which is what brings up the
  // notice.
  GameConfigs::SetIsAdTypeGeneric(true);
  OpenSettings();
  Press("InterestBasedAds");
  ASSERT_EQ(MenuStack().back(), "DialogAdvertisingConsent");
  EXPECT_FALSE(Top().CanBeClosedByPhysicalBackBtn());
  Press("Answers/Yes");
  ASSERT_EQ(MenuStack().back(), "DialogCCPAConfirmation");
  Press("Answers/Yes");
  EXPECT_FALSE(GameConfigs::IsAdTypeGeneric());
  ASSERT_EQ(MenuStack().back(), "DialogConfirmation");
  EXPECT_FALSE(Top().CanBeClosedByPhysicalBackBtn());
  EXPECT_FALSE(Top().CanBeClosedIndirectly());
  EXPECT_TRUE(GameConfigs::ConsentAccepted());

  // The type already stored: nothing opens.
  Start(30, Country::gdpr);
  // Start does not touch the ad type, so the interest-based choice made above is still stored and
  // yes is no change.
  OpenSettings();
  Press("InterestBasedAds");
  Press("Answers/Yes");
  // The whole stack is compared, so a notice left on top of the list would fail here.
  EXPECT_EQ(MenuStack(), std::vector<std::string>{"DialogSettings"});
  EXPECT_FALSE(GameConfigs::IsAdTypeGeneric());
  // No, then the generic choice, changes it.
  Press("InterestBasedAds");
  Press("Answers/No");
  ASSERT_EQ(MenuStack().back(), "DialogAreYouSure");
  Press("Generic");
  Press("Answers/Submit");
  EXPECT_TRUE(GameConfigs::IsAdTypeGeneric());
  EXPECT_EQ(MenuStack().back(), "DialogConfirmation");
}

// Follows three ways from the same row: to the touch layout editor, to the remap dialog by way of
// the handheld page, and straight to the remap dialog when a controller is in use.
TEST_F(Settings, TheControlsRowOpensTheEditorsOfTheDeviceInUse) {
  Start();
  OpenSettings();
  Press("ControlSettings");
  ASSERT_EQ(MenuStack().back(), "DialogControls");
  auto& controls = TopAs<DialogControls>();
  EXPECT_TRUE(controls.layout3->activeSelf());
  EXPECT_FALSE(controls.layout6->activeSelf());
  Press("Layouts/Tab1");
  EXPECT_FALSE(controls.layout3->activeSelf());
  EXPECT_TRUE(controls.layout6->activeSelf());
  Press("Customize");
  EXPECT_EQ(MenuStack().back(), "DialogAdvancedControlSettings");
  // Back to the bare menu, since OpenSettings has to tap a button that the dialogs would cover.
  current().CloseAllDialog("");
  rt.Run(0.6);

  OpenSettings();
  Press("ControlSettings");
  Press("Handheld");
  ASSERT_EQ(MenuStack().back(), "DialogControlsHandheld");
  EXPECT_FALSE(TopAs<DialogControlsHandheld>().secondLine->activeSelf());
  Press("Layouts/Tab1");
  EXPECT_TRUE(TopAs<DialogControlsHandheld>().secondLine->activeSelf());
  Press("Customize");
  EXPECT_EQ(MenuStack().back(), "DialogControllerMapping");
  current().CloseAllDialog("");
  rt.Run(0.6);

  // With a controller in use the row goes straight to the remap dialog.
  GameInputController::currentInputMode = GameInputController::InputMode::HANDHELD;
  OpenSettings();
  Press("ControlSettings");
  EXPECT_EQ(MenuStack().back(), "DialogControllerMapping");
}

TEST_F(Settings, OfflineTheInformationRowOffersARetryThatOpensItOnceOnline) {
  Start();
  Online(false);
  OpenSettings();
  Press("Information");
  ASSERT_EQ(MenuStack().back(), "Dialog2Buttons");
  // The connection is back before the retry is pressed, so the retry can lead on to the dialog.
  Online(true);
  Press("Positive");
  rt.Run(0.6);
  ASSERT_EQ(MenuStack().back(), "DialogInformation");
  auto& info = TopAs<DialogInformation>();
  EXPECT_FALSE(info._btnFps->activeSelf());
  EXPECT_FALSE(info._btnConsume->activeSelf());
  Press("Credits");
  ASSERT_EQ(MenuStack().back(), "DialogCredit");
  const std::string credits = Shown(TopAs<DialogCredit>().contentText.get());
  EXPECT_NE(credits.find("<color=#3FA3F8>Production</color>"), std::string::npos) << credits;
  EXPECT_NE(credits.find("<color=#3FA3F8>Special thanks</color>"), std::string::npos);
  EXPECT_EQ(credits.find('{'), std::string::npos);
}

TEST_F(Settings, TheFilterCyclesThroughItsModesAndTellsThePicture) {
  Start();
  int filterEvents = 0, pixelEvents = 0;
  (void)EventManager::StartListening("ChangeFilter", [&] { ++filterEvents; });
  (void)EventManager::StartListening("TogglePixelPerfect", [&] { ++pixelEvents; });
  struct Case {
    int stored, next;
    const char* label;
  };
  // The modes go 0, 1, 2 and back to 0. A stored 7 is outside them: the label shows the bare
  // number, and the next press goes to 0 instead of 8.
  for (Case c : {Case{0, 1, "Smooth"}, Case{1, 2, "Scanlines"}, Case{2, 0, "Classic"},
                 Case{7, 0, "Classic"}}) {
    SCOPED_TRACE(c.stored);
    (void)store().SetInt(DialogGraphicsSettings::kFilterKey, c.stored);
    OpenSettings();
    Press("GraphicSetting");
    auto& graphics = TopAs<DialogGraphicsSettings>();
    if (c.stored == 7) {
      EXPECT_EQ(Shown(graphics.mTxtGraphicFilter.get()), "7");
    }
    Press("Filter");
    EXPECT_EQ(store().GetInt(DialogGraphicsSettings::kFilterKey, -1), c.next);
    EXPECT_EQ(Shown(graphics.mTxtGraphicFilter.get()), c.label);
    current().CloseAllDialog("");
    rt.Run(0.6);
  }
  // Four presses give four events, so opening the dialog sends none by itself.
  EXPECT_EQ(filterEvents, 4);
  OpenSettings();
  Press("GraphicSetting");
  const bool before = GraphicFilterS::isUsePixelPerfect();
  Press("PixelPerfect");
  EXPECT_EQ(GraphicFilterS::isUsePixelPerfect(), !before);
  EXPECT_EQ(Shown(TopAs<DialogGraphicsSettings>().mTxtPixelPerfect.get()), before ? "Off" : "On");
  EXPECT_EQ(pixelEvents, 1);
}

TEST_F(Settings, TheGameVersionAsksBeforeAChangeAndStoresTheCode) {
  Start();
  GameConfigs::romLanguages = {"EN", "JP"};  // after the start, which reads the build's own
  auto open = [&]() -> DialogSelectGameVersion& {
    (void)gm().DIALOG_OPENER()->OpenDialog("DialogSelectGameVersion", CustomData{});
    rt.Run(0.6);
    return TopAs<DialogSelectGameVersion>();
  };
  // One flag for each row in the order of the build's languages, so {false, true} means that only
  // JP is ticked.
  auto ticked = [](DialogSelectGameVersion& d) {
    std::vector<bool> out;
    for (auto& b : d.buttonList) out.push_back(b->tick->activeSelf());
    return out;
  };
  // Lower case here, yet the JP row is ticked and the code reads as JP further down: the case of
  // the letters does not matter.
  GameConfigs::SetROMLanguageCode("jp");
  DialogSelectGameVersion& d = open();
  ASSERT_EQ(d.buttonList.size(), 2u);
  EXPECT_EQ(ticked(d), (std::vector<bool>{false, true}));
  EXPECT_EQ(Shown(d.buttonList[1]->object().FindDeep("Label")), "JAPANESE");
  // Done without a change closes without asking, and confirms the marked language.
  Press("Done");
  EXPECT_TRUE(MenuStack().empty());
  EXPECT_EQ(GameConfigs::ROMLanguageCode(), "JP");
  EXPECT_EQ(store().GetString("key_rom_language", ""), "JP");

  DialogSelectGameVersion& again = open();
  // The row is tapped through its index, as Press looks controls up by name. The tap only moves
  // the mark; the code changes after the question is answered with yes.
  Tap(again.buttonList[0]->object());
  rt.Run(0.3);
  EXPECT_EQ(ticked(again), (std::vector<bool>{true, false}));
  Press("Done");
  ASSERT_EQ(MenuStack().back(), "Dialog2Buttons");
  // No keeps the dialog open with the new mark.
  Press("Negative");
  EXPECT_EQ(MenuStack().back(), "DialogSelectGameVersion");
  // No leaves the code alone while the new mark stays, so the next Done asks again.
  EXPECT_EQ(GameConfigs::ROMLanguageCode(), "JP");
  Press("Done");
  Press("Positive");
  EXPECT_EQ(GameConfigs::ROMLanguageCode(), "EN");
  EXPECT_EQ(store().GetString("key_rom_language", ""), "EN");
  EXPECT_EQ(GameConfigs::selectedRomName, "ROMs/R_EN");
  EXPECT_TRUE(MenuStack().empty());

  // A stored code that is none of the build's: no row is ticked, and Done changes nothing.
  GameConfigs::SetROMLanguageCode("FR");
  (void)store().DeleteKey("key_rom_language");
  // The key was deleted after FR was set, so a key found at the end could only have been written
  // by opening the dialog or by Done.
  DialogSelectGameVersion& none = open();
  EXPECT_EQ(ticked(none), (std::vector<bool>{false, false}));
  Press("Done");
  EXPECT_TRUE(MenuStack().empty());
  EXPECT_EQ(GameConfigs::ROMLanguageCode(), "FR");
  EXPECT_FALSE(store().HasKey("key_rom_language"));
}

TEST_F(Settings, TheMessageFormSendsOnlyWithAnAddressAndAMessage) {
  Start();
  (void)gm().DIALOG_OPENER()->OpenDialog("DialogSendMessage", CustomData{});
  rt.Run(0.6);
  auto& form = TopAs<DialogSendMessage>();
  struct Case {
    const char *email, *message;
    bool ready;
  };
  // An address without @ is refused even with a message, and an address alone is not enough. A dot
  // is not asked for: player@example passes.
  for (Case c : {Case{"", "", false}, Case{"player.example", "Hello", false},
                 Case{"player@example", "", false}, Case{"player@example", "Hello", true}}) {
    SCOPED_TRACE(std::string(c.email) + "|" + c.message);
    form.inputEmail->SetText(c.email);
    form.inputMessage->SetText(c.message);
    rt.Frame();
    EXPECT_EQ(form.btnSend->interactable(), c.ready);
    EXPECT_EQ(form.btnSendImg->hasCustomMaterial(), !c.ready);
  }
  // The last case left the form ready, so Send can be pressed, and the form then closes.
  Press("Send");
  EXPECT_TRUE(MenuStack().empty());
}

TEST_F(Settings, ThePadAloneMovesThroughTheListAndTheBackKeyCloses) {
  Start();
  auto* events = engine::EventSystem::current();
  auto selected = [&] { return events->selected() ? events->selected()->name() : "<none>"; };
  // Moves with the arrows until `name` has the focus, then presses it.
  auto choose = [&](const std::string& name, engine::Key key = engine::Key::Down) {
    // At most twelve moves, so a control that cannot be reached fails the ASSERT below instead of
    // looping for ever.
    for (int i = 0; i < 12 && selected() != name; ++i) {
      engine::UiLayout::Run(rt->scenes(), screen);  // moves go by where things are on screen
      PressKey(key);
      rt.Run(0.1);
    }
    ASSERT_EQ(selected(), name);
    PressKey(engine::Key::Enter);
    rt.Run(0.8);
  };
  // The first arrow makes the keyboard the pad, the next one puts the focus on the menu's
  // start button.
  PressKey(engine::Key::Down);
  rt.Run(0.2);
  PressKey(engine::Key::Down);
  rt.Run(0.2);
  // Down to the row of region buttons, then left to the settings button.
  engine::UiLayout::Run(rt->scenes(), screen);
  PressKey(engine::Key::Down);
  rt.Run(0.1);
  choose("Settings", engine::Key::Left);
  ASSERT_EQ(MenuStack(), std::vector<std::string>{"DialogSettings"});
  // The sign-in row has the focus first.
  EXPECT_EQ(selected(), "GooglePlus");
  // Each choose presses Down from the row that has the focus, so the rows are named in the order
  // in which they stand in the list.
  choose("Music");
  EXPECT_FALSE(gm().SOUND_ENABLE());
  choose("GraphicSetting");
  ASSERT_EQ(MenuStack().back(), "DialogGraphicsSettings");
  EXPECT_EQ(selected(), "Filter");
  // A sub-dialog and the list each close on the back key.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_EQ(MenuStack().back(), "DialogSettings");
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_TRUE(MenuStack().empty());
}

TEST_F(Settings, TheHiddenDeleteAllDataRowTouchesNothing) {
  Start();
  folder.Write("Save/0.sav", "player");
  folder.Write("controller.txt", "player");
  DialogSettings& d = OpenSettings();
  const auto before = MenuStack();
  // Called directly, since the row is hidden and Press refuses a control that is not active.
  d.OnDeleteAllData();
  rt.Run(0.6);
  // The stack is the same as before, so not even a question was opened.
  EXPECT_EQ(MenuStack(), before);
  EXPECT_EQ(testing::TempFolder::Read(folder / "Save/0.sav"), "player");
  EXPECT_EQ(testing::TempFolder::Read(folder / "controller.txt"), "player");
  EXPECT_EQ(AccountManager::UserAge(), 30);
}

TEST(TextCase, CapitalsOverTheScriptsOfTheStringTable) {
  EXPECT_EQ(UpperCase("Alter ändern"), "ALTER ÄNDERN");
  // For these letters a capital is 0x20 below its small letter, as with â U+00E2 and Â U+00C2, but
  // two signs break the rule: ÷ U+00F7 would become × U+00D7 and ß U+00DF would become ¿ U+00BF.
  // Both have to stay as they are.
  EXPECT_EQ(UpperCase("Modifier l'âge ÷ ß"), "MODIFIER L'ÂGE ÷ ß");
  // The letters а to я, U+0430 to U+044F, have capitals 0x20 lower, while ё is U+0451 and its
  // capital U+0401 is 0x50 lower, so one offset does not serve them all.
  EXPECT_EQ(UpperCase("Изменить возраст ё"), "ИЗМЕНИТЬ ВОЗРАСТ Ё");
  EXPECT_EQ(UpperCase("★ 12"), "★ 12");
}

}  // namespace
}  // namespace tw::test
