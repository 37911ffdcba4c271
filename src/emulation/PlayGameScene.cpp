/*
 * Runs the play scene around the emulated game: it opens the pause, save, settings and error
 * dialogs and keeps the driver, the music, the touch controls and the banner in step with them.
 * Opening the pause menu pauses the driver and mutes the music; Resume undoes both through
 * ReturnToGame, and OnUpdateDialog restores the touch controls after a delay. Dialog results come
 * back through callbacks bound when the dialog is opened. Session problems reach the player only
 * once the scene is loaded, so OnLoaded goes through the driver's list again.
 */
#include "emulation/PlayGameScene.h"

#include <cctype>

#include "backend/AccountManager.h"
#include "emulation/CindralManager.h"
#include "emulation/DialogPause.h"
#include "emulation/DialogRewind.h"
#include "emulation/DialogSaveLoad.h"
#include "emulation/GameSave.h"
#include "emulation/Prefs.h"
#include "emulation/SessionReport.h"
#include "emulation/TutorialFlow.h"
#include "engagement/AdsManager.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/CindralDebug.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/ISettingsDialog.h"
#include "frame/MenuBackKey.h"
#include "frame/NetworkManager.h"
#include "frame/SceneOpener.h"
#include "frame/TemplateRegistry.h"
#include "input/ControlLayoutManager.h"
#include "input/GameInputController.h"
#include "input/TouchControls.h"
#include "netplay/CindralMultiEventHandle.h"
#include "netplay/dialogs/DialogWaitingMult.h"
#include "platform/Screen.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using Utility::MyLocalizationManager;

namespace {
std::string Key(std::string_view key) { return MyLocalizationManager::LoadKey(key); }
}  // namespace

// Looks the driver up on first use and keeps the reference. The search is repeated for as long as
// there is none, so every caller has to cope with null.
CindralManager* PlayGameScene::Driver() {
  if (!cindralManager && engine::Runtime::Exists())
    cindralManager = engine::Runtime::Get().scenes().FindObjectOfType<CindralManager>();
  return cindralManager.get();
}

// Without a driver the answer is false, so callers then take their single-player path.
bool PlayGameScene::InMultiplayer() {
  CindralManager* driver = Driver();
  return driver && driver->IsInMultiplayerMode();
}

void PlayGameScene::OnEnable() {
  if (CindralDebug::tagsList().empty()) CindralDebug::Initialise();
  skipShowingAdOnResume = false;
  if (auto* gm = GameManager::instance()) gm->SetPlayGameScene(this);
  if (auto* input = GameInputController::instance()) {
    input->SetEnabled(true);
    input->mPlayGameScene = this;
  }
  if (engine::Runtime::Exists())
    controlLayoutManager = engine::Runtime::Get().scenes().FindObjectOfType<ControlLayoutManager>();
  // A report that arrives before the scene is loaded is dropped by OnSessionProblem and picked up
  // again from the driver's Problems() in OnLoaded.
  if (CindralManager* driver = Driver())
    driver->sessionProblem.Add(engine::Bind(this, &PlayGameScene::OnSessionProblem));
}

void PlayGameScene::Start() {
  started_ = true;
  RegisterMultiplayerOnlineEventHandleInternal();
  // Rewind works in single play only: in multiplayer its object is switched off and it is given no
  // driver here.
  if (dialogRewind) {
    if (!InMultiplayer())
      dialogRewind->m_cindralManager = Driver();
    else
      dialogRewind->object().SetActive(false);
  }
  // A pad-only player may not touch the screen for minutes.
  if (auto* device = Utility::MyDevice::Get(); device && device->screen)
    device->screen->SetSleepTimeout(platform::Screen::SleepTimeout::NeverSleep);
  TouchControls::SetEnabled(true);
  TouchControls::SetReEnableOnTouch(true);
  // This also stores 0 under kShowFpsKey, so the indicator starts hidden in each play scene,
  // whatever was stored before.
  SetFPSIndicatorStatus(false);
  if (controlLayoutManager) controlLayoutManager->ApplyControllerLayout();
  // When the pause-button step completes, its callback starts the rewind-button step, so the two
  // tutorials run one after the other.
  if (TutorialFlow* tutorial = TutorialFlow::instance(); tutorial && btnPauseImage)
    tutorial->PlayAction(TUTORIALACTION::PAUSEBUTTON, &btnPauseImage->object(),
                         engine::Bind(this, &PlayGameScene::OnPauseButtonTutorialComplete));
  if (AdsManager* ads = AdsManager::instance(); ads && ads->bannerController) {
    AdsBannerController& banner = *ads->bannerController;
    // A banner that is already set up is hidden before it is set up again with this scene's
    // callbacks. Both callbacks ask OnlyPauseMenuOpen, so the banner and the pause menu may become
    // ready in either order.
    if (banner.isSetUpped()) banner.Hide();
    banner.SetUp(true, 0, engine::Bind(this, &PlayGameScene::OnBannerSetUp),
                 engine::Bind(this, &PlayGameScene::OnBannerShown), nullptr, nullptr);
  }
}

// Counts the non-null dialogs and wants exactly one, the pause menu. The menu alone gives open = 1
// and true; with the settings dialog over it, open = 2 and the result is false.
bool PlayGameScene::OnlyPauseMenuOpen() const {
  if (!dialogPause) return false;
  int open = 0;
  bool pause = false;
  for (const auto& dialog : dialogs()) {
    if (!dialog) continue;
    ++open;
    pause = pause || dialog.get() == dialogPause.get();
  }
  return open == 1 && pause;
}

void PlayGameScene::OnBannerShown() {
  // The banner belongs to the pause menu alone; play and other dialogs stay clear of it.
  if (OnlyPauseMenuOpen()) return;
  if (AdsManager* ads = AdsManager::instance(); ads && ads->bannerController)
    ads->bannerController->Hide();
}

void PlayGameScene::OnBannerSetUp() {
  // A pause menu that opened before the banner was ready shows it now.
  if (OnlyPauseMenuOpen() && dialogPause->AllowShowAds()) dialogPause->SetAllowShowAds(true);
}

void PlayGameScene::OnPauseButtonTutorialComplete() {
  TutorialFlow* tutorial = TutorialFlow::instance();
  if (!tutorial || !dialogRewind) return;
  if (auto* button = dialogRewind->object().GetInChildren<engine::Button>())
    tutorial->PlayAction(TUTORIALACTION::REWINDBUTTON, &button->object(), nullptr);
}

// The loop runs over a copy of the driver's list, so a report added while a dialog opens cannot
// invalidate the iteration. OnSessionProblem returns early while isLoaded is false, so the flag
// has to be set by the time the loop starts.
void PlayGameScene::OnLoaded(const CustomData& data) {
  BaseGameScene::OnLoaded(data);
  ShowPendingNotice();
  // Problems raised before dialogs could open are shown now.
  if (CindralManager* driver = Driver())
    for (const auto& report : std::vector<SessionReport>(driver->Problems()))
      OnSessionProblem(report);
}

void PlayGameScene::OnSessionProblem(const SessionReport& report) {
  if (!isLoaded) return;  // shown by OnLoaded
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (report.fatal()) {
    // Fatal reports share one dialog: once the flag is set, further ones, and a replay of the same
    // one, are swallowed. Reports that are not fatal do not touch the flag and each ask for a
    // dialog of their own.
    if (problemsShown_) return;
    problemsShown_ = true;
    std::string content = Key(
        report.problem == SessionReport::Problem::CoreMissing        ? "_PLAY_CORE_MISSING"
        : report.problem == SessionReport::Problem::CartridgeMissing ? "_PLAY_CARTRIDGE_MISSING"
                                                                     : "_PLAY_CARTRIDGE_REFUSED");
    if (auto* dialog = gm->CreateConfirmationDialog(
            CustomData{}, Key("_PLAY_CANNOT_START"), content,
            engine::Bind(this, &PlayGameScene::GoToMainMenu), engine::TextAnchor::MiddleCenter)) {
      // The session cannot start, so there is no game to go back to: the back key may not dismiss
      // the dialog, and its action leads to the main menu.
      dialog->SetCanBeClosedByPhysicalBackBtn(false);
      dialog->SetButtonText(Key("_MAIN_MENU"));
    }
    return;
  }
  (void)gm->CreateConfirmationDialog(CustomData{}, Key("_PLAY_STATE_REFUSED_TITLE"),
                                     Key("_PLAY_STATE_REFUSED"), nullptr,
                                     engine::TextAnchor::MiddleCenter);
}

void PlayGameScene::GoToMainMenu(const std::string&) {
  if (dialogPause) dialogPause->SetAllowShowAds(false);
  if (sceneOpener) sceneOpener->OpenScene("MainMenu");
}

void PlayGameScene::OnUpdateDialog() {
  // In play a pad's cancel is the console's B; over a dialog it is the back key, as in the menus.
  if (MenuBackKeyPressed(TopDialog() != nullptr)) OnBackButtonPressed();
  if (pendingNotice_) ShowPendingNotice();
  // Counts down after a return to the game, then restores the touch state saved when the pause
  // began. With 0.03 s left and frames of 0.02 s, the first frame leaves 0.01 and the second
  // reaches -0.01 and restores. From then on the value is not positive and the block is skipped;
  // setting it to -1 cancels a running countdown in the same way.
  if (timeResumeTouchControls > 0) {
    timeResumeTouchControls -= static_cast<float>(engine::Runtime::Get().time().deltaTime);
    if (timeResumeTouchControls <= 0) {
      TouchControls::SetEnabled(touchControlsEnabled);
      TouchControls::SetReEnableOnTouch(true);
    }
  }
}

void PlayGameScene::OnBackButtonPressed() {
  if (lockAllButtons || !isLoaded) return;
  lockAllButtons = true;
  // The delayed call alone releases the lock, whichever branch below is taken, so further presses
  // within kBackKeyLock are ignored.
  CallActionDelay(engine::BindFn<void()>(this, [this] { lockAllButtons = false; }), kBackKeyLock);
  // The order of the tests sets the priority: a pending update dialog turns back into quitting the
  // program, an empty screen opens the pause menu, the pause menu on top resumes play, and any
  // other dialog is simply closed.
  if (IsCallingShowDialogUpdate()) {
    engine::Runtime::Get().RequestQuit();
  } else if (dialogs().empty()) {
    OnSettingButtonClicked();
  } else if (dialogPause && dialogPause->object().activeInHierarchy() &&
             TopDialog() == dialogPause.get()) {
    dialogPause->OnResumeClicked();
  } else {
    CloseCurrentDialog(BaseGameDialog::BUTTON_ACTION_CLOSE);
  }
}

void PlayGameScene::OnBecomeForeground() { isForeground = true; }

// The two directions mirror each other: on leaving, the multiplayer event goes out before the
// driver enters the background, and on return the driver comes to the foreground before the event
// is sent. The pause menu is not opened in multiplayer or when a reward video caused the
// interruption. Coming back does not resume play by itself; an open pause menu stays until the
// player leaves it.
void PlayGameScene::OnApplicationPause(bool paused) {
  CindralManager* driver = Driver();
  if (paused) {
    if (!isInterruptedByRewardVideo && !InMultiplayer()) OnSettingButtonClicked();
    SendMultiplayerOnlineEventInternal(CindralMultiEventHandle::MenuEvent::ON_ENTER_BACKGROUND);
    if (driver) driver->OnEnterBackGround();
  } else {
    if (driver) driver->OnEnterForeGround();
    SendMultiplayerOnlineEventInternal(CindralMultiEventHandle::MenuEvent::ON_ENTER_FOREGROUND);
  }
}

void PlayGameScene::SetPauseButtonShown(bool shown) {
  if (btnPauseImage) btnPauseImage->object().SetActive(shown);
}

void PlayGameScene::OnSettingButtonClicked() {
  CindralManager* driver = Driver();
  // A paused driver means that a menu or InterruptGame already holds the game, so a second menu is
  // refused. Without a driver the menu can still open.
  if (driver && driver->IsPauseGame()) return;
  if (TutorialFlow* tutorial = TutorialFlow::instance();
      tutorial && tutorial->CurTurorial() != TUTORIALACTION::NONE)
    return;
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return;
  // Read before the dialog opens, so that the value is the one from play whatever opening does to
  // it. It is stored only once the menu exists, and a failed open leaves the earlier saved state
  // alone.
  bool controls = TouchControls::Enabled();
  auto* menu = dynamic_cast<DialogPause*>(opener->OpenDialog(templateDialogPause, CustomData{}));
  if (!menu) return;
  touchControlsEnabled = controls;
  // Stops a countdown left over from the last resume, which would otherwise change the touch
  // controls while the menu is open.
  timeResumeTouchControls = -1;
  // Hidden only once the menu is really open.
  SetPauseButtonShown(false);
  dialogPause = menu;
  if (driver) driver->PauseGame();
  SetMusicVolume(0);
  menu->SetCanBeClosedIndirectly(false);
  // The close action and the resume button both lead to Resume, so either way out of the menu
  // unpauses the driver.
  menu->onClosePopDialogAction = engine::Bind(this, &PlayGameScene::Resume);
  menu->onResumeButtonClicked.Add(engine::Bind(this, &PlayGameScene::Resume));
  menu->onMainButtonClicked = engine::Bind(this, &PlayGameScene::ExitToMainMenu);
  menu->onSaveButtonClicked.Add(engine::Bind(this, &PlayGameScene::Save));
  menu->onOptionsButtonClicked.Add(engine::Bind(this, &PlayGameScene::Options));
  if (!InMultiplayer() && dialogRewind) dialogRewind->SetCooldownCircleVisibility(false);
  SendMultiplayerOnlineEventInternal(CindralMultiEventHandle::MenuEvent::ON_ENTER_PAUSE_MENU);
}

void PlayGameScene::Resume(engine::Object&) {
  ReturnToGame({});
  SendMultiplayerOnlineEventInternal(CindralMultiEventHandle::MenuEvent::ON_EXIT_PAUSE_MENU);
}

// Resumes the driver and the music, then leaves the screen and the input to ReturnToGameOnRewind.
// That method touches neither driver nor music, so whoever calls it directly has to see to both.
void PlayGameScene::ReturnToGame(const std::string& data) {
  if (CindralManager* driver = Driver()) driver->ResumeGame();
  SetMusicVolume(1);
  ReturnToGameOnRewind(data);
}

void PlayGameScene::ReturnToGameOnRewind(const std::string&) {
  SetPauseButtonShown(true);
  timeResumeTouchControls = kTouchControlsDelay;
  if (auto* input = GameInputController::instance()) input->isEnableUpdate = true;
  if (controlLayoutManager) controlLayoutManager->ApplyControllerLayout();
  skipShowingAdOnResume = false;
  if (!InMultiplayer() && dialogRewind) dialogRewind->SetCooldownCircleVisibility(true);
}

// Pauses the driver without opening a menu. If the game is already paused it returns at once, so
// the touch state saved by the first pause is not overwritten. Nothing here ends the interruption;
// ReturnToGame resumes the driver and starts the touch countdown.
void PlayGameScene::InterruptGame() {
  CindralManager* driver = Driver();
  if (!driver || driver->IsPauseGame()) return;
  driver->PauseGame();
  touchControlsEnabled = TouchControls::Enabled();
  timeResumeTouchControls = -1;
}

// Asks before leaving, in one of three forms. Multiplayer offers quit or cancel, an underage
// account offers resume or quit with no save, and everyone else offers save or quit. In the last
// two forms the quit button is tied to _OnClickCancel, which, despite its name, goes to the main
// menu.
void PlayGameScene::ExitToMainMenu(const std::string&) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  std::string title = Key("_DIALOG_TITLE_EXIT_TO_MAIN_MENU");
  if (InMultiplayer()) {
    (void)gm->CreateYesNoDialog(CustomData{}, title, Key("_DIALOG_MULTI_CONTENT_EXIT_TO_MAIN_MENU"),
                                Key("_DIALOG_BUTTON_QUIT"), Key("_DIALOG_BUTTON_CANCEL"),
                                engine::Bind(this, &PlayGameScene::OnQuitMultiplayer), nullptr,
                                true, true, nullptr);
  } else if (AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage) {
    (void)gm->CreateYesNoDialog(
        CustomData{}, title, Key("_DIALOG_CONTENT_EXIT_GAME"), Key("_AP_RESUME"),
        Key("_DIALOG_BUTTON_QUIT"), engine::Bind(this, &PlayGameScene::_OnClickResume),
        engine::Bind(this, &PlayGameScene::_OnClickCancel), true, true, nullptr);
  } else {
    (void)gm->CreateYesNoDialog(CustomData{}, title, Key("_DIALOG_CONTENT_EXIT_TO_MAIN_MENU"),
                                Key("_DIALOG_BUTTON_SAVE_GAME"), Key("_DIALOG_BUTTON_QUIT"),
                                engine::Bind(this, &PlayGameScene::_OnClickSave),
                                engine::Bind(this, &PlayGameScene::_OnClickCancel), true, true,
                                nullptr);
  }
}

// Carries out the quit button. The quit message is sent before the scene change is asked for,
// while the driver is still at hand.
void PlayGameScene::_OnClickCancel(const std::string& data) {
  if (CindralManager* driver = Driver()) driver->SendQuitMessage();
  GoToMainMenu(data);
}

// Saves and then leaves: the completion callback bound here goes on to the main menu, unlike the
// one in SaveAndCloseWhenCompleted, which keeps the player in the paused game. The quit message is
// sent as soon as the save dialog has opened; if it does not open, nothing is sent.
void PlayGameScene::_OnClickSave(const std::string&) {
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return;
  if (auto* dialog = dynamic_cast<DialogSaveLoad*>(
          opener->OpenDialog(templateDialogSaveLoad, CustomData{"save"}))) {
    if (CindralManager* driver = Driver()) driver->SendQuitMessage();
    dialog->onSaveCompleted = engine::Bind(this, &PlayGameScene::OnSaveCompletedAndGoMainMenu);
    dialog->onLoadingAdCanceled = engine::Bind(this, &PlayGameScene::OnLoadingAdCanceled);
  }
}

void PlayGameScene::_OnClickResume(const std::string&) {
  if (!dialogPause) return;
  dialogPause->SetAllowShowAds(false);
  dialogPause->OnResumeClicked();
}

void PlayGameScene::OnSaveCompletedAndGoMainMenu(const std::string& data) {
  // A failed save stays in the paused game with the error; only a saved game leaves.
  std::string lower = data;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values other than EOF, which a plain char can hold for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The result arrives as text, and after lowering "False" and "false" both count as a failure.
  if (lower == "false") {
    if (GameManager* gm = GameManager::instance())
      dialogConfirmation = gm->CreateConfirmationDialog(
          CustomData{}, Key("_DIALOG_TITLE_SAVE_ERROR"), Key("_DIALOG_CONTENT_SAVE_ERROR"), nullptr,
          engine::TextAnchor::UpperCenter);
    return;
  }
  GoToMainMenu(data);
}

void PlayGameScene::SaveAndCloseWhenCompleted() {
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (opener)
    if (auto* dialog = dynamic_cast<DialogSaveLoad*>(
            opener->OpenDialog(templateDialogSaveLoad, CustomData{"save"}))) {
      dialog->onSaveCompleted = engine::Bind(this, &PlayGameScene::onSaveCompleted);
      dialog->onLoadingAdCanceled = engine::Bind(this, &PlayGameScene::OnLoadingAdCanceled);
    }
}

void PlayGameScene::onSaveCompleted(const std::string& data) {
  // This has to come before a confirmation is created, since the current dialog would then be the
  // confirmation itself.
  CloseCurrentDialog("");
  GameManager* gm = GameManager::instance();
  if (gm) gm->CloseAllLoadingDialogs("onSaveCompleted");
  std::string lower = data;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (gm && lower == "true") {
    // "Safe" only when the cloud has the bytes.
    using Copy = AccountManager::ECloudCopy;
    const AccountManager* account = AccountManager::instance();
    // Without an account manager the copy counts as NONE, which gives the plain "saved here" text.
    // SAVED also mentions the cloud, and FAILED says that the cloud copy did not succeed.
    const Copy copy = account ? account->LastSaveCloudCopy() : Copy::NONE;
    const char* content = copy == Copy::SAVED    ? "_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"
                          : copy == Copy::FAILED ? "_DIALOG_CONTENT_SAVED_HERE_CLOUD_FAILED"
                                                 : "_DIALOG_CONTENT_SAVED_HERE";
    dialogConfirmation =
        gm->CreateConfirmationDialog(CustomData{}, Key("_SAVE_COMPLETE"), Key(content),
                                     engine::Bind(this, &PlayGameScene::CheckAndShowRateUsDialog),
                                     engine::TextAnchor::UpperCenter);
    // The save dialog goes with it; the pause menu refuses an indirect close and stays.
    if (dialogConfirmation) dialogConfirmation->ClosePreviousDialogs = true;
  } else if (gm && lower == "false") {
    dialogConfirmation = gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_TITLE_SAVE_ERROR"),
                                                      Key("_DIALOG_CONTENT_SAVE_ERROR"), nullptr,
                                                      engine::TextAnchor::UpperCenter);
  }
  // Set whatever the result was; ReturnToGameOnRewind and OnEnable clear it again.
  skipShowingAdOnResume = true;
}

// Shows no save confirmation: it clears the loading dialogs and goes straight to the rating
// prompt, which a successful save reaches only through its confirmation.
void PlayGameScene::OnLoadingAdCanceled(const std::string& data) {
  if (GameManager* gm = GameManager::instance()) gm->CloseAllLoadingDialogs("OnLoadingAdCanceled");
  CheckAndShowRateUsDialog(data);
}

void PlayGameScene::CheckAndShowRateUsDialog(const std::string&) {
  GameManager* gm = GameManager::instance();
  // GameManager decides whether the prompt is due. When it is shown, its flag for closing all
  // dialogs is turned off, so that the paused game's menu stays open beneath it.
  if (!gm || !gm->ShouldShowRateUsDialog(GameManager::RateUsPlacement::CloudSave)) return;
  if (auto* rate =
          gm->CreateRateUsDialog(engine::Bind(gm, &GameManager::OpenAppStore_Review),
                                 engine::Bind(this, &PlayGameScene::OpenFeedbackDialog), nullptr))
    rate->forceCloseAllDialogsWhenClose = false;
}

void PlayGameScene::OpenFeedbackDialog(const std::string&) {
  GameManager* gm = GameManager::instance();
  WebviewManager* web = WebviewManager::instance();
  // Both a connection and the web manager are needed. Otherwise the offline dialog opens with this
  // same method as its action, so using it tests both again.
  if (NetworkManager::IsConnect() && web) {
    web->Show(web->LinkContact(),
              engine::BindFn<void()>(this, [this] { OnCloseFeedbackDialog(); }));
    // Ads stay off while the page is shown; OnCloseFeedbackDialog allows them again, but only if
    // the pause menu is still open by then.
    if (dialogPause) dialogPause->SetAllowShowAds(false);
  } else if (gm) {
    (void)gm->CreateNoInternetDialog(engine::Bind(this, &PlayGameScene::OpenFeedbackDialog));
  }
  PlaySfx(SFX_ID::OPEN);
}

void PlayGameScene::OnCloseFeedbackDialog() {
  if (dialogPause && dialogPause->IsOpen()) dialogPause->SetAllowShowAds(true);
}

void PlayGameScene::Options(engine::Object&) {
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return;
  using T = EnumCollection::SettingsType;
  auto* settings =
      dynamic_cast<ISettingsDialog*>(opener->OpenDialog(templateDialogSettings, CustomData{}));
  if (!settings) return;
  // In play: sound, picture and controls; the rest belongs to the menu.
  if (_enabledSettingTypeList.empty())
    _enabledSettingTypeList = {T::Music, T::GraphicSetting, T::ControlSettings};
  // The list of setting types is filled only while it is empty, so later openings reuse it and a
  // list that already has entries is passed on as it is.
  settings->Preconfigure(this, MusicClip{}, Key("_OPTIONS_TITLE"), _enabledSettingTypeList);
}

void PlayGameScene::Save(engine::Object&) {}

// The negative answer to the dialog of OnBtnBackClicK. It undoes only the driver's pause, because
// that path changes neither the music nor the touch controls.
void PlayGameScene::CloseDialog(const std::string&) {
  if (CindralManager* driver = Driver()) driver->ResumeGame();
}

// Pauses the driver, then asks. The positive answer leads to the further confirmation in
// ExitToMainMenu, the negative one to CloseDialog, which resumes.
void PlayGameScene::OnBtnBackClicK() {
  if (CindralManager* driver = Driver()) driver->PauseGame();
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return;
  if (auto* dialog =
          dynamic_cast<Dialog2Buttons*>(opener->OpenDialog(templateDialog2Buttons, CustomData{}))) {
    dialog->positiveAction = engine::Bind(this, &PlayGameScene::ExitToMainMenu);
    dialog->negativeAction = engine::Bind(this, &PlayGameScene::CloseDialog);
  }
}

void PlayGameScene::OnBtnEmailClicked() {
  GameManager* gm = GameManager::instance();
  if (DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr)
    (void)opener->OpenDialog(templateEmail, CustomData{});
}

void PlayGameScene::SetFPSIndicatorStatus(bool enabled) {
  if (fpsDebugArea) fpsDebugArea->SetActive(enabled);
  // The choice is stored even when the scene has no fpsDebugArea to show or hide.
  Prefs::SetInt(kShowFpsKey, enabled ? 1 : 0);
}

// A missing driver gives 0, which a caller cannot tell from a score of 0.
int PlayGameScene::GetKorvaneHighScore() {
  CindralManager* driver = Driver();
  return driver ? driver->GetLocalKorvaneHighScore() : 0;
}

void PlayGameScene::OnDisable() {
  // The flag belongs to the GameSave store and not to this scene, so it is cleared here to keep
  // one slot's cheats from carrying over into the next game. LoadDataGameFlow sets it afresh for
  // the slot it loads.
  if (GameSave* store = GameSave::Instance()) store->CheatEnabled = false;
}

// Takes back what Start set up: the multiplayer events, the banner and the touch controls. The
// TouchControls switches are static and outlive the scene, so both are turned off here, the one
// that re-enables on touch included.
void PlayGameScene::OnDestroy() {
  UnRegisterMultiplayerOnlineEventHandleInternal();
  if (AdsManager* ads = AdsManager::instance(); ads && ads->bannerController)
    ads->bannerController->Destroy();
  touchControlsEnabled = false;
  TouchControls::SetEnabled(false);
  TouchControls::SetReEnableOnTouch(false);
}

}  // namespace tw
