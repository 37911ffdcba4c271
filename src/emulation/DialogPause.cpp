/*
 * Runs the pause menu from set-up to closing: it fits the buttons to the mode, counts down the
 * wait of online play, and passes presses on as events or new dialogs. Awake fixes the mode and
 * the start time; Start finishes the set-up, because the buttons are not yet linked at the first
 * OnEnable. Saving is the longest path: during a cloud sync OnSaveClicked registers callbacks and
 * returns, and success or a retry enters it again from the top. Share and rewards come back to
 * their own handlers in the same way after an offline notice.
 */
#include "emulation/DialogPause.h"

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/CindralManager.h"
#include "emulation/GameSave.h"
#include "emulation/PlayGameScene.h"
#include "emulation/TutorialFlow.h"
#include "engagement/AdsManager.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "input/ControlNavigationHandler.h"
#include "netplay/MultiplayerManager.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MyTime.h"

namespace tw {

namespace {
PlayGameScene* PlayScene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->PlayGameScene() : nullptr;
}
}  // namespace

// Turns milliseconds into ticks of 100 ns: 1,500 ms become 15,000,000 ticks, which Update divides
// down to 1 whole second.
int64_t DialogPause::NowTicks() { return Utility::MyTime::CurrentUnixTime() * 10'000; }

void DialogPause::Awake() {
  if (PlayGameScene* scene = PlayScene()) _cindralManager = scene->cindralManager;
  GameManager* gm = GameManager::instance();
  // The mode is read once here; Update and Start rely on online_ and do not ask again.
  online_ = gm && gm->ModePlay() == GameManager::PlayingMode::Multiplayer_Online;
  if (!online_) return;
  if (MultiplayerManager* relay = MultiplayerManager::Instance())
    MaxTimeWaiting = relay->WattingSeconds();
  startTime = NowTicks();
  timeSpent = 0;
  formatTimeOut =
      Utility::MyLocalizationManager::LoadKey("_DIALOG_WAITING_MULTI_CONTENT_WAITING_2") +
      "<color=#3FA3F7FF>(-{0}s)</color>";
}

void DialogPause::Update() {
  if (!online_) return;
  // The division drops the fraction: 12.7 s after Awake, with an allowance of 60, timeSpent is 12
  // and the label shows 48.
  timeSpent = (NowTicks() - startTime) / 10'000'000;
  // Once the allowance is used up the label keeps its last text. Without a relay MaxTimeWaiting
  // stays 0, so no countdown is written at all.
  if (timeSpent >= MaxTimeWaiting || !txtTimeOut) return;
  if (auto* text = txtTimeOut->Get<engine::Text>()) {
    std::string line = formatTimeOut;
    // Awake appends the placeholder whenever it sets online_, and replace() depends on that: given
    // npos as the position it would throw.
    line.replace(line.find("{0}"), 3, std::to_string(MaxTimeWaiting - timeSpent));
    text->SetText(line);
  }
}

// The first enable comes before Start, so started_ is still false and Start shows the banner
// instead.
void DialogPause::OnEnable() {
  ShowButtonsForMode();
  // Uncovered again after a dialog over it closed.
  if (started_) ShowBanner();
}

void DialogPause::ShowButtonsForMode() {
  PlayGameScene* scene = PlayScene();
  // Waiting for a partner already counts as two-player play, so the save button is hidden before
  // the manager reports multiplayer mode.
  bool twoPlayers = scene && scene->waiting() != PlayGameScene::Waiting::None;
  if (_cindralManager) twoPlayers = twoPlayers || _cindralManager->IsInMultiplayerMode();
  if (obSaveGame) obSaveGame->SetActive(!twoPlayers);
  if (btnRewards) btnRewards->SetActive(false);
}

void DialogPause::SetAllowShowAds(bool value) {
  // Setting false only stops later calls of ShowBanner; a banner on screen stays until OnDisable
  // hides it.
  allowShowAds = value;
  if (value) ShowBanner();
}

void DialogPause::ShowBanner() {
  if (!allowShowAds) return;
  if (AdsManager* ads = AdsManager::instance(); ads && ads->bannerController)
    ads->bannerController->Show();
}

void DialogPause::OnDisable() {
  if (AdsManager* ads = AdsManager::instance(); ads && ads->bannerController)
    ads->bannerController->Hide();
}

void DialogPause::OnDestroy() {
  if (auto* analytics = AnalyticsManager::instance()) analytics->PauseMenuClose();
}

void DialogPause::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  // The best score so far goes to the platform's leaderboard, unless cheats made it.
  auto* gm = GameManager::instance();
  auto* play = gm ? gm->PlayGameScene() : nullptr;
  // No play scene gives a score of 0, which the check below treats as nothing to report.
  const int score = play ? play->GetKorvaneHighScore() : 0;
  auto* services = ServicesManager::instance();
  const GameSave* saves = GameSave::Instance();
  if (score > 0 && services && services->IsUserSignIn() && !(saves && saves->CheatEnabled))
    services->ReportScore(score, [](bool) {});
}

void DialogPause::Start() {
  started_ = true;
  // The template links the line and the buttons after the menu woke and was first enabled.
  if (txtTimeOut) txtTimeOut->SetActive(online_);
  // Runs again although OnEnable has called it, since obSaveGame and btnRewards could still be
  // null then.
  ShowButtonsForMode();
  if (auto* analytics = AnalyticsManager::instance()) analytics->PauseMenuOpen();
  ShowBanner();
  if (!m_Buttons) m_Buttons = object().FindDeep("Buttons");
  if (m_Buttons && engine::Canvas::ScreenSize().y < kCompactBelow) Compact();
  // The hints form a chain that ends in OnTutorialRewardsComplete; without a tutorial that last
  // step is called directly, so the menu still gets its navigation state.
  if (TutorialFlow* tutorial = TutorialFlow::instance())
    tutorial->PlayAction(TUTORIALACTION::OPTIONBUTTON, btnOption.get(),
                         engine::Bind(this, &DialogPause::OnTutorialOptionComplete));
  else
    OnTutorialRewardsComplete();
}

void DialogPause::Compact() {
  compacted_ = true;
  // The buttons lay out their icons and labels from their own size, so the whole grid is scaled
  // rather than its cells shrunk: the labels keep their place in the smaller buttons.
  auto& rect = m_Buttons->rect();
  // A button 100 units wide is drawn 80 wide. The shift below is subtracted from the current
  // position, so a second run would move the grid down again; Start is the one caller.
  rect.localScale = {0.8f, 0.8f};
  rect.anchoredPosition.y -= 25;
}

void DialogPause::OnTutorialOptionComplete() {
  TutorialFlow* tutorial = TutorialFlow::instance();
  // ShowButtonsForMode keeps the rewards button inactive, so the hint for it is passed over and
  // the chain goes straight to its end.
  if (tutorial && btnRewards && btnRewards->activeSelf())
    tutorial->PlayAction(TUTORIALACTION::REWARDSBUTTON, btnRewards.get(),
                         engine::Bind(this, &DialogPause::OnTutorialRewardsComplete));
  else
    OnTutorialRewardsComplete();
}

void DialogPause::OnTutorialRewardsComplete() {
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void DialogPause::OnResumeClicked() {
  // The menu is told to close before the listeners hear of the resume; OnMainClicked does it the
  // other way round and calls its callback first.
  OnCloseClicked(std::string("false"));
  onResumeButtonClicked.Raise(object());
}

void DialogPause::CloseDialog() { OnCloseClicked(std::string("false")); }

void DialogPause::OnMainClicked() {
  if (onMainButtonClicked) onMainButtonClicked("MainMenu");
  OnCloseClicked(std::string(NO_SFX));
}

void DialogPause::OnSaveClicked() {
  AccountManager* account = AccountManager::instance();
  GameManager* gm = GameManager::instance();
  if (account && account->IsSaveSyncing()) {
    // The slots are still coming from the cloud: saving waits for them.
    if (auto shared = GameManager::mLoadingDialog) {
      // The shared reference is cleared before the dialog is finished, so code that runs from
      // FinishedLoading no longer finds it there.
      GameManager::mLoadingDialog.reset();
      shared->FinishedLoading("");
    }
    if (auto own = dialogLoading) {
      dialogLoading.reset();
      own->FinishedLoading("");
    }
    // The outcome arrives in _OnSaveSyncSuccess or _OnSaveSyncFail, the latter also when
    // kSyncTimeout, 15, runs out.
    account->RegisterSaveSyncingCallback(engine::Bind(this, &DialogPause::_OnSaveSyncSuccess),
                                         engine::Bind(this, &DialogPause::_OnSaveSyncFail),
                                         kSyncTimeout);
    if (gm) {
      dialogLoading = gm->CreateLoadingDialog(
          CustomData{""}, Utility::MyLocalizationManager::LoadKey("_DIALOG_SAVE_SYNCING"), nullptr);
      if (dialogLoading) dialogLoading->SetActiveButton(false);
    }
    // Nothing is raised yet: the save event below goes out only on a pass that finds no sync
    // running.
    return;
  }
  onSaveButtonClicked.Raise(object());
  if (PlayGameScene* scene = PlayScene()) scene->SaveAndCloseWhenCompleted();
}

void DialogPause::_OnSaveSyncSuccess() {
  if (auto own = dialogLoading) {
    dialogLoading.reset();
    own->FinishedLoading("");
  }
  // Goes through the whole check again rather than straight to the save, so a sync that is running
  // by then is waited for as well.
  OnSaveClicked();
}

void DialogPause::_OnSaveSyncFail(AccountManager::ESaveSyncingError error) {
  // The loading dialog has to go first, as the question below takes its place.
  if (auto own = dialogLoading) {
    dialogLoading.reset();
    own->FinishedLoading("");
  }
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // Errors other than a timeout share one title and text; both variants offer the same two
  // buttons.
  const bool timeout = error == AccountManager::ESaveSyncingError::TIMEOUT;
  auto key = [](const char* k) { return Utility::MyLocalizationManager::LoadKey(k); };
  (void)gm->CreateYesNoDialog(
      CustomData{""},
      key(timeout ? "_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT" : "_DIALOG_TITLE_SAVE_SYNCING_ERROR"),
      key(timeout ? "_DIALOG_CONTENT_SAVE_SYNCING_TIMEOUT" : "_DIALOG_CONTENT_SAVE_SYNCING_ERROR"),
      key("_DIALOG_BUTTON_TRY_AGAIN"), key("_DIALOG_BUTTON_CONTINUE"),
      engine::Bind(this, &DialogPause::_OnClickTryAgainSync),
      engine::Bind(this, &DialogPause::_ShowDialogSave), true, true, nullptr);
}

void DialogPause::_OnClickTryAgainSync(const std::string&) { OnSaveClicked(); }

void DialogPause::_ShowDialogSave(const std::string&) {
  // Giving up waiting ends the sync state before the slots are shown as they are.
  if (AccountManager* account = AccountManager::instance()) account->SetIsSaveSyncing(false);
  // OpenDialog may give null, in which case there is nothing to lock against indirect closing.
  if (BaseGameDialog* dialog = GameManager::OpenDialog(templateDialogSave, CustomData{"save"})) {
    dialog->SetCanBeClosedIndirectly(false);
  }
}

void DialogPause::OnOptionsClicked() { onOptionsButtonClicked.Raise(object()); }

void DialogPause::OnShareClicked() { OnShareClicked(NetworkManager::IsConnect()); }

void DialogPause::OnShareClicked(bool) {
  // The connection is read afresh, so a retry that comes back still offline shows the notice
  // again.
  if (NetworkManager::IsConnect()) {
    onShareButtonClicked.Raise(object());
  } else if (GameManager* gm = GameManager::instance()) {
    // Try again checks the connection and comes back here with its result.
    NetworkManager* network = NetworkManager::instance();
    // The callback is stored before the notice opens, so it is in place when the player presses
    // try again.
    if (network)
      network->onRetryCallback =
          engine::BindFn<void(bool)>(this, [this](bool connected) { OnShareClicked(connected); });
    // The notice may still be open when the network manager is gone, so its button holds a tracked
    // reference and checks it before the call.
    engine::Ref<NetworkManager> manager(network);
    (void)gm->CreateNoInternetSignInRequiredDialog(
        [manager](const std::string& data) {
          if (NetworkManager* n = manager.get()) n->OnConnectionRetry(data);
        },
        nullptr, CustomData{"SignInFB"}, true);
  }
  PlaySfx(SFX_ID::OPEN);
}

void DialogPause::OnRewardButtonClicked() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // Offline, the notice's button calls this handler again, which repeats the check until a
  // connection is found or the player stops trying.
  if (NetworkManager::IsConnect()) {
    if (DialogOpener* opener = gm->DIALOG_OPENER())
      (void)opener->OpenDialog(templateDialogRewards, CustomData{});
    return;
  }
  (void)gm->CreateNoInternetDialog(engine::BindFn<void(const std::string&)>(
      this, [this](const std::string&) { OnRewardButtonClicked(); }));
}

}  // namespace tw
