/*
 * Runs the main menu scene from start-up to quitting or handing over to play. Awake links the
 * start region to the scene, OnEnable registers the scene and turns game input off, and Start lays
 * out the buttons and launches tasks that wait for the current scene or the cross-promotion strip.
 * PerFrameUpdate then polls for updates, the back key, the cloud-save prompt and news. Work that
 * finishes late checks Live before it opens anything, as play may have begun meanwhile. The button
 * lock is shared by the start, sign-up and back-key handlers, and the safe area feeds its margin
 * into the banner setup.
 */
#include "menu/MainMenuScene.h"

#include <algorithm>
#include <cmath>

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engagement/AdsManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/CrossPromoPane.h"
#include "engagement/FirebaseManager.h"
#include "engagement/NotificationManager.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Selectable.h"
#include "frame/CindralDebug.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/ISceneController.h"
#include "frame/MenuBackKey.h"
#include "frame/MyImageLoader.h"
#include "frame/NetworkManager.h"
#include "input/DialogButtonRecognition.h"
#include "input/GameInputController.h"
#include "menu/MainMenuRegions.h"
#include "menu/MenuWidgets.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

bool NewVersionAvailable() {
  return Utility::MySettings::GetInt(GameConfigs::KEY_IS_NEW_VERSION_AVAILABLE, 0) == 1;
}

bool NotUnderage() { return AccountManager::AgeType() != GameConfigs::TYPE_AGE::underage; }

double Now() { return engine::Runtime::Get().time().time; }

// Enabling also turns isEnableUpdate on; disabling leaves that flag as it was.
void SetInputController(bool enabled) {
  if (auto* input = GameInputController::instance()) {
    input->SetEnabled(enabled);
    if (enabled) input->isEnableUpdate = true;
  }
}

AdsBannerController* Banner() {
  auto* ads = AdsManager::instance();
  return ads ? ads->bannerController.get() : nullptr;
}

}  // namespace

int MainMenuScene::marginRight() const {
  return _canvasSafeArea ? _canvasSafeArea->marginRight() : CanvasSafeArea::kDefaultMargin;
}

// RegionStart::StartCindral does nothing without this link, so it is made before any button can be
// pressed.
void MainMenuScene::Awake() {
  if (_regionStart) _regionStart->mainMenu = this;
}

void MainMenuScene::OnEnable() {
  if (CindralDebug::tagsList().empty()) CindralDebug::Initialise();
  SetInputController(false);
  // Makes the first news request due half a second after the menu is enabled; later ones follow at
  // kNewsPollSeconds.
  timeUpdateAlert = Now() + 0.5;
  if (auto* gm = GameManager::instance()) gm->SetMainMenuScene(this);
}

void MainMenuScene::OnDisable() {
  if (auto* banner = Banner()) banner->Destroy();
}

void MainMenuScene::Start() {
  // Registers again, which covers a GameManager that did not exist yet when OnEnable ran.
  if (auto* gm = GameManager::instance()) gm->SetMainMenuScene(this);
  RunStartUp();
}

// A missing strip counts as settled, so the tasks that wait on this also end in a menu that has
// none.
bool MainMenuScene::StripSettled() const {
  auto* pane = _crossPromoPane.get();
  return !pane || pane->isLoadedCrossPromo() || pane->isHidden();
}

// Guards work that completes later, such as the sign-in callback and the offline notice. It is
// false once the menu has been left, and also while no scene or another scene is current.
bool MainMenuScene::Live() const {
  if (left_) return false;
  auto* controller = sceneController();
  return controller && controller->CurrentGameScene() == this;
}

void MainMenuScene::RunStartUp() {
  GameConfigs::scaleFactor = CanvasScaleFactor();
  SmallScreenLayout();
  if (goBackButtonOnScene) goBackButtonOnScene->SetActive(false);
  // A pending update ends start-up here: the ads, sign-in and notification steps are not started,
  // and the input controller that OnEnable switched off stays off.
  if (NewVersionAvailable() && !IsCallingShowDialogUpdate()) {
    ShowDialogUpdateNewVersion();
    return;
  }
  StartTask(InitialiseAds());
  if (_regionControlsAndLeaders) _regionControlsAndLeaders->UpdateLeaderboardButton();
  RefreshAlert();
  // The starting value against which PerFrameUpdate detects a change in availability.
  isLastSocialAvailable = AgeGatePolicy::IsSocialNetworksAvailable();
  auto* services = ServicesManager::instance();
  // SingleSignOn is a one-time request: it is cleared here, so coming back to the menu does not
  // start another sign-in unless it is set again. isSigningServer goes up before the task starts,
  // because the task itself lowers it when it ends without signing in.
  if (services && NotUnderage() && services->SingleSignOn) {
    services->SingleSignOn = false;
    services->isSigningServer = true;
    StartTask(WaitThenSignInKorvane());
  }
  StartTask(WaitThenLoadAllAds());
  if (_regionSubscription) _regionSubscription->UpdateSignUpButtonVisibility();
  if (NotificationManager::IsNotificationEnabled()) {
    if (auto* push = FirebaseManager::instance()) push->SubscribeTopics();
    NotificationManager::ReScheduleNotifications();
  } else {
    // Whatever an earlier, allowed time scheduled or subscribed goes.
    NotificationManager::WithdrawAll();
  }
  // Arms the cloud-save prompt only for a player who is already signed in at this point.
  // PromptCloudSaveTransfer disarms it.
  if (auto* account = AccountManager::instance())
    account->IsReadyToPromptForCloudSaveTransfer = AccountManager::IsAuthenticated();
  SetInputController(true);
}

float MainMenuScene::CanvasScaleFactor() const {
  // Until the load step finds the canvas, the scene's own object carries the scaler.
  const engine::Object& root = canvasObject() ? *canvasObject() : object();
  const auto* scaler = root.Get<engine::CanvasScaler>();
  return scaler ? scaler->ScaleFor(engine::Canvas::ScreenSize()) : 1.0f;
}

// Screens at least 1.7 times as wide as high keep the authored layout, and a height of zero is
// turned away before the division. The leaderboard offset is added to the current position, so a
// second call would move that button again; start-up calls this once.
void MainMenuScene::SmallScreenLayout() {
  const engine::Vec2 screen = GetUIScreenSize();
  if (screen.y <= 0 || screen.x / screen.y >= 1.7f) return;
  for (engine::Object* button :
       {_regionSettings ? _regionSettings->btnRectTransform.get() : nullptr,
        _regionControlsAndLeaders ? _regionControlsAndLeaders->btnRectTransform.get() : nullptr,
        _regionNewsAndCredits ? _regionNewsAndCredits->btnRectTransform.get() : nullptr,
        _regionStart ? _regionStart->btnRectTransform.get() : nullptr,
        // The newsletter button shares the row of settings and news, so it shrinks with them.
        _regionSubscription ? _regionSubscription->btnSignUp.get() : nullptr})
    if (button) button->rect().localScale = {0.75f, 0.75f};
  const float a = std::clamp(screen.x / screen.y, 1.33f, 1.775f);
  // Maps the ratio to 0 at 1.775 and 1 at 1.33, the difference being 0.445. A 1024 by 768 screen
  // has a ratio of about 1.333, so c is about 0.99 and the button moves by roughly -60 and -35. At
  // 1.6, c is about 0.39 and the move is about -24 and -14.
  const float c = (1.775f - a) / 0.445f;
  if (_regionControlsAndLeaders && _regionControlsAndLeaders->btnRectTransform) {
    auto& rect = _regionControlsAndLeaders->btnRectTransform->rect();
    rect.anchoredPosition = rect.anchoredPosition + engine::Vec2{-60 * c, -35 * c};
  }
}

// The banner waits for the strip because SetUpBannerAds picks the centred placement from the
// strip's state, which is not final until then.
engine::Task MainMenuScene::InitialiseAds() {
  // A strip that hides never loads: its hiding ends the wait as well.
  while (!StripSettled()) co_await engine::NextFrame();
  SetUpBannerAds();
}

// Signs a returning player in without a button press. It polls every half second until a scene is
// current and the strip has settled, then goes on only if this menu is still the live scene.
engine::Task MainMenuScene::WaitThenSignInKorvane() {
  while (!sceneController() || !sceneController()->CurrentGameScene())
    co_await engine::Seconds(0.5);
  while (!StripSettled()) co_await engine::Seconds(0.5);
  auto* services = ServicesManager::instance();
  if (!services || !Live()) co_return;
  // A player who has never signed in is not asked at start-up.
  if (!services->hasSignedInBefore) {
    services->isSigningServer = false;
    co_return;
  }
  // The token check may answer after the scene is gone, so the callback holds a Ref that it can
  // test instead of a bare this.
  engine::Ref<MainMenuScene> self(this);
  services->isAccessTokenValid([self](bool valid) {
    auto* services = ServicesManager::instance();
    if (!services) return;
    if (!valid) {
      services->isSigningServer = false;
      return;
    }
    // The menu has handed over to play: its sign-in step is not shown over the game.
    if (!self || !self->Live()) {
      services->isSigningServer = false;
      return;
    }
    if (services->IsUserSignIn()) return;
    auto* gm = GameManager::instance();
    if (!gm) return;
    // The shared slot holds one loading dialog. An earlier one is finished first, or nothing would
    // be left to close it once the slot is overwritten.
    if (auto* loading = GameManager::mLoadingDialog.get()) loading->FinishedLoading("");
    GameManager::mLoadingDialog = nullptr;
    DialogLoading* loading = gm->CreateLoadingDialog(CustomData{}, Text("_DIALOG_PROCESSING"), {});
    if (loading) loading->SetActiveButton(false);
    GameManager::mLoadingDialog = loading;
    services->SignIn(engine::Bind(self.get(), &MainMenuScene::signInCallback), false);
  });
}

// The loading dialog and the checking notice are cleared before the result is looked at, so a
// failed sign-in or a menu already left does not keep them on screen. Only a success in a live
// menu is passed on to ServicesManager.
void MainMenuScene::signInCallback(bool success) {
  if (auto* loading = GameManager::mLoadingDialog.get()) loading->FinishedLoading("");
  GameManager::mLoadingDialog = nullptr;
  if (auto* notice = GameManager::dialogCheckingCallbackGameCenter.get())
    notice->OnCloseClicked(std::string(BaseGameDialog::BUTTON_ACTION_CLOSE));
  GameManager::dialogCheckingCallbackGameCenter = nullptr;
  if (!success || !Live()) return;
  if (auto* services = ServicesManager::instance()) services->SelfSignInCallBack(true);
}

engine::Task MainMenuScene::WaitThenLoadAllAds() {
  auto noScene = [] { return !sceneController() || !sceneController()->CurrentGameScene(); };
  // Waits only while both hold: no scene is current and a sign-in is running. A sign-in that is
  // still going on does not hold this up once the scene is there.
  while (noScene() && ServicesManager::instance() && ServicesManager::instance()->isSigningServer)
    co_await engine::Seconds(0.2);
  // Later launches need nothing more than the offline notice, and not even a check when the
  // network is already known to be up. Only the first launch goes on to the age policy below.
  if (!GameConfigs::FirstLaunch()) {
    if (NetworkManager::IsConnect()) co_return;
    if (auto* network = NetworkManager::instance()) {
      engine::Ref<MainMenuScene> self(this);
      network->CheckConnection(
          [self](bool online) {
            if (self) self->ShowBootOfflineNotice(online);
          },
          2.5f);
    }
    co_return;
  }
  while (noScene()) co_await engine::NextFrame();
  GameConfigs::SetFirstLaunch(false);
  // The availability flags follow the stored age: a child's stay off.
  AgeGatePolicy::SetUserPolicyByAge(AccountManager::UserAge());
}

// Asks NetworkManager again because the connection may have come up since the check was started,
// and asks Live because the player may have left the menu.
void MainMenuScene::ShowBootOfflineNotice(bool online) {
  if (online || NetworkManager::IsConnect() || !Live()) return;
  if (auto* gm = GameManager::instance())
    gm->CreateConfirmationDialog(CustomData{}, Text("_BOOT_NO_INTERNET_TITLE"),
                                 Text("_BOOT_NO_INTERNET_BODY"), {},
                                 engine::TextAnchor::UpperCenter);
}

// Each of these steps runs every frame, so each needs its own brake: the update dialog tests
// whether it is already being shown, the cloud-save prompt disarms itself, and the news request
// moves its timer on.
void MainMenuScene::PerFrameUpdate() {
  if (NewVersionAvailable() && !IsCallingShowDialogUpdate()) ShowDialogUpdateNewVersion();
  // While the remap dialog listens for a pad key, the pad's cancel is that key, not the back key.
  const bool listening = dynamic_cast<DialogButtonRecognition*>(TopDialog()) != nullptr;
  if (MenuBackKeyPressed(!listening)) OnBackButtonPressed();
  if (engine::Keyboard::GetKeyDown(engine::Key::Tab)) CycleRomLanguage();
  PromptCloudSaveTransfer();
  // The button is updated only when availability changes, not on each frame.
  if (AgeGatePolicy::IsSocialNetworksAvailable() != isLastSocialAvailable) {
    if (_regionControlsAndLeaders) _regionControlsAndLeaders->UpdateLeaderboardButton();
    isLastSocialAvailable = AgeGatePolicy::IsSocialNetworksAvailable();
  }
  // The timer moves on only when a request is made. If it runs out while offline, it stays due and
  // the request goes out on the first frame with a connection.
  if (Now() > timeUpdateAlert && NetworkManager::IsConnect()) {
    timeUpdateAlert = Now() + kNewsPollSeconds;
    if (auto* account = AccountManager::instance()) account->LoadNewsUpdate();
  }
  // Reading the flag every frame lets the badge follow a news request that finishes at any time,
  // with no callback from it.
  RefreshAlert();
}

// Steps to the entry after the stored one and wraps at the end. With a list of a, b and c, a
// stored b gives c and a stored c gives a; a code that is unset or not in the list gives a.
void MainMenuScene::CycleRomLanguage() {
  const auto& list = GameConfigs::romLanguages;
  if (list.empty()) return;
  const std::string stored = Utility::MySettings::GetString("key_rom_language", "");
  auto it = std::find(list.begin(), list.end(), stored);
  std::string next = list.front();
  if (it != list.end() && std::next(it) != list.end()) next = *std::next(it);
  ChangeRomLanguage(next);
}

// Asks once whether to move the local save to the cloud. It needs a connection, a local save
// flagged for reconnect, a signed-in player and the flag that RunStartUp arms.
void MainMenuScene::PromptCloudSaveTransfer() {
  auto* account = AccountManager::instance();
  if (!account || !NetworkManager::IsConnect() || !account->HasLocalSaveForReconnect() ||
      !AccountManager::IsAuthenticated() || !account->IsReadyToPromptForCloudSaveTransfer)
    return;
  auto* gm = GameManager::instance();
  Dialog2Buttons* dialog =
      gm ? gm->CreateYesNoDialog(CustomData{}, Text("_DIALOG_TITLE_CONNECTION_DETECTED"),
                                 Text("_DIALOG_CONTENT_CONNECTION_DETECTED"),
                                 Text("_DIALOG_BUTTON_OK"), Text("_DIALOG_BUTTON_CANCEL"),
                                 engine::Bind(this, &MainMenuScene::onClickSyncSave), {}, true,
                                 true, {})
         : nullptr;
  // Disarmed only once the prompt is up: one that could not open yet comes on a later frame.
  if (dialog) account->IsReadyToPromptForCloudSaveTransfer = false;
}

void MainMenuScene::onClickSyncSave(const std::string&) {
  auto* services = ServicesManager::instance();
  if (!services) return;
  // The save dialog is opened for the upload only with a valid access token. Otherwise this starts
  // a sign-in and passes its result to ServicesManager.
  if (services->isAccessTokenValid()) {
    if (auto* gm = GameManager::instance())
      if (auto* opener = gm->DIALOG_OPENER())
        opener->OpenDialog(saveLoadTemplate, CustomData{std::string("uploadLocalSave")});
    return;
  }
  services->SignIn(
      [](bool ok) {
        if (auto* s = ServicesManager::instance()) s->SelfSignInCallBack(ok);
      },
      true);
}

// Unlocks after a delay instead of at once, so a quick second press is ignored while the first
// one's dialog is opening. The Ref is tested because the scene may be gone when the delay ends.
void MainMenuScene::ReleaseLockLater() {
  engine::Ref<MainMenuScene> self(this);
  CallActionDelay(
      [self] {
        if (self) self->SetLockAllButtons(false);
      },
      kLockRelease);
}

// What the key does depends on what is on top: a forced update dialog quits the app, another
// dialog is closed, and the bare menu asks before quitting. The forced-update case does not
// release the lock, since the app is on its way out.
void MainMenuScene::OnBackButtonPressed() {
  if (_lockAllButtons) return;
  _lockAllButtons = true;
  if (IsForceUpdateDialogOpen()) {
    onClickExit("");
    return;
  }
  if (!IsForeground()) {
    ReleaseLockLater();
    CloseCurrentDialog(BaseGameDialog::BUTTON_ACTION_CLOSE);
    return;
  }
  PlaySfx(SFX_ID::SELECT);
  ReleaseLockLater();
  if (auto* gm = GameManager::instance())
    gm->CreateYesNoDialog(CustomData{}, Text("_DIALOG_TITLE_EXIT_GAME"),
                          Text("_DIALOG_CONTENT_EXIT_GAME"), Text("_DIALOG_BUTTON_YES"),
                          Text("_DIALOG_BUTTON_NO"),
                          engine::Bind(this, &MainMenuScene::onClickExit), {}, true, true, {});
}

void MainMenuScene::onClickExit(const std::string&) {
  // The app's own stop runs when the frame loop ends: background notice, scenes unloaded, the
  // settings and the analytics records written.
  Leave();
  engine::Runtime::Get().RequestQuit();
}

void MainMenuScene::OnBecomeForeground() {
  BaseGameScene::OnBecomeForeground();
  HideNativeBanner();
  SetButtonsEnabled(true);
}

void MainMenuScene::OnBecomeBackground() {
  BaseGameScene::OnBecomeBackground();
  HideNativeBanner();
  SetButtonsEnabled(false);
}

// Used when the menu goes behind a dialog and when it comes back. Children that are dialogs are
// skipped, or the dialog now in front would lose its own buttons.
void MainMenuScene::SetButtonsEnabled(bool enabled) {
  // The menu's own controls: the dialogs on the canvas switch theirs themselves.
  std::vector<engine::Selectable*> controls;
  for (auto& child : object().children())
    if (!child->Get<BaseGameDialog>()) child->GetAllInChildren(controls, enabled);
  // Enabling turns on every control collected and keeps no record of those that were off before. A
  // control with a rule of its own must therefore have that rule applied again afterwards, as is
  // done for the leaderboard button.
  for (auto* control : controls)
    if (enabled || control->interactable()) control->SetInteractable(enabled);
  // The leaderboard button stays as its region decides.
  if (enabled && _regionControlsAndLeaders) _regionControlsAndLeaders->UpdateLeaderboardButton();
}

void MainMenuScene::OnApplicationPause(bool paused) {
  if (paused)
    HideNativeBanner();
  else
    ShowNativeBanner();
}

// Keeps the stored setting, the selected ROM name and the save language in step, so a change of
// language should go through here. A code of "us" selects "ROMs/R_us"; "none" changes nothing.
void MainMenuScene::ChangeRomLanguage(const std::string& romCode) {
  if (romCode == "none") return;
  Utility::MySettings::SetString("key_rom_language", romCode);
  GameConfigs::selectedRomName = "ROMs/R_" + romCode;
  GameSave::SetCurrentSaveLanguage(romCode);
}

// Runs once the strip has settled and again after each layout change. The first pass initialises
// the ads, while later ones only hide the banner before it is set up anew.
void MainMenuScene::SetUpBannerAds() {
  auto* ads = AdsManager::instance();
  if (!ads) return;
  if (ads->isInited())
    HideNativeBanner();
  else
    ads->Init();
  auto* banner = Banner();
  if (!banner) return;
  engine::Ref<MainMenuScene> self(this);
  const bool centred = !_crossPromoPane || _crossPromoPane->isNotCompletedCrossPromo();
  // Both callbacks look at the open dialogs when they are called, not now: the first shows the
  // banner only over a bare menu, the second hides it only while a dialog is open.
  banner->SetUp(
      centred, marginRight(),
      [self] {
        if (self && self->dialogs().empty()) self->ShowNativeBanner();
      },
      [self] {
        if (self && !self->dialogs().empty()) self->HideNativeBanner();
      },
      {}, {});
}

// The margin is handed over in SetUp, so a new margin takes effect only by destroying the banner
// and setting it up again.
void MainMenuScene::OnOrientationChange() {
  HideNativeBanner();
  if (auto* banner = Banner()) banner->Destroy();
  SetUpBannerAds();
}

void MainMenuScene::HideNativeBanner() {
  if (auto* banner = Banner()) banner->Hide();
}

void MainMenuScene::RefreshAlert() {
  if (_regionNewsAndCredits) _regionNewsAndCredits->RefreshAlert();
}

// Closing the contact page leads on to the start-game dialog, because the page is reached from the
// rate-us prompt that came up on the way to play. Another caller would get the same ending.
void MainMenuScene::OpenContact() {
  HideNativeBanner();
  if (auto* web = WebviewManager::instance())
    web->Show(web->LinkContact(),
              engine::BindFn<void()>(this, [this] { OnCloseFeedbackDialog(); }));
}

void MainMenuScene::OnCloseFeedbackDialog() {
  if (_regionStart) _regionStart->GoToActionPhase("");
}

void MainMenuScene::OnBtnSettingsClicked() {
  if (_regionSettings) _regionSettings->OnBtnSettingsClicked(*this);
}

void MainMenuScene::OnBtnSocialClicked() {
  if (_regionControlsAndLeaders) _regionControlsAndLeaders->OnBtnSocialClicked("");
}

void MainMenuScene::OnBtnNewsClicked() {
  if (_regionNewsAndCredits) _regionNewsAndCredits->OnBtnNewsClicked();
}

void MainMenuScene::OnBtnEmailClicked() {
  if (auto* analytics = AnalyticsManager::instance()) analytics->EmulationBoot();
  if (auto* gm = GameManager::instance())
    if (auto* opener = gm->DIALOG_OPENER()) opener->OpenDialog(emailTemplate, CustomData{});
}

// The lock is taken before the region runs, so a double press cannot open two dialogs.
void MainMenuScene::OnBtnStartClicked() {
  if (_lockAllButtons) return;
  _lockAllButtons = true;
  if (_regionStart) _regionStart->OnBtnStartClicked();
  ReleaseLockLater();
}

void MainMenuScene::OnBtnSignUpPressed(const std::string&) {
  if (_lockAllButtons) return;
  _lockAllButtons = true;
  if (_regionSubscription) _regionSubscription->OnBtnSignUpPressed("");
  ReleaseLockLater();
}

void MainMenuScene::checkCallbackFromGameCenter() {
  if (auto* gm = GameManager::instance()) gm->CreateEnableGameCenterDialog(false);
}

// --- the safe area

void CanvasSafeArea::Start() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->screen) return;
  lastOrientation = 0;
  const auto safe = device->screen->SafeArea();
  const float w = static_cast<float>(device->screen->Width());
  ApplySafeArea({w, static_cast<float>(device->screen->Height())},
                {static_cast<float>(safe.width), static_cast<float>(safe.height)},
                Orientation::LandscapeLeft);
}

void CanvasSafeArea::Update() {
  // The desktop window keeps one orientation: the layout made at start holds.
}

// Reserves a strip of width b at the right edge, narrows the left panel by the same amount and
// rebuilds the banner with the new margin. When the safe area is as wide as the screen, only the
// margin is reset: the panels and the banner are left alone.
void CanvasSafeArea::ApplySafeArea(engine::Vec2 screen, engine::Vec2 safe,
                                   Orientation orientation) {
  if (safe.x >= screen.x) {
    _marginRight = kDefaultMargin;
    return;
  }
  float b = 0;
  // LandscapeRight adds half of the unsafe width: a 2400 screen with a safe width of 2200 gives
  // 100 + kDefaultMargin - 10. An orientation that is neither of the two leaves b at 0.
  if (orientation == Orientation::LandscapeRight)
    b = (screen.x - safe.x) * 0.5f + kDefaultMargin - 10;
  else if (orientation == Orientation::LandscapeLeft)
    b = kDefaultMargin;
  if (auto* panel = _panelRight.get()) {
    auto& r = panel->rect();
    r.sizeDelta = {b, screen.y};
    r.anchoredPosition = {-b / 2, 0};
  }
  if (auto* left = _panelLeft.get()) {
    // Stretched over the canvas, its right edge moves in by the panel's width.
    auto& r = left->rect();
    // With b at 100, the stretched panel loses 50 on each side and then shifts 50 to the left, so
    // its left edge stays put and its right edge moves in by 100.
    r.sizeDelta = {-b, 0};
    r.anchoredPosition = {-b / 2, 0};
  }
  // Must be stored before OnOrientationChange, which reads it back through marginRight when it
  // sets the banner up.
  _marginRight = static_cast<int>(std::lround(b));
  if (_mainMenu) _mainMenu->OnOrientationChange();
}

// --- the intro animation's events and the logo

void MainMenuAnimator::Play(const engine::AudioClip& clip) {
  if (_mainMenu) _mainMenu->PlaySfx(clip);
}

// Called by the intro animation. The logo is recorded as loaded even when there is no slide show
// to start.
void MainMenuAnimator::EnableSlideShow() {
  GameConfigs::isLoadedLogo = true;
  if (_slideShow) _slideShow->SetIsEnable(true);
}

void MainMenuLogoLocalizer::Start() {
  if (mainMenuLogo) mainMenuLogo->Refresh();
}

}  // namespace tw
