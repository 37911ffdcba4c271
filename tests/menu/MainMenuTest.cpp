// The main menu through its real scene, templates and string table, by real taps and keys.
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "dialogs/DialogFixture.h"
#include "emulation/GameSave.h"
#include "emulation/views/EmulationViews.h"
#include "engagement/AdsManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/WebviewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/NetworkManager.h"
#include "frame/TemplateRegistry.h"
#include "input/views/InputViews.h"
#include "menu/DialogStartGame.h"
#include "menu/MainMenuRegions.h"
#include "menu/MainMenuScene.h"
#include "menu/views/MenuViews.h"
#include "platform/TempFolder.h"
#include "platform/desktop/SpawnLinkOpener.h"
#include "platform/desktop/XdgDataFolder.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

class MainMenu : public DialogFixture {
 protected:
  MainMenu() {
    RegisterFrameTemplates();
    // The long-lived managers start before the menu, as in the app.
    rt->scenes().Register("Boot", [](engine::Scene& s) {
      engine::Object& events = s.CreateRoot("EventSystem");
      events.Add<EventSystemV2>();
      events.Add<engine::InputModule>();
      engine::Object& managers = s.CreateRoot("Managers");
      managers.Add<GameManager>();
      managers.Add<SceneController>();
      managers.Add<AudioController>();
      managers.Add<NetworkManager>();
      managers.Add<CindralSDK>();
      managers.Add<AccountManager>();
      managers.Add<ServicesManager>();
      managers.Add<AnalyticsManager>();
      managers.Add<WebviewManager>();
      engine::Object& ads = s.CreateRoot("Ads");
      auto& manager = ads.Add<AdsManager>();
      manager.bannerController = &ads.Add<AdsBannerController>();
    });
    rt->scenes().Register("MainMenu", [](engine::Scene& s) { BuildMainMenuScene(s); });
    // The loading screen, with a dialog opener that would show anything opened over it.
    rt->scenes().Register("Loading", [](engine::Scene& s) { BuildScene(s, true); });
  }

 public:
  ~MainMenu() override { AgeGatePolicy::SetUserPolicyByAge(-1); }

 protected:
  void Online(bool online) { device.reachability->reachable = online; }
  void Set(const char* key, int value) { (void)device.settings->SetInt(key, value); }
  int Stored(const char* key) { return device.settings->GetInt(key, -99); }

  void Start(double seconds = 2.0) {
    if (!GameManager::instance()) {
      rt->scenes().LoadScene("Boot");
      rt.Run(0.1);
    }
    rt->scenes().LoadScene("MainMenu");
    rt.Run(seconds);
  }
  MainMenuScene& menu() { return *rt->scenes().FindObjectOfType<MainMenuScene>(); }
  std::string SceneName() { return rt->scenes().activeScene()->name(); }
  std::vector<std::string> MenuStack() {
    std::vector<std::string> out;
    for (auto& d : menu().dialogs())
      if (d) out.push_back(d->object().name());
    return out;
  }
  int Count(const std::string& name) {
    int n = 0;
    for (auto& d : MenuStack()) n += d == name;
    return n;
  }
  void Press(const std::string& path) {
    engine::Object* control = menu().object().FindDeep(path);
    ASSERT_NE(control, nullptr) << path;
    Tap(*control);
    rt.Run(0.6);
  }
  void PressInTop(const std::string& path) {
    BaseGameDialog* top = menu().TopDialog();
    ASSERT_NE(top, nullptr) << path;
    engine::Object* control = top->object().FindDeep(path);
    ASSERT_NE(control, nullptr) << path;
    Tap(*control);
    rt.Run(0.6);
  }
};

TEST_F(MainMenu, StartThenPlayLeavesForLoadingInSinglePlayOnce) {
  Set("key_age_avaliable", 0);
  AccountManager::SetUserAge(30);
  Start();
  Press("Start");
  ASSERT_EQ(MenuStack(), std::vector<std::string>{"DialogStartGame"});
  // No slot file: no load button; the two-player and online buttons are there.
  BaseGameDialog* dialog = menu().TopDialog();
  EXPECT_FALSE(dialog->object().FindDeep("Load")->activeSelf());
  EXPECT_TRUE(dialog->object().FindDeep("Multiplayer")->activeSelf());
  EXPECT_FALSE(dialog->object().FindDeep("GameVersion")->activeSelf());
  // Pad focus starts on the first button.
  EXPECT_EQ(engine::EventSystem::current()->selected(), dialog->object().FindDeep("Single"));
  // The online chooser is not registered here: the tap opens nothing and the dialog stays.
  PressInTop("Online");
  EXPECT_EQ(MenuStack(), std::vector<std::string>{"DialogStartGame"});
  PressInTop("Single");
  rt.Run(1.0);
  EXPECT_EQ(SceneName(), "Loading");
  EXPECT_EQ(gm().ModePlay(), GameManager::PlayingMode::Single);
}

TEST_F(MainMenu, ADoubleTapOnStartOpensOneDialog) {
  Set("key_age_avaliable", 0);
  Start();
  engine::Object* start = menu().object().FindDeep("Start");
  Tap(*start);
  Tap(*start);
  rt.Run(0.6);
  EXPECT_EQ(Count("DialogStartGame"), 1);
}

TEST_F(MainMenu, TheBackKeyOnTheRateUsPromptOpensTheStartGameDialogOnce) {
  Set("key_age_avaliable", 0);
  Set(AnalyticsManager::kAppOpenKey, 2);
  Start();
  Press("Start");
  ASSERT_EQ(MenuStack(), std::vector<std::string>{"Dialog2Buttons"});
  PressKey(engine::Key::Escape);
  rt.Run(0.8);
  EXPECT_EQ(MenuStack(), std::vector<std::string>{"DialogStartGame"});
}

TEST_F(MainMenu, TheReturningPlayersSignInEndsWhenTheStripHides) {
  // Offline with no promotion data the strip hides and never loads.
  Online(false);
  Set("key_age_avaliable", 0);
  Set(ServicesManager::kHasSignedInOnce, 1);
  AccountManager::SetUserAge(30);
  Start(4.0);
  auto* services = ServicesManager::instance();
  EXPECT_FALSE(services->SingleSignOn);
  EXPECT_FALSE(services->isSigningServer);
  // The banner placement ran too: it starts the ads.
  EXPECT_TRUE(AdsManager::instance()->isInited());
}

TEST_F(MainMenu, TheFirstLaunchSetsTheAvailabilityFlagsFromTheStoredAge) {
  struct Case {
    int age;
    bool available;
  };
  for (Case c : {Case{10, false}, Case{30, true}}) {
    SCOPED_TRACE(c.age);
    Set("key_age_avaliable", 1);
    AccountManager::SetUserAge(c.age);
    AgeGatePolicy::SetUserPolicyByAge(c.age);
    Start();
    EXPECT_FALSE(GameConfigs::FirstLaunch());
    EXPECT_EQ(AgeGatePolicy::IsSocialNetworksAvailable(), c.available);
    EXPECT_EQ(AgeGatePolicy::IsAdsAvailable(), c.available);
    // A child sees no newsletter button and a leaderboard button that cannot be used.
    EXPECT_EQ(menu().object().FindDeep("SignUp")->activeSelf(), c.available);
    EXPECT_EQ(menu().object().FindDeep("Leaderboard")->Get<engine::Button>()->interactable(),
              c.available);
  }
}

TEST_F(MainMenu, TheOfflineNoticeThatArrivesAfterTheMenuWasLeftIsDropped) {
  Online(false);
  Set("key_age_avaliable", 0);
  Start(0.5);  // the 2.5 s connection check is under way
  menu().regionStart()->StartCindral("");
  rt.Run(4.0);
  ASSERT_EQ(SceneName(), "Loading");
  EXPECT_TRUE(scene().dialogs().empty());
}

TEST_F(MainMenu, OfflineAtALaterLaunchTheBootNoticeShows) {
  Online(false);
  Set("key_age_avaliable", 0);
  Start(4.0);
  EXPECT_EQ(MenuStack(), std::vector<std::string>{"DialogConfirmation"});
}

TEST_F(MainMenu, APendingForcedUpdateStopsTheStartUpAndTheBackKeyQuits) {
  // Offline at a later launch, so that a start-up that ran on would set the banner up and show
  // the boot notice.
  Online(false);
  Set("key_age_avaliable", 0);
  Set(GameConfigs::KEY_IS_NEW_VERSION_AVAILABLE, 1);
  Start(4.0);
  ASSERT_TRUE(menu().IsForceUpdateDialogOpen());
  EXPECT_EQ(MenuStack().size(), 1u);
  EXPECT_FALSE(AdsManager::instance()->isInited());
  PressKey(engine::Key::Escape);
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(MainMenu, NewsThatCannotBeOpenedKeepsItsBadgeAndSaysWhy) {
  const std::string notice = Utility::MyLocalizationManager::LoadKey("_NOTICE_LINK_NOT_OPENED");
  for (const bool opener : {false, true}) {
    SCOPED_TRACE(opener ? "with an opener" : "without an opener");
    std::vector<std::string>* opened = nullptr;
    if (opener)
      opened = &RecordLinks();
    else  // a desktop without the opener program
      device.device().links =
          std::make_unique<platform::desktop::SpawnLinkOpener>("tusk-no-such-opener");
    AccountManager::SetIsNewNews(true);
    Start();
    auto* region = rt->scenes().FindObjectOfType<RegionNewsAndCredits>();
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->alertNews->activeSelf());
    Press("News");
    EXPECT_EQ(region->alertNews->activeSelf(), !opener) << "the badge goes once the page is open";
    EXPECT_EQ(AccountManager::IsNewNews(), !opener);
    auto* top = dynamic_cast<DialogConfirmation*>(menu().TopDialog());
    if (opener) {
      EXPECT_EQ(opened->size(), 1u);
      EXPECT_EQ(top, nullptr);
    } else {
      ASSERT_NE(top, nullptr) << "the player is told";
      EXPECT_EQ(top->txtContent->Get<engine::Text>()->text(), notice);
      menu().CloseAllDialog("");
    }
  }
}

TEST_F(MainMenu, TheBackKeyAsksToExitAndYesQuits) {
  Set("key_age_avaliable", 0);
  Start();
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  ASSERT_EQ(MenuStack(), std::vector<std::string>{"Dialog2Buttons"});
  // A second back key closes the prompt only.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_TRUE(MenuStack().empty());
  EXPECT_FALSE(rt->quitRequested());
  // A game controller's cancel is the same back key, with or without a selected button.
  engine::EventSystem::current()->SetSelected(nullptr);
  PressPad(engine::PadButton::East);
  rt.Run(0.6);
  ASSERT_EQ(MenuStack(), std::vector<std::string>{"Dialog2Buttons"});
  PressPad(engine::PadButton::East);
  rt.Run(0.6);
  EXPECT_TRUE(MenuStack().empty());
  EXPECT_FALSE(rt->quitRequested());
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  PressInTop("Positive");
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(MainMenu, WhileARemapListensForAPadKeyThePadsCancelIsThatKey) {
  RegisterInputTemplates();
  Set("key_age_avaliable", 0);
  Start();
  ASSERT_NE(gm().DIALOG_OPENER()->OpenDialog("DialogButtonRecognition", CustomData{}), nullptr);
  rt.Run(0.6);
  PressPad(engine::PadButton::East);
  rt.Run(0.6);
  EXPECT_EQ(MenuStack(), std::vector<std::string>{"DialogButtonRecognition"});
  // The keyboard's back key still closes it.
  PressKey(engine::Key::Escape);
  rt.Run(0.6);
  EXPECT_TRUE(MenuStack().empty());
}

TEST_F(MainMenu, TabCyclesTheRomLanguage) {
  Set("key_age_avaliable", 0);
  Start();
  // After the start, which loads the packaged list.
  GameConfigs::romLanguages = {"EN", "JP"};
  struct Case {
    const char* stored;
    const char* next;
  };
  for (Case c : {Case{"EN", "JP"}, Case{"JP", "EN"}, Case{"XX", "EN"}}) {
    SCOPED_TRACE(c.stored);
    (void)device.settings->SetString("key_rom_language", c.stored);
    PressKey(engine::Key::Tab);
    EXPECT_EQ(device.settings->GetString("key_rom_language", ""), c.next);
    EXPECT_EQ(GameConfigs::selectedRomName, std::string("ROMs/R_") + c.next);
  }
  menu().ChangeRomLanguage("none");
  EXPECT_EQ(device.settings->GetString("key_rom_language", ""), "EN");
}

TEST_F(MainMenu, OnANarrowScreenTheButtonsShrinkAndNoneCoversAnother) {
  Set("key_age_avaliable", 0);
  AccountManager::SetUserAge(30);
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    SCOPED_TRACE(w);
    SetScreen(w, h);
    Start();
    const float scale = w == 1024 ? 0.75f : 1.0f;
    // Pixels per unit of the 1136 x 640 layout, between the width's and the height's ratio.
    EXPECT_NEAR(GameConfigs::scaleFactor, w == 1024 ? 1.040f : 1.125f, 0.001f);
    engine::UiLayout::Run(rt->scenes(), screen);
    std::vector<engine::Rect> rects;
    for (const char* name : {"Start", "Leaderboard", "Settings", "News", "SignUp"}) {
      engine::Object* button = menu().object().FindDeep(name);
      ASSERT_NE(button, nullptr) << name;
      EXPECT_FLOAT_EQ(button->rect().localScale.x, scale) << name;
      rects.push_back(button->rect().world);
    }
    // Every button lies inside the menu's own area (left of the strip, or the whole screen
    // when the strip hides), and apart from the others.
    const engine::Rect area = menu().object().FindDeep("Left")->rect().world;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_GE(rects[i].x, std::max(0.f, area.x)) << i;
      EXPECT_LE(rects[i].x + rects[i].w, std::min(area.x + area.w, screen.x)) << i;
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_EQ(rects[i].Intersect(rects[j]).w * rects[i].Intersect(rects[j]).h, 0)
            << i << " and " << j;
    }
  }
}

// The start-game dialog's load button, with a slot file of the current game on the device.
class MenuLoad : public MainMenu {
 protected:
  MenuLoad() {
    RegisterEmulationTemplates();
    device.device().dataFolder =
        std::move(platform::desktop::XdgDataFolder::Open(folder.path()).value());
    Set("key_age_avaliable", 0);
  }
  void OpenStartGame(int age) {
    AccountManager::SetUserAge(age);
    Start();
    GameSave* saves = GameSave::Instance();
    ASSERT_NE(saves, nullptr);
    folder.Write(
        std::filesystem::relative(saves->GetSlotPath(GameConfigs::indexGame() * 3), folder.path()),
        "state");
    Press("Start");
    ASSERT_EQ(MenuStack(), std::vector<std::string>{"DialogStartGame"});
  }
  std::vector<std::string> StartGameAnd(const char* top) { return {"DialogStartGame", top}; }
  bool TopShows(const std::string& key) {
    BaseGameDialog* top = menu().TopDialog();
    const std::string text = Utility::MyLocalizationManager::LoadKey(key);
    std::vector<engine::Text*> texts;
    top->object().GetAllInChildren(texts);
    for (auto* t : texts)
      if (t->text() == text) return true;
    return false;
  }

  tw::testing::TempFolder folder;
};

TEST_F(MenuLoad, AnOfflineLoadStopsAfterItsNoticeAndItsRetryLoadsOnceOnline) {
  // A child needs no sign-in, so nothing but the notice stands between the tap and the slots.
  OpenStartGame(10);
  Online(false);
  PressInTop("Load");
  ASSERT_EQ(MenuStack(), StartGameAnd("Dialog2Buttons"));
  rt.Run(3);
  EXPECT_EQ(MenuStack(), StartGameAnd("Dialog2Buttons"));
  // Its retry while still offline gives the notice again, and nothing more.
  PressInTop("Positive");
  rt.Run(0.6);
  EXPECT_EQ(MenuStack(), StartGameAnd("Dialog2Buttons"));
  Online(true);
  PressInTop("Positive");
  rt.Run(0.6);
  EXPECT_EQ(MenuStack(), StartGameAnd("DialogSaveLoad"));
}

TEST_F(MenuLoad, ALoadWaitsForTheCloudSavesThenShowsTheSlots) {
  OpenStartGame(30);
  CindralSDK::instance()->isAuthenticated = true;
  auto& account = *AccountManager::instance();
  account.mIsDownloadingSaves[0] = true;
  PressInTop("Load");
  ASSERT_EQ(MenuStack(), StartGameAnd("DialogLoading"));
  EXPECT_TRUE(TopShows("_DIALOG_SAVE_SYNCING"));
  // The download ends within its time.
  rt.Run(5);
  account.mIsDownloadingSaves[0] = false;
  rt.Run(1.2);
  EXPECT_EQ(MenuStack(), StartGameAnd("DialogSaveLoad"));
}

TEST_F(MenuLoad, ACloudDownloadThatTakesTooLongOffersToGoOnWithTheSlotsOnTheDevice) {
  OpenStartGame(30);
  CindralSDK::instance()->isAuthenticated = true;
  AccountManager::instance()->mIsDownloadingSaves[1] = true;  // never ends
  PressInTop("Load");
  rt.Run(14);
  ASSERT_EQ(MenuStack(), StartGameAnd("DialogLoading"));
  rt.Run(2);
  ASSERT_EQ(MenuStack(), StartGameAnd("Dialog2Buttons"));
  EXPECT_TRUE(TopShows("_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT"));
  // "Try again" syncs again: with no cell list it fetches one first, and a fetch that fails
  // (there are no services here) is told at once, with the same two ways on.
  PressInTop("Positive");
  rt.Run(0.6);
  ASSERT_EQ(MenuStack(), StartGameAnd("Dialog2Buttons"));
  EXPECT_TRUE(TopShows("_DIALOG_TITLE_SAVE_SYNCING_ERROR"));
  PressInTop("Negative");  // continue
  rt.Run(0.6);
  EXPECT_EQ(MenuStack(), StartGameAnd("DialogSaveLoad"));
  EXPECT_FALSE(AccountManager::instance()->IsSaveSyncing());
}

TEST(CanvasSafeAreaTest, MarginsFollowTheCutOut) {
  engine::Object right("Right"), left("Left");
  CanvasSafeArea area;
  area._panelRight = &right;
  area._panelLeft = &left;
  area.ApplySafeArea({1136, 640}, {1136, 640}, CanvasSafeArea::Orientation::LandscapeLeft);
  EXPECT_EQ(area.marginRight(), 280);
  area.ApplySafeArea({1136, 640}, {1080, 640}, CanvasSafeArea::Orientation::LandscapeLeft);
  EXPECT_EQ(area.marginRight(), 280);
  EXPECT_EQ(right.rect().sizeDelta.x, 280);
  area.ApplySafeArea({640, 1136}, {600, 1136}, CanvasSafeArea::Orientation::Portrait);
  EXPECT_EQ(area.marginRight(), 0);
}

TEST(RegionSubscriptionTest, EveryDotArrivesEscaped) {
  EXPECT_EQ(RegionSubscription::EscapeAddress("a.b+c@d.example"), "a%2Eb%2Bc%40d%2Eexample");
}

}  // namespace
}  // namespace tw::test
