// The settings list's advertising choice: the first run's consent dialogs, here only to change
// between interest-based and generic ads. Consent itself stays given.
#include "backend/AccountManager.h"
#include "engagement/AdsManager.h"
#include "engine/core/Bind.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "menu/settings/DialogSettings.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

using Age = GameConfigs::TYPE_AGE;
using Country = GameConfigs::TYPE_COUNTRY_INDEX;

}  // namespace

// Links the steps of the advertising choice: the opened dialog's close action is bound to the
// given submit handler, which receives the answer and decides what comes next. An empty template
// name, or a dialog that does not open, ends the chain with the setting unchanged.
void DialogSettings::OpenConsent(const std::string& templateName,
                                 void (DialogSettings::*onSubmit)(const std::string&)) {
  if (templateName.empty()) return;
  BaseGameDialog* dialog = GameManager::OpenDialog(templateName);
  if (!dialog) return;
  dialog->closeAction = engine::Bind(this, onSubmit);
  // Both settings keep the player from leaving the question through an indirect close or the back
  // button.
  dialog->SetCanBeClosedIndirectly(false);
  dialog->SetCanBeClosedByPhysicalBackBtn(false);
}

void DialogSettings::showAdvertisingConsent() {
  OpenConsent(mAdvertisingConsentTemplate, &DialogSettings::OnAdvertisingConsentSubmit);
}

void DialogSettings::showAreYouSure() {
  OpenConsent(mAreYouSureTemplate, &DialogSettings::OnAreYouSureSubmit);
}

void DialogSettings::showCCPAConfirmation() {
  OpenConsent(mCCPAConfirmationTemplate, &DialogSettings::OnCCPAConfirmSubmit);
}

// A negative answer asks for certainty before anything changes. A positive one sets interest-based
// ads at once for an overage player under gdpr, but needs a further confirmation under ccpa. Other
// answers and other combinations of age and country change nothing.
void DialogSettings::OnAdvertisingConsentSubmit(const std::string& data) {
  if (data.empty()) return;
  if (data == BUTTON_ACTION_NEGATIVE) {
    showAreYouSure();
  } else if (data == BUTTON_ACTION_POSITIVE_DEFAULT) {
    const Age age = AccountManager::AgeType();
    if (GameConfigs::eCountryType == Country::gdpr && age == Age::overage)
      ResetAdType(false);
    else if (GameConfigs::eCountryType == Country::ccpa && age != Age::underage)
      showCCPAConfirmation();
  }
}

// A negative answer returns to the first question, so the player can go back and forth between the
// two. The default yes picks interest-based ads and the optional one generic ads.
void DialogSettings::OnAreYouSureSubmit(const std::string& data) {
  if (data == BUTTON_ACTION_NEGATIVE)
    showAdvertisingConsent();
  else if (data == BUTTON_ACTION_POSITIVE_DEFAULT)
    ResetAdType(false);
  else if (data == BUTTON_ACTION_POSITIVE_OPTIONAL)
    ResetAdType(true);
}

void DialogSettings::OnCCPAConfirmSubmit(const std::string& data) {
  if (data == BUTTON_ACTION_NEGATIVE)
    showAdvertisingConsent();
  else if (data == BUTTON_ACTION_POSITIVE_DEFAULT)
    ResetAdType(false);
}

void DialogSettings::ResetAdType(bool isGenericAd) {
  // Confirming the type already in use ends here, without a save, a restart of the ads or a
  // notice. If generic is stored, a call with false goes on and a call with true returns.
  if (isGenericAd == GameConfigs::IsAdTypeGeneric()) return;
  GameConfigs::SetIsAdTypeGeneric(isGenericAd);
  Utility::MySettings::Save();
  // Comes after the new type is stored, so that the ads manager can start again with it.
  if (auto* ads = AdsManager::instance()) ads->ReInit();
  Sound(SFX_ID::SELECT);
  auto* gm = GameManager::instance();
  // Only the notice needs the game manager; the new type is already saved by now.
  if (!gm) return;
  using L = Utility::MyLocalizationManager;
  if (auto* notice = gm->CreateConfirmationDialog(
          CustomData{std::string(DialogConfirmation::kNoOkButton)},
          L::LoadKey("LEGAL_AD_SETTING_INTERST_BASE_ADS"),
          L::LoadKey("LEGAL_AD_SETTING_PREFERENCE_CHANGE"), nullptr, TextAnchor::UpperCenter)) {
    notice->SetCanBeClosedIndirectly(false);
    notice->SetCanBeClosedByPhysicalBackBtn(false);
  }
}

}  // namespace tw
