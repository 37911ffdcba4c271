/*
 * Fills the sign-up dialog's texts, keeps its ticks in step with their flags and checks the
 * address before handing it to onSubscribe. The texts are set both on enabling and on opening,
 * while Start hides the error line and limits what can be typed. Each agreement click flips a flag
 * and recomputes whether the OK button can be pressed. The hide request takes another path,
 * straight into the settings.
 */
#include "engagement/DialogSubscribeNews.h"

#include "engagement/WebviewManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "frame/TextCase.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

void ShowTick(engine::Object* tick, bool shown) {
  if (tick) tick->SetActive(shown);
}

}  // namespace

bool DialogSubscribeNews::IsValidEmail(std::string_view address) {
  if (address.empty()) return false;
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at < 1) return false;
  return address.find('.', at) != std::string_view::npos;
}

void DialogSubscribeNews::OnEnable() {
  BaseGameDialog::OnEnable();
  SetTexts();
}

void DialogSubscribeNews::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  SetTexts();  // the template's references are in place by now
}

void DialogSubscribeNews::SetTexts() {
  if (auto* t = txtTitle.get()) {
    // The title is set as finished text because its capitals are made here; the other texts are
    // set by key.
    const std::string title = UpperCase(Text("_SUBSCRIBE_NEWS_TITLE"));
    engine::SetLabelText(t->object(), title);
    // The shadow is a separate label under the title's parent, so it needs the same text or the
    // two would differ on screen.
    if (engine::Object* ribbon = t->object().parent())
      if (engine::Object* shadow = ribbon->Find("Shadow")) engine::SetLabelText(*shadow, title);
  }
  const std::pair<engine::Text*, const char*> keyed[] = {
      {txtContent.get(), "_SUBSCRIBE_NEWS_CONTENT"},
      {txtPrivacyPolicy_1.get(), "_SUBSCRIBE_NEWS_PRIVACY_POLICY_1"},
      {txtPrivacyPolicy_2.get(), "_SUBSCRIBE_NEWS_PRIVACY_POLICY_2"},
      {txtDisagree.get(), "_SUBSCRIBE_NEWS_DISAGREE"},
      {txtEmailPlaceholder.get(), "_SUBSCRIBE_NEWS_EMAIL_PLACEHOLDER"},
      {txtError.get(), "_SUBSCRIBE_NEWS_EMAIL_INVALID"}};
  // References the template left unset are skipped.
  for (auto [text, key] : keyed)
    if (text) engine::SetLabelKey(text->object(), key);
}

void DialogSubscribeNews::Start() {
  BaseGameDialog::Start();
  ShowTick(doNotShowThisAgainCheck.get(), false);
  ShowError(false);
  // Addresses are ASCII: the field takes no other characters.
  if (auto* field = emailInputField.get()) {
    // Lets through 0x21 to 0x7E, so a space (0x20) is refused as well.
    field->validator = [](char32_t c) { return c > 0x20 && c < 0x7F; };
    field->characterLimit = 254;
  }
}

void DialogSubscribeNews::ShowError(bool shown) {
  if (auto* t = txtError.get()) t->object().SetActive(shown);
}

// A refused address shows the error line and leaves the dialog open for another try. A valid one
// clears the line first; this method does not close the dialog itself, so what follows is up to
// onSubscribe.
void DialogSubscribeNews::OnButtonOkClicked() {
  auto* gm = GameManager::instance();
  if (gm && gm->SOUND_ENABLE())
    if (auto* scene = StackScene()) scene->PlaySfx(SFX_ID::SELECT);
  const std::string address = emailInputField ? emailInputField->text() : std::string();
  if (!IsValidEmail(address)) {
    ShowError(true);
    return;
  }
  ShowError(false);
  if (onSubscribe) onSubscribe(address);
}

// The text argument is unused; it gives the method the signature the no-internet dialog's callback
// needs. That callback comes back here, so the connection is tested again on each retry.
void DialogSubscribeNews::OnButtonShowPrivacyPolicyClicked(const std::string&) {
  if (NetworkManager::IsConnect()) {
    if (auto* web = WebviewManager::instance()) web->Show(web->LinkPrivacyPolicy());
    return;
  }
  if (auto* gm = GameManager::instance())
    gm->CreateNoInternetDialog(
        CustomData{}, engine::Bind(this, &DialogSubscribeNews::OnButtonShowPrivacyPolicyClicked),
        nullptr, true);
}

void DialogSubscribeNews::OnCloseAllDialog() {
  // Copied before the close, which may take this dialog and its members with it.
  TextCallback action = closeAction;
  engine::Ref<DialogSubscribeNews> self(this);
  if (auto* scene = StackScene()) scene->CloseAllDialog(*this, "");
  // The close data is empty, so the base close runs no action: the opener's runs here, once.
  if (action) action("");
}

void DialogSubscribeNews::OnDoNotShowThisAgainCheckBoxClicked() {
  willHideSubscribeDialog = !willHideSubscribeDialog;
  // Stored at once: the same record the account manager keeps as the hide request.
  Utility::MySettings::SetInt(GameConfigs::KEY_HIDE_SUBSCRIBE_DIALOG,
                              willHideSubscribeDialog ? 1 : 0);
  ShowTick(doNotShowThisAgainCheck.get(), willHideSubscribeDialog);
}

void DialogSubscribeNews::OnPrivacyPolicy1AgreementCheckBoxClicked() {
  isPrivacyPolicy1Checked = !isPrivacyPolicy1Checked;
  ShowTick(privacyPolicy1AgreementCheck.get(), isPrivacyPolicy1Checked);
  RefreshOkButton();
}

void DialogSubscribeNews::OnPrivacyPolicy2AgreementCheckBoxClicked() {
  isPrivacyPolicy2Checked = !isPrivacyPolicy2Checked;
  ShowTick(privacyPolicy2AgreementCheck.get(), isPrivacyPolicy2Checked);
  RefreshOkButton();
}

// Runs after either agreement changes, so unticking one disables the button again.
void DialogSubscribeNews::RefreshOkButton() {
  if (auto* b = okButton.get())
    b->SetInteractable(isPrivacyPolicy1Checked && isPrivacyPolicy2Checked);
}

}  // namespace tw
