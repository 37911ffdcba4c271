/*
 * Runs the consent flow as a chain of dialogs that ends by opening the main menu.
 * ChooseFirstDialog either goes straight there or starts a task that raises a _willShow flag once
 * a game scene exists. PerFrameUpdate turns raised flags into dialogs, and each dialog's answer
 * goes to its submit handler, which opens the next dialog or calls Accept. Losing the network
 * before consent puts the retry dialog in place of the others, and its button works out again
 * where to resume.
 */
#include "engagement/AgeGateScene.h"

#include "backend/AccountManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "frame/BaseGameDialog.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/ISceneController.h"
#include "frame/NetworkManager.h"
#include "frame/SceneOpener.h"

namespace tw {

namespace {

bool Online() { return NetworkManager::IsConnect(); }
bool NoAge() { return AccountManager::UserAge() == -1; }

void CloseWithTrue(BaseGameDialog* dialog) {
  if (dialog) dialog->OnCloseClicked(std::string("true"));
}

}  // namespace

// Clears flags left from an earlier activation, so that only a fresh choice or a network loss
// opens a dialog.
void AgeGateScene::OnEnable() {
  _willShowInternetDialog = _willShowAgeGateDialog = _willShowInitialDisclosure = false;
}

void AgeGateScene::ChooseFirstDialog() {
  // Accepted consent goes straight to the menu with the stored ad type, except when online without
  // an age. Offline without an age it still goes to the menu, since the age dialog could not be
  // opened there.
  if (GameConfigs::ConsentAccepted() && !(Online() && NoAge())) {
    showNewScene(GameConfigs::IsAdTypeGeneric());
  } else if (NoAge()) {
    // Also offline without an age: the age entry still comes first once the network is back, so
    // a connection that returns a moment later never skips it.
    StartTask(DisplayAgeGateDialog());
  } else {
    StartTask(DisplayInitialDisclosure());
  }
}

// Polls every half second until a current game scene exists. The flag is written after a
// suspension, so it must outlive the task; both callers pass a member of this scene.
engine::Task AgeGateScene::WaitForSceneThenRaise(bool* flag) {
  while (!sceneController() || !sceneController()->CurrentGameScene())
    co_await engine::Seconds(0.5);
  *flag = true;
}

engine::Task AgeGateScene::DisplayAgeGateDialog() {
  return WaitForSceneThenRaise(&_willShowAgeGateDialog);
}

engine::Task AgeGateScene::DisplayInitialDisclosure() {
  return WaitForSceneThenRaise(&_willShowInitialDisclosure);
}

void AgeGateScene::PerFrameUpdate() {
  // Once the menu has been requested, this scene may still get updates; they must not open another
  // dialog.
  if (left_) return;
  // Before consent, being offline overrides whatever was pending. The cleared flags are not lost:
  // OnDialogInternetRetryButton derives them again from the age and the consent.
  if (!GameConfigs::ConsentAccepted() && !Online()) {
    _willShowInternetDialog = true;
    _willShowAgeGateDialog = _willShowInitialDisclosure = false;
  }
  // At most one dialog opens per frame, the network one first. The test on the reference stops a
  // raised flag from opening a second copy while the first is still there.
  if (_willShowInternetDialog && !dialogNoInternet) {
    showInternetRetryDialog("");
  } else if (_willShowInitialDisclosure && !dialogInitialDisclosure) {
    showInitialDisclosure("");
  } else if (_willShowAgeGateDialog && !dialogAgeGate) {
    showAgeGate("");
  }
}

// Offline it leaves the slot as it was. Otherwise the slot takes the result of OpenDialog even
// when that is null, so callers can tell from the slot whether a dialog is there.
void AgeGateScene::Show(engine::Ref<BaseGameDialog>& slot, const std::string& dialogTemplate,
                        void (AgeGateScene::*submit)(const std::string&)) {
  if (!Online()) return;
  CloseWithTrue(slot.get());
  BaseGameDialog* dialog = GameManager::OpenDialog(dialogTemplate);
  slot = engine::Ref<BaseGameDialog>(dialog);
  if (!dialog) return;
  dialog->closeAction = engine::Bind(this, submit);
  dialog->SetCanBeClosedByPhysicalBackBtn(false);
  dialog->SetCanBeClosedIndirectly(false);
}

void AgeGateScene::showAgeGate(const std::string&) {
  Show(dialogAgeGate, ageGateTemplate, &AgeGateScene::OnAgeGateSubmit);
  // The flag drops only when a dialog exists; if Show gave up, PerFrameUpdate tries again on a
  // later frame.
  if (dialogAgeGate) _willShowAgeGateDialog = false;
}

void AgeGateScene::showInitialDisclosure(const std::string&) {
  Show(dialogInitialDisclosure, initialDisclosureTemplate,
       &AgeGateScene::OnInitialDisclosureSubmit);
  if (dialogInitialDisclosure) _willShowInitialDisclosure = false;
}

void AgeGateScene::showAdvertisingConsent(const std::string&) {
  Show(dialogAdvertisingConsent, advertisingConsentTemplate,
       &AgeGateScene::OnAdvertisingConsentSubmit);
}

void AgeGateScene::showAreYouSure(const std::string&) {
  Show(dialogAreYouSure, areYouSureTemplate, &AgeGateScene::OnAreYouSureSubmit);
}

void AgeGateScene::showCCPAConfirmation(const std::string&) {
  Show(dialogCCPAConfirmation, ccpaConfirmationTemplate, &AgeGateScene::OnCCPAConfirmSubmit);
}

// Closes every dialog of the flow first, so that no consent question stays open beside the retry
// dialog.
void AgeGateScene::showInternetRetryDialog(const std::string&) {
  CloseWithTrue(dialogCCPAConfirmation.get());
  CloseWithTrue(dialogAreYouSure.get());
  CloseWithTrue(dialogAgeGate.get());
  CloseWithTrue(dialogAdvertisingConsent.get());
  CloseWithTrue(dialogInitialDisclosure.get());
  CloseWithTrue(dialogNoInternet.get());
  auto* gm = GameManager::instance();
  if (!gm) return;
  dialogNoInternet = engine::Ref<DialogConfirmation>(
      gm->CreateNoInternetDialog(engine::Bind(this, &AgeGateScene::OnDialogInternetRetryButton)));
}

// For a given state the three conditions exclude each other: offline asks for the network again,
// online without consent leads to the age gate or, with an age known, to the disclosure.
void AgeGateScene::OnDialogInternetRetryButton(const std::string&) {
  const bool consent = GameConfigs::ConsentAccepted();
  _willShowInternetDialog = !Online();
  _willShowAgeGateDialog = Online() && NoAge() && !consent;
  _willShowInitialDisclosure = Online() && !NoAge() && !consent;
}

// The answer text is not used; the next step reads the age type from AccountManager.
void AgeGateScene::OnAgeGateSubmit(const std::string&) { showInitialDisclosure(""); }

void AgeGateScene::OnInitialDisclosureSubmit(const std::string&) {
  using Age = GameConfigs::TYPE_AGE;
  using Country = GameConfigs::TYPE_COUNTRY_INDEX;
  const Age age = AccountManager::AgeType();
  const Country country = GameConfigs::eCountryType;
  // Under-age players get generic ads without being asked, whatever the country.
  if (age == Age::underage) return Accept(true);
  if (age == Age::midage) {
    if (country == Country::ccpa) showAdvertisingConsent("");
    return;
  }
  // Over-age players are asked only under gdpr; elsewhere consent is recorded with non-generic
  // ads.
  if (country == Country::gdpr) return showAdvertisingConsent("");
  Accept(false);
}

void AgeGateScene::OnAdvertisingConsentSubmit(const std::string& data) {
  if (data.empty()) return;
  using Age = GameConfigs::TYPE_AGE;
  using Country = GameConfigs::TYPE_COUNTRY_INDEX;
  // A refusal is not final: it leads to a second question, where the player can go back or pick
  // either ad type.
  if (data == BaseGameDialog::BUTTON_ACTION_NEGATIVE) return showAreYouSure("");
  if (data != BaseGameDialog::BUTTON_ACTION_POSITIVE_DEFAULT) return;
  const Age age = AccountManager::AgeType();
  const Country country = GameConfigs::eCountryType;
  // The two cases match those in which the disclosure opens this dialog. Under gdpr a yes is
  // enough; under ccpa a mid-age player must confirm once more.
  if (country == Country::gdpr && age == Age::overage) return Accept(false);
  if (country == Country::ccpa && age == Age::midage) showCCPAConfirmation("");
}

void AgeGateScene::OnAreYouSureSubmit(const std::string& data) {
  // Negative returns to the advertising choice, the default positive accepts non-generic ads, and
  // the optional positive accepts generic ones.
  if (data == BaseGameDialog::BUTTON_ACTION_NEGATIVE)
    showAdvertisingConsent("");
  else if (data == BaseGameDialog::BUTTON_ACTION_POSITIVE_DEFAULT)
    Accept(false);
  else if (data == BaseGameDialog::BUTTON_ACTION_POSITIVE_OPTIONAL)
    Accept(true);
}

void AgeGateScene::OnCCPAConfirmSubmit(const std::string& data) {
  if (data == BaseGameDialog::BUTTON_ACTION_NEGATIVE)
    showAdvertisingConsent("");
  else if (data == BaseGameDialog::BUTTON_ACTION_POSITIVE_DEFAULT)
    Accept(false);
}

// Records consent and clears the mark for updated legal texts before leaving. ChooseFirstDialog
// skips this step, as consent is already stored there.
void AgeGateScene::Accept(bool isGenericAd) {
  GameConfigs::SetConsentAccepted(true);
  GameConfigs::SetLegalReferenceUpdated(false);
  showNewScene(isGenericAd);
}

void AgeGateScene::showNewScene(bool isGenericAd) {
  PlaySfx(SFX_ID::SELECT);
  GameConfigs::SetIsAdTypeGeneric(isGenericAd);
  // Set before the scene is opened, so that PerFrameUpdate stops at once.
  left_ = true;
  if (auto* opener = object().Get<SceneOpener>()) opener->OpenScene("MainMenu");
}

}  // namespace tw
