/*
 * Fills the consent dialogs with text and turns their buttons into answers. A text key is a fixed
 * stem plus suffixes for the player's age type and the country type; FillOnEnable builds the key,
 * looks up its translation and shows it. FillOnEnable runs both when a dialog is switched on and
 * when it starts, so it must stand being repeated. Answers leave through Answer, while the age
 * dialog also stores the age itself and, outside the age gate scene, revokes the earlier consent.
 */
#include "engagement/ConsentDialogs.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/NotificationManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogText.h"
#include "frame/GameManager.h"
#include "utility/MyAssetManager.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains `what` is not
// replaced again and the loop ends. An empty `what` would match at every position, hence the early
// return.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Empty when there is no runtime or no active scene, so comparisons with a scene name simply fail.
std::string ActiveSceneName() {
  if (!engine::Runtime::Exists()) return {};
  const auto* scene = engine::Runtime::Get().scenes().activeScene();
  return scene ? scene->name() : std::string();
}

// The blank line is added only once there is text before it, so the result does not begin with a
// gap.
std::string Joined(std::initializer_list<const char*> keys) {
  std::string text;
  for (const char* key : keys) {
    if (!text.empty()) text += "\n\n";
    text += ConsentDialog::Localized(key);
  }
  return text;
}

}  // namespace

// `overage` leaves the switch and shares the last return, so a value outside the enum also gets
// "_OVERAGE".
std::string AgeSuffix(GameConfigs::TYPE_AGE age) {
  switch (age) {
    case GameConfigs::TYPE_AGE::underage:
      return "_UNDERAGE";
    case GameConfigs::TYPE_AGE::midage:
      return "_MIDAGE";
    case GameConfigs::TYPE_AGE::overage:
      break;
  }
  return "_OVERAGE";
}

std::string DisclosureCountrySuffix(GameConfigs::TYPE_COUNTRY_INDEX country) {
  switch (country) {
    case GameConfigs::TYPE_COUNTRY_INDEX::gdpr:
      return "_GDPR";
    case GameConfigs::TYPE_COUNTRY_INDEX::ccpa:
      return "_CCPA";
    case GameConfigs::TYPE_COUNTRY_INDEX::coppa:
      break;
  }
  return "_COPPA";
}

// Not interchangeable with DisclosureCountrySuffix: `ccpa` gives "_CCPA" there but "_COPPA" here,
// and `coppa` gives "_COPPA" there but "_ROW" here.
std::string AdvertisingCountrySuffix(GameConfigs::TYPE_COUNTRY_INDEX country) {
  switch (country) {
    case GameConfigs::TYPE_COUNTRY_INDEX::gdpr:
      return "_GDPR";
    case GameConfigs::TYPE_COUNTRY_INDEX::ccpa:
      return "_COPPA";
    case GameConfigs::TYPE_COUNTRY_INDEX::coppa:
      break;
  }
  return "_ROW";
}

// --- the common shape

std::string ConsentDialog::Localized(const std::string& key) {
  return Utility::MyLocalizationManager::LoadKey(key);
}

// `closeAction` is read after the close, so OnCloseClicked must leave this object alive until
// Answer returns.
void ConsentDialog::Answer(const std::string& result) {
  OnCloseClicked(std::string());
  if (closeAction) closeAction(result);
}

void ConsentDialog::SetKeyText(engine::Object* label, const std::string& key) {
  if (label) ShowText(label, Localized(key));
}

// --- age entry

void DialogAgeGate::FillOnEnable() {
  const std::string scene = ActiveSceneName();
  entry_.clear();
  // An age of -1 means none is stored. In the menu and in the game the stored age is offered for
  // editing; in other scenes the entry starts empty.
  if ((scene == "MainMenu" || scene == "Game") && AccountManager::UserAge() != -1)
    entry_ = std::to_string(AccountManager::UserAge());
  ShowEntry();
}

// Two dashes stand for the two digits while nothing is typed.
void DialogAgeGate::ShowEntry() { ShowText(ageInput.get(), entry_.empty() ? "– –" : entry_); }

void DialogAgeGate::AddValueToInputField(int digit) {
  // At most one digit may be there already, so the entry stops at two: "1" and 7 give "17", and a
  // further digit is ignored. The sound plays either way.
  if (entry_.size() <= 1 && digit >= 0 && digit <= 9) {
    entry_ += static_cast<char>('0' + digit);
    ShowEntry();
  }
  PlaySfx(SFX_ID::SELECT);
}

// Empties the whole entry, not just its last digit.
void DialogAgeGate::ClearValueFromInputField() {
  entry_.clear();
  ShowEntry();
  PlaySfx(SFX_ID::CANCEL);
}

void DialogAgeGate::OnUpdateDialog() {
  // Typed digits work like the keypad's keys, and Backspace like its delete key, while the
  // keypad is the dialog on top.
  BaseGameScene* stack = StackScene();
  if (stack && !stack->dialogs().empty() && stack->dialogs().back().get() == this) {
    if (const int digit = engine::Keyboard::DigitDown(); digit >= 0) AddValueToInputField(digit);
    if (engine::Keyboard::GetKeyDown(engine::Key::Backspace) && !entry_.empty())
      ClearValueFromInputField();
  }
  const bool empty = entry_.empty();
  // An age of zero cannot be submitted, but a leading zero is fine: "05" passes and is read as 5.
  const bool zero = entry_ == "0" || entry_ == "00";
  auto gray = Utility::MyAssetManager::Get2DGrayScale();
  if (deleteButton) deleteButton->SetInteractable(!empty);
  if (deleteButtonImage) deleteButtonImage->SetMaterial(empty ? gray : nullptr);
  if (okButton) okButton->SetInteractable(!empty && !zero);
  if (okButtonImage) okButtonImage->SetMaterial(empty || zero ? gray : nullptr);
}

void DialogAgeGate::SubmitAge() {
  // std::stoi throws on an empty string, so this return must stay ahead of it.
  if (entry_.empty()) return;
  const int32_t age = std::stoi(entry_);  // one or two digits
  AccountManager::SetUserAge(age);
  AgeGatePolicy::IsValidAge(age);
  const std::string scene = ActiveSceneName();
  auto* gm = GameManager::instance();
  // True when the age is submitted from the menu or the game. Consent given under the earlier age
  // is then cleared and saved at once; in the "AgeGate" scene it is left alone.
  const bool changedInPlay =
      scene != "AgeGate" && gm && (gm->PlayGameScene() || gm->MainMenuScene());
  if (changedInPlay) {
    GameConfigs::SetConsentAccepted(false);
    Utility::MySettings::Save();
  }
  // The new age, or the consent it clears, may end what the old answers allowed.
  if (!NotificationManager::IsNotificationEnabled()) NotificationManager::WithdrawAll();
  if (scene == "AgeGate") {
    Answer("");
  } else if (changedInPlay) {
    // `gm` is not null here, because `changedInPlay` has already tested it. Both indirect closing
    // and the Back button are switched off for the notice.
    if (auto* notice = gm->CreateConfirmationDialog(
            CustomData{DialogConfirmation::kNoOkButton}, Localized("_SETTINGS_CHANGE_AGE"),
            Localized("_GDPR_AGE_CHANGED"), nullptr, TextAnchor::UpperCenter)) {
      notice->SetCanBeClosedIndirectly(false);
      notice->SetCanBeClosedByPhysicalBackBtn(false);
    }
  }
  PlaySfx(SFX_ID::CLOSE);
}

// --- disclosure

std::string DialogInitialDisclosure::BodyKey() {
  // An underage player in a `gdpr` country gets "LEGAL_DISCLOSURE_BODY_UNDERAGE_GDPR_GP". The
  // order of the parts has to match the localization keys.
  return "LEGAL_DISCLOSURE_BODY" + AgeSuffix(AccountManager::AgeType()) +
         DisclosureCountrySuffix(GameConfigs::eCountryType) + "_GP";
}

void DialogInitialDisclosure::FillOnEnable() {
  if (!content) return;
  std::string body = Localized(BodyKey());
  // Replaced after the translation is fetched, since the placeholder sits in the translated text
  // and not in the key.
  ReplaceAll(body, "[GAMENAME]", GameConfigs::gameName);
  ShowText(content.get(), body);
}

// --- advertising consent

std::string DialogAdvertisingConsent::TitleKey() {
  // The title depends on the country alone, the body on the age type too: a `midage` player in a
  // `coppa` country gets a title ending in "_TITLE_ROW" and a body ending in "_BODY_MIDAGE_ROW".
  return "LEGAL_AD_IMPROVEMENT_TITLE" + AdvertisingCountrySuffix(GameConfigs::eCountryType);
}

std::string DialogAdvertisingConsent::BodyKey() {
  return "LEGAL_AD_IMPROVEMENT_BODY" + AgeSuffix(AccountManager::AgeType()) +
         AdvertisingCountrySuffix(GameConfigs::eCountryType);
}

void DialogAdvertisingConsent::FillOnEnable() {
  if (content) {
    std::string body = Localized(BodyKey());
    ReplaceAll(body, kGameTitlePlaceholder, GameConfigs::gameName);
    ShowText(content.get(), body);
  }
  SetKeyText(titleText.get(), TitleKey());
}

// --- generic or interest-based

void DialogAreYouSure::FillOnEnable() {
  const std::string c = AdvertisingCountrySuffix(GameConfigs::eCountryType);
  SetKeyText(titleText.get(), "LEGAL_AD_TYPE_SELECTION_TITLE" + c);
  SetKeyText(content.get(),
             "LEGAL_AD_TYPE_SELECTION_BODY" + AgeSuffix(AccountManager::AgeType()) + c);
  // Interest-based is preselected. `isFirst` is cleared after both switches, so change handlers
  // that run during the first preset play no sound.
  if (toggleGeneric && toggleInterestBased) {
    toggleGeneric->SetIsOn(false);
    toggleInterestBased->SetIsOn(true);
    isFirst = false;
  }
}

void DialogAreYouSure::OnSubmitClicked() {
  // Without a generic toggle the answer falls back to the default one, which stands for
  // interest-based.
  Answer(toggleGeneric && toggleGeneric->isOn() ? BUTTON_ACTION_POSITIVE_OPTIONAL
                                                : BUTTON_ACTION_POSITIVE_DEFAULT);
}

// The other toggle is changed without notice, so its handler does not run in turn and the sound
// plays once. Switching off the active toggle switches the other one on, so one of the two stays
// chosen.
void DialogAreYouSure::OnGenericChanged(bool on) {
  if (!isFirst) PlaySfx(SFX_ID::SELECT);
  // One choice of two: switching one on switches the other off.
  if (on && toggleInterestBased && toggleInterestBased->isOn())
    toggleInterestBased->SetIsOnWithoutNotify(false);
  if (!on && toggleInterestBased && !toggleInterestBased->isOn())
    toggleInterestBased->SetIsOnWithoutNotify(true);
}

void DialogAreYouSure::OnInterestBasedChanged(bool on) {
  if (!isFirst) PlaySfx(SFX_ID::SELECT);
  if (on && toggleGeneric && toggleGeneric->isOn()) toggleGeneric->SetIsOnWithoutNotify(false);
  if (!on && toggleGeneric && !toggleGeneric->isOn()) toggleGeneric->SetIsOnWithoutNotify(true);
}

// --- state-law confirmation

void DialogCCPAConfirmation::FillOnEnable() {
  const std::string c = AdvertisingCountrySuffix(GameConfigs::eCountryType);
  // The same key as DialogAdvertisingConsent::TitleKey, so both dialogs share one title; the
  // subtitle tells them apart.
  SetKeyText(titleText.get(), "LEGAL_AD_IMPROVEMENT_TITLE" + c);
  SetKeyText(subTitleText.get(), "LEGAL_AD_IMPROVEMENT_CONFIRMATION_TITLE" + c);
  SetKeyText(content.get(),
             "LEGAL_AD_IMPROVEMENT_CONFIRMATION_BODY" + AgeSuffix(AccountManager::AgeType()) + c);
}

// --- the dialogs no code opens

void DialogGDPRMoreInfo::FillOnEnable() {
  if (content)
    ShowText(content.get(),
             Joined({"_GDPR_CONSENT_MORE_INFO_ANDROID", "_GDPR_CONSENT_MORE_INFO_REMOVE"}));
}

void DialogGDPRLegalPrompt::FillOnEnable() {
  if (content)
    ShowText(content.get(), Joined({"_GDPR_CONSENT_OVERAGE_1_OF_3", "_GDPR_CONSENT_OVERAGE_2_OF_3",
                                    "_GDPR_CONSENT_OVERAGE_3_OF_3"}));
  if (buttonPositionLoaded) return;
  buttonPositionLoaded = true;
  const ButtonProfile& p = seniorButtonProfiles[0];
  auto place = [](engine::Object* link, engine::Vec2 position, engine::Vec2 size) {
    if (!link) return;
    link->rect().sizeDelta = size;
    link->rect().anchoredPosition = position;
  };
  place(hyperLinkTOU.get(), p.buttonTOUPosition, p.buttonTOUSize);
  place(hyperLinkPP.get(), p.buttonPPPosition, p.buttonPPSize);
  place(hyperLinkMoreInfo.get(), p.buttonMoreInfoPosition, p.buttonMoreInfoSize);
}

void DialogWithdrawConsent::FillOnEnable() {
  if (!_content) return;
  // `midage` players get the overage wording here, unlike in the dialogs that use AgeSuffix.
  if (AccountManager::AgeType() != GameConfigs::TYPE_AGE::underage)
    ShowText(_content.get(),
             Joined({"_GDPR_WITHDRAW_OVERAGE_1_OF_2", "_GDPR_WITHDRAW_OVERAGE_2_OF_2"}));
  else
    ShowText(_content.get(),
             Joined({"_GDPR_WITHDRAW_UNDERAGE_1_OF_2", "_GDPR_WITHDRAW_UNDERAGE_2_OF_2"}));
}

}  // namespace tw
