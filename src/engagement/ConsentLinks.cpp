// What the consent dialogs do through other managers: legal links in the in-app web view, and the
// two answers of the dialogs that no code opens.
#include "backend/AccountManager.h"
#include "engagement/AdsManager.h"
#include "engagement/ConsentDialogs.h"
#include "engagement/NotificationManager.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/SceneOpener.h"
#include "frame/TextCase.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

void SaveSettings() { Utility::MySettings::Save(); }

}  // namespace

// `retry` is copied into the dialog's callback, because the player may press the button long after
// this call has returned. Online without a web view manager, nothing happens.
void ConsentDialog::OpenLink(const std::string& url, const std::function<void()>& retry) {
  if (NetworkManager::IsConnect()) {
    if (auto* web = WebviewManager::instance()) web->Show(url);
    return;
  }
  if (auto* gm = GameManager::instance()) {
    gm->CreateNoInternetDialog(
        CustomData{}, [retry](const std::string&) { retry(); }, nullptr, true);
  }
}

namespace {
// Looked up at the moment of the click. The link is empty without a web view manager, and OpenLink
// then has nothing to show it with either.
std::string TermsLink() {
  auto* web = WebviewManager::instance();
  return web ? web->LinkTermsOfService() : std::string();
}
std::string PrivacyLink() {
  auto* web = WebviewManager::instance();
  return web ? web->LinkPrivacyPolicy() : std::string();
}
}  // namespace

void DialogInitialDisclosure::OnTermsClicked() {
  // The handler passes itself as the retry, so "try again" checks the connection and fetches the
  // link afresh, and shows the no-internet dialog again while still offline.
  OpenLink(TermsLink(), engine::Bind(this, &DialogInitialDisclosure::OnTermsClicked));
}
void DialogInitialDisclosure::OnPrivacyClicked() {
  OpenLink(PrivacyLink(), engine::Bind(this, &DialogInitialDisclosure::OnPrivacyClicked));
}
void DialogGDPRLegalPrompt::OnTermsClicked() {
  OpenLink(TermsLink(), engine::Bind(this, &DialogGDPRLegalPrompt::OnTermsClicked));
}
void DialogGDPRLegalPrompt::OnPrivacyClicked() {
  OpenLink(PrivacyLink(), engine::Bind(this, &DialogGDPRLegalPrompt::OnPrivacyClicked));
}
void DialogGDPRMoreInfo::OnPrivacyClicked() {
  OpenLink(PrivacyLink(), engine::Bind(this, &DialogGDPRMoreInfo::OnPrivacyClicked));
}

void DialogGDPRLegalPrompt::OnMoreInfoClicked() {
  if (BaseGameDialog* more = GameManager::OpenDialog("DialogGDPRMoreInfo")) {
    // With Back and indirect closing switched off, the page is left through its own OK button.
    more->SetCanBeClosedByPhysicalBackBtn(false);
    more->SetCanBeClosedIndirectly(false);
    PlaySfx(SFX_ID::OPEN);
  }
}

// The answers are stored and the dialog closed before the scene changes. Without a stack scene or
// a SceneOpener on it, the player stays in the current scene.
void DialogGDPRLegalPrompt::OnOkClicked() {
  GameConfigs::SetConsentAccepted(true);
  GameConfigs::SetLegalReferenceUpdated(false);
  OnCloseClicked(std::string());
  NotificationManager::SetIsUserAllowNotification(true);
  if (auto* scene = StackScene())
    if (auto* opener = scene->object().Get<SceneOpener>()) opener->OpenScene("MainMenu");
}

// The withdrawal is saved and passed on to ads and notifications before the notice is attempted,
// so it takes effect even when there is no GameManager to show one. The age type only chooses the
// wording, and `midage` gets the overage text.
void DialogWithdrawConsent::OnYesClicked() {
  GameConfigs::SetConsentAccepted(false);
  SaveSettings();
  if (auto* ads = AdsManager::instance()) ads->SetConsent(false);
  NotificationManager::WithdrawAll();
  const bool underage = AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage;
  auto* gm = GameManager::instance();
  if (!gm) return;
  if (auto* notice = gm->CreateConfirmationDialog(
          CustomData{DialogConfirmation::kNoOkButton}, UpperCase(Localized("_GDPR_WITHDRAW_TITLE")),
          Localized(underage ? "_GDPR_WITHDRAW_RESULT_UNDERAGE" : "_GDPR_WITHDRAW_RESULT_OVERAGE"),
          nullptr, TextAnchor::UpperCenter)) {
    notice->SetCanBeClosedIndirectly(false);
    notice->SetCanBeClosedByPhysicalBackBtn(false);
  }
}

}  // namespace tw
