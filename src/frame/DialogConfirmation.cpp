#include "frame/DialogConfirmation.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void DialogConfirmation::OnLoaded(const CustomData& data) {
  if (Contains(data, kNoOkButton) && btnOK) btnOK->SetActive(false);
}

void DialogConfirmation::OnButtonClicked() {
  if (!IsOpen()) return;
  PlaySfx(SFX_ID::SELECT);
  OnCloseClicked(std::string(NO_SFX));
  if (confirmAction) confirmAction(confirmData);
  if (txtTitle && txtTitle->text() == Utility::MyLocalizationManager::LoadKey("_SIGN_IN_APPLE_ID"))
    GameManager::dialogCheckingCallbackGameCenter.reset();
}

void DialogConfirmation::OnCloseButtonClicked() {
  if (!IsOpen()) return;
  OnCloseClicked(std::string(BUTTON_ACTION_CLOSE));
}

void DialogConfirmation::ActiveCloseButton(bool isActive) {
  if (btnClose) btnClose->SetActive(isActive);
}

void DialogConfirmation::SetHeaderVisibility(bool shouldShow) {
  if (header) header->SetActive(shouldShow);
}

void DialogConfirmation::setAlignLeft(engine::TextAnchor textAlign) {
  if (txtContent) txtContent->SetAlignment(textAlign);
}

void DialogConfirmation::SetTexts(const std::string& title, const std::string& content) {
  if (txtTitle) txtTitle->SetText(title);
  if (txtContent) txtContent->SetText(content);
}

void DialogConfirmation::SetButtonText(const std::string& text) {
  if (txtPositiveButton) txtPositiveButton->SetText(text);
}

void DialogConfirmation::FinishedLoading(const std::string& /*data*/) {
  if (auto* scene = StackScene()) scene->FinishDialog(*this, "true");
}

}  // namespace tw
