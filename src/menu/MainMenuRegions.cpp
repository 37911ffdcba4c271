/*
 * Turns presses of the main menu's buttons into dialogs, a web page or the move into play. The
 * start button takes one of three routes: it settles a local save flagged for reconnect, shows the
 * rate-us prompt, or opens the start-game dialog. Play itself begins in StartCindral, which sets
 * neither play mode nor save path, so its callers do that first. The leaderboard and newsletter
 * buttons test the connection and hand themselves over as the retry action, so a retry repeats the
 * same checks. A newsletter request and its two result callbacks meet through
 * GameManager::mLoadingDialog.
 */
#include "menu/MainMenuRegions.h"

#include <cctype>
#include <cstdio>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engagement/AdsManager.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/DialogSubscribeNews.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/ISettingsDialog.h"
#include "frame/NetworkManager.h"
#include "frame/PlayerLinks.h"
#include "frame/SceneOpener.h"
#include "menu/MainMenuScene.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
bool Underage() { return AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage; }
GameManager* Gm() { return GameManager::instance(); }
// The start, settings, news and leaderboard buttons all record this same event.
void Analytics() {
  if (auto* analytics = AnalyticsManager::instance()) analytics->EmulationBoot();
}
void Sound(SFX_ID id) {
  auto* gm = Gm();
  if (!gm || !gm->SOUND_ENABLE()) return;
  if (auto* scene = gm->MainMenuScene()) scene->PlaySfx(id);
}
// Runs ahead of StartCindral on the resume, start-over and new-game paths, because StartCindral
// keeps whatever play mode is already set.
void SetMode() {
  if (auto* gm = Gm()) gm->SetModePlay(GameManager::PlayingMode::Single);
}

}  // namespace

// --- the start button

bool RegionStart::lockAllButtons() const { return mainMenu && mainMenu->lockAllButtons(); }

void RegionStart::SetLockAllButtons(bool lock) {
  if (mainMenu) mainMenu->SetLockAllButtons(lock);
}

// The order of the tests is the priority. A local save waiting for reconnect is settled before
// anything else, so the rate-us prompt cannot appear on the same press; without either, the
// start-game dialog opens directly.
void RegionStart::OnBtnStartClicked() {
  Analytics();
  auto* gm = Gm();
  auto* account = AccountManager::instance();
  if (gm && account && account->HasLocalSaveForReconnect()) {
    gm->CreateYesNoDialog(CustomData{}, Text("_DIALOG_TITLE_HAVE_LOCAL_SAVE_NO_INTERNET"),
                          Text("_DIALOG_CONTENT_HAVE_LOCAL_SAVE_NO_INTERNET"),
                          Text("_DIALOG_BUTTON_RESUME"), Text("_DIALOG_BUTTON_START_OVER"),
                          engine::Bind(this, &RegionStart::ResumeLocalSave),
                          engine::Bind(this, &RegionStart::StartOver), true, true, {});
  } else if (gm && gm->ShouldShowRateUsDialog(GameManager::RateUsPlacement::MainMenu)) {
    // Re-arms the latch before the prompt exists, so an answer from this prompt can be taken. It
    // starts out as true, which means an answer without a prompt is ignored.
    rateUsAnswered_ = false;
    Dialog2Buttons* rate = gm->CreateRateUsDialog(
        engine::Bind(this, &RegionStart::OpenAppStoreAndStartCindral),
        engine::Bind(this, &RegionStart::OpenFeedbackDialog),
        engine::BindFn<void(const std::string&)>(this, [this](const std::string&) {
          if (!TakeRateUsAnswer()) return;
          GoToActionPhase("");
        }));
    // Kept so that CloseRateUsDialog can close this very prompt when the back key is used.
    rateUsDialog_ = rate;
    if (rate) rate->onClosePopDialogAction = engine::Bind(this, &RegionStart::CloseRateUsDialog);
  } else {
    GoToActionPhase("");
  }
  Sound(SFX_ID::SELECT);
}

// Several callbacks of one prompt may fire for a single closing. The first caller gets true and
// goes on to the start-game dialog; later ones get false and must do nothing, or a second dialog
// would open.
bool RegionStart::TakeRateUsAnswer() {
  // The back key closes the prompt as its close button does: one answer per prompt.
  if (rateUsAnswered_) return false;
  rateUsAnswered_ = true;
  return true;
}

void RegionStart::GoToActionPhase(const std::string&) {
  GameManager::OpenDialog(startGameTemplate, CustomData{});
}

// Without the scene link that MainMenuScene::Awake sets, this returns before anything is torn
// down. Otherwise the music stops, the banner is destroyed and the menu is marked as left before
// the Loading scene opens, so nothing of the menu carries on over it.
void RegionStart::StartCindral(const std::string&) {
  if (!mainMenu) return;
  mainMenu->StopMusic();
  if (auto* ads = AdsManager::instance())
    if (ads->bannerController) ads->bannerController->Destroy();
  mainMenu->Leave();
  if (auto* opener = mainMenu->gSceneOpener()) opener->OpenScene("Loading");
}

// Slot -1 is the local save that the prompt asked about. Its path is made current before
// StartCindral, and the reconnect flag is cleared so that the next press of start does not ask
// again.
void RegionStart::ResumeLocalSave(const std::string&) {
  AccountManager::SetHasLocalSaveForReconnect(false);
  if (GameSave* saves = GameSave::Instance()) saves->mCurFilePath = saves->GetSlotPath(-1);
  SetMode();
  StartCindral("");
}

void RegionStart::StartOver(const std::string&) {
  AccountManager::SetHasLocalSaveForReconnect(false);
  if (GameSave* saves = GameSave::Instance()) {
    (void)saves->Delete(-1);
    // The current path may still name the slot just deleted, so it is cleared along with the file.
    saves->mCurFilePath = std::string();
  }
  SetMode();
  StartCindral("");
}

void RegionStart::OpenAppStoreAndStartCindral(const std::string& data) {
  if (!TakeRateUsAnswer()) return;
  if (auto* gm = Gm()) gm->OpenAppStore_Review(data);
  GoToActionPhase("");
}

// Sets the latch directly instead of calling TakeRateUsAnswer, because this method is also the
// retry action of its own no-internet dialog: on the second run the answer is already taken, and a
// test would block the retry. With the latch set, closing the prompt does not open the start-game
// dialog; that happens when the contact page is closed, in MainMenuScene::OnCloseFeedbackDialog.
void RegionStart::OpenFeedbackDialog(const std::string&) {
  rateUsAnswered_ = true;
  if (NetworkManager::IsConnect()) {
    if (mainMenu) mainMenu->OpenContact();
  } else if (auto* gm = Gm()) {
    gm->CreateNoInternetDialog(CustomData{}, engine::Bind(this, &RegionStart::OpenFeedbackDialog),
                               {}, true);
  }
  Sound(SFX_ID::OPEN);
}

void RegionStart::CloseRateUsDialog(engine::Object&) {
  // The prompt goes first, so that the start-game dialog opens over the menu and not under the
  // prompt; its close button's answer then opens it, once.
  if (auto* rate = rateUsDialog_.get())
    rate->OnCloseClicked(std::string(BaseGameDialog::BUTTON_ACTION_CLOSE));
  // Closing the prompt above may already have taken the answer through the close callback. This
  // covers the case where it did not, such as a prompt that is gone by now.
  if (TakeRateUsAnswer()) GoToActionPhase("");
}

void RegionStart::StartNewGame(const std::string&) {
  SetMode();
  StartCindral("");
}

// --- settings, news, leaderboard, newsletter

void RegionSettings::OnBtnSettingsClicked(BaseGameScene& baseGameScene) {
  using T = EnumCollection::SettingsType;
  // Filled on first use only, so a list set beforehand is kept as it is.
  if (enabledSettingsTypeList.empty())
    enabledSettingsTypeList = {
        T::GameCenter,     T::GooglePlus,      T::Invite,        T::CloudSave,
        T::ChangeAge,      T::ZarnShop,        T::Music,         T::GraphicFilter,
        T::GraphicSetting, T::ControlSettings, T::GameVersion,   T::Notification,
        T::Information,    T::SendMessage,     T::DeleteAllData, T::InterestBasedAds};
  if (BaseGameDialog* dialog = GameManager::OpenDialog(settingTemplate, CustomData{})) {
    dialog->SetCanBeClosedIndirectly(false);
    // A template whose dialog does not implement ISettingsDialog still opens, but without the
    // title and the list.
    if (auto* settings = dynamic_cast<ISettingsDialog*>(dialog))
      settings->Preconfigure(&baseGameScene, MusicClip{}, Text("_SETTINGS_TITLE"),
                             enabledSettingsTypeList);
  }
  Analytics();
}

void RegionNewsAndCredits::RefreshAlert() {
  if (alertNews) alertNews->SetActive(AccountManager::IsNewNews());
}

void RegionNewsAndCredits::OnBtnNewsClicked() {
  Analytics();
  Sound(SFX_ID::OPEN);
  auto* web = WebviewManager::instance();
  // The news count as read only once the page is open; a link that fails leaves the badge.
  if (!OpenLinkForPlayer(web ? web->LinkNews() : std::string())) return;
  AccountManager::SetIsNewNews(false);
  RefreshAlert();
}

void RegionControlsAndLeaders::UpdateLeaderboardButton() {
  if (btnHighScore) btnHighScore->SetInteractable(!Underage());
}

// A connection is tested before age and sign-in. A signed-out player is sent to the sign-in
// request instead of the leaderboard, and the leaderboard does not open by itself from here
// afterwards.
void RegionControlsAndLeaders::OnBtnSocialClicked(const std::string&) {
  Analytics();
  if (!NetworkManager::IsConnect()) {
    if (auto* gm = Gm())
      gm->CreateNoInternetSignInRequiredDialog(
          engine::Bind(this, &RegionControlsAndLeaders::OnBtnSocialClicked), {}, CustomData{},
          true);
    return;
  }
  if (Underage()) return;
  if (AccountManager::IsAuthenticated()) {
    if (auto* analytics = AnalyticsManager::instance()) analytics->LeaderboardOpen();
    GameManager::OpenDialog(leaderBoardTemplate, CustomData{});
  } else if (auto* services = ServicesManager::instance()) {
    services->ShowRequiredSignIn();
  }
}

void RegionSubscription::UpdateSignUpButtonVisibility() {
  if (btnSignUp) btnSignUp->SetActive(!Underage());
}

void RegionSubscription::OnBtnSignUpPressed(const std::string&) {
  auto* gm = Gm();
  if (!gm) return;
  if (!NetworkManager::IsConnect()) {
    gm->CreateNoInternetDialog(
        CustomData{}, engine::Bind(this, &RegionSubscription::OnBtnSignUpPressed), {}, true);
    return;
  }
  // Held so that OnSucceedSubscribeNews can close the sign-up dialog once the request has gone
  // through.
  dialogSubscribe = gm->CreateSubscribeDialog(
      CustomData{}, engine::Bind(this, &RegionSubscription::OnSubscribe), {});
}

// Works in one pass over the input, so the percent signs it writes are not escaped again. For
// example, "a.b+c@d" becomes "a%2Eb%2Bc%40d". The loop reads unsigned char because std::isalnum is
// undefined for negative values, which bytes above 127 could otherwise give.
std::string RegionSubscription::EscapeAddress(const std::string& address) {
  std::string out;
  for (unsigned char c : address) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == '.') {
      out += "%2E";
    } else {
      // Room for the percent sign, two hex digits and the terminating null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

void RegionSubscription::OnSubscribe(const std::string& address) {
  auto* gm = Gm();
  if (!gm) return;
  DialogLoading* loading = gm->CreateLoadingDialog(CustomData{}, Text("_DIALOG_PROCESSING"), {});
  if (loading) loading->SetActiveButton(false);
  // Published in the shared slot so that whichever result callback runs can finish the notice and
  // empty the slot.
  GameManager::mLoadingDialog = loading;
  if (auto* sdk = CindralSDK::instance())
    sdk->sendSubcriberMail(EscapeAddress(address),
                           engine::Bind(this, &RegionSubscription::OnSucceedSubscribeNews),
                           engine::Bind(this, &RegionSubscription::OnFailSubscribeNews));
}

void RegionSubscription::OnSucceedSubscribeNews(const std::string&) {
  if (auto* loading = GameManager::mLoadingDialog.get()) loading->FinishedLoading("");
  GameManager::mLoadingDialog = nullptr;
  AccountManager::SetHasRequestedToHideSubscribeDialog(true);
  if (auto* dialog = dialogSubscribe.get()) dialog->OnCloseClicked(std::string());
  ShowPlayerNotice("_SUBSCRIBE_NEWS_DONE");
}

// Shows the given title as the message and leaves the detail unused. Unlike the success path, it
// neither closes the sign-up dialog nor sets the flag that hides it.
void RegionSubscription::OnFailSubscribeNews(const std::string& title, const std::string&) {
  if (auto* loading = GameManager::mLoadingDialog.get()) loading->FinishedLoading("");
  GameManager::mLoadingDialog = nullptr;
  if (auto* gm = Gm()) gm->CreateConfirmationDialog(CustomData{}, title, false, {});
}

}  // namespace tw
