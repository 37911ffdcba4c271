#include "emulation/DialogPause.h"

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

namespace tw {

namespace {
PlayGameScene* PlayScene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->PlayGameScene() : nullptr;
}
}  // namespace

void DialogPause::Awake() {
  if (PlayGameScene* scene = PlayScene()) _cindralManager = scene->cindralManager;
  if (txtTimeOut) txtTimeOut->SetActive(false);
}

void DialogPause::OnEnable() {
  PlayGameScene* scene = PlayScene();
  bool twoPlayers = scene && scene->waiting() != PlayGameScene::Waiting::None;
  if (_cindralManager) twoPlayers = twoPlayers || _cindralManager->IsInMultiplayerMode();
  if (obSaveGame) obSaveGame->SetActive(!twoPlayers);
  if (btnRewards) btnRewards->SetActive(false);
  // Uncovered again after a dialog over it closed.
  if (started_) ShowBanner();
}

void DialogPause::SetAllowShowAds(bool value) {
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
  const int score = play ? play->GetKorvaneHighScore() : 0;
  auto* services = ServicesManager::instance();
  const GameSave* saves = GameSave::Instance();
  if (score > 0 && services && services->IsUserSignIn() && !(saves && saves->CheatEnabled))
    services->ReportScore(score, [](bool) {});
}

void DialogPause::Start() {
  started_ = true;
  if (auto* analytics = AnalyticsManager::instance()) analytics->PauseMenuOpen();
  ShowBanner();
  if (!m_Buttons) m_Buttons = object().FindDeep("Buttons");
  if (m_Buttons && engine::Canvas::ScreenSize().y < kCompactBelow) {
    compacted_ = true;
    auto& rect = m_Buttons->rect();
    rect.localScale = {0.8f, 0.8f};
    rect.anchoredPosition.y -= 25;
  }
  if (TutorialFlow* tutorial = TutorialFlow::instance())
    tutorial->PlayAction(TUTORIALACTION::OPTIONBUTTON, btnOption.get(),
                         engine::Bind(this, &DialogPause::OnTutorialOptionComplete));
  else
    OnTutorialRewardsComplete();
}

void DialogPause::OnTutorialOptionComplete() {
  TutorialFlow* tutorial = TutorialFlow::instance();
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
  OnCloseClicked(std::string("false"));
  onResumeButtonClicked.Raise(object());
}

void DialogPause::CloseDialog() { OnCloseClicked(std::string("false")); }

void DialogPause::OnMainClicked() {
  if (onMainButtonClicked) onMainButtonClicked("MainMenu");
  OnCloseClicked(std::string(NO_SFX));
}

void DialogPause::OnSaveClicked() {
  onSaveButtonClicked.Raise(object());
  if (PlayGameScene* scene = PlayScene()) scene->SaveAndCloseWhenCompleted();
}

void DialogPause::_ShowDialogSave(const std::string&) {
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return;
  if (BaseGameDialog* dialog = opener->OpenDialog(templateDialogSave, CustomData{"save"})) {
    dialog->SetCanBeClosedIndirectly(false);
    // It reports like the save opened from the menu itself.
    if (PlayGameScene* scene = PlayScene())
      dialog->onCloseEvent.Add(engine::Bind(scene, &PlayGameScene::onSaveCompleted));
  }
}

void DialogPause::OnOptionsClicked() { onOptionsButtonClicked.Raise(object()); }

void DialogPause::OnShareClicked() {
  if (!NetworkManager::IsConnect())
    if (GameManager* gm = GameManager::instance())
      (void)gm->CreateNoInternetSignInRequiredDialog(nullptr, nullptr, CustomData{"SignInFB"},
                                                     true);
  onShareButtonClicked.Raise(object());
  PlaySfx(SFX_ID::OPEN);
}

void DialogPause::OnRewardButtonClicked() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (NetworkManager::IsConnect()) {
    if (DialogOpener* opener = gm->DIALOG_OPENER())
      (void)opener->OpenDialog(templateDialogRewards, CustomData{});
    return;
  }
  (void)gm->CreateNoInternetDialog(engine::BindFn<void(const std::string&)>(
      this, [this](const std::string&) { OnRewardButtonClicked(); }));
}

}  // namespace tw
